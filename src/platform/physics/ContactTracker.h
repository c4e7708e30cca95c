#pragma once
// Contacts between colliders, one record per collider pair, and their callbacks.
//
// After each step the touching pairs are read from Bullet's manifolds and compared with the
// previous step's: new pairs get Enter, pairs still touching get Stay, pairs gone get Exit
// (exits first, then enters, then stays; pairs in id order). Pairs whose bodies both sleep
// stay touching without Stay callbacks. A pair with a trigger gets OnTrigger*, others get
// OnCollision*. Each side's callbacks go to every active and enabled behaviour on the
// collider's object and, when it is another object, on its rigid body's object.
//
// Callback rules: they run after the step, outside Bullet. They may add, move, disable or
// destroy anything; a collider that leaves the world during a callback gets its exits at
// once and no further callbacks for this step. Destroy() takes effect at the end of the frame,
// so the other collider stays valid for the whole call; a Collision is valid only during it.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class btDispatcher;
class Behaviour;

class ContactTracker {
  public:
    ContactTracker();
    ~ContactTracker();

    // Reads the touching pairs of the step just taken.
    void Gather(btDispatcher& dispatcher);
    void Dispatch();
    // The collider leaves the world: its touching pairs end with exit callbacks.
    void RemoveCollider(Collider* c);
    // The same without callbacks (the collider is being torn down).
    void Forget(Collider* c);
    // Forget every pair without callbacks (a world reset).
    void Clear();
    int pairCount() const;

  private:
    enum class Phase { Enter, Stay, Exit };
    struct PointEntry;
    struct Pair;
    struct Scratch;

    void Send(Pair& pair, Phase phase);
    // Calls one side's receivers; false once the pair or one of its colliders is gone.
    bool Deliver(Pair& pair, Phase phase, bool loSide);
    void EndPairsOf(Collider* c, bool sendExits);
    void GroupPairs();
    Scratch& ScratchAt(int depth);

    std::vector<PointEntry> points_;
    std::vector<Pair> pairs_;  // touching after the last step, in key order
    std::vector<Pair> next_;
    std::vector<Pair> exits_;  // ended by the last step, waiting for their exit callbacks
    std::vector<std::unique_ptr<Scratch>> scratch_;
    int depth_ = 0;
};
