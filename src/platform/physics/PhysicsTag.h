#pragma once
// What a Bullet user pointer points to. Every collision object the physics layer puts in the world holds a
// PhysicsTag (user pointer) and the tag's kind (user index); every collider's shape holds its
// Collider (user pointer) and kColliderShape (user index). Nothing else is ever stored there.
#include <cstdint>

class Collider;
class Rigidbody;

enum class PhysicsTagKind : int {
    None = 0,
    BodyObject = 0x7B0D,      // a rigid body's object: its solid colliders as one shape
    ColliderObject = 0xC011,  // a static collider or a trigger on its own
};
inline constexpr int kColliderShape = 0x5A4E;

struct PhysicsTag {
    PhysicsTagKind kind = PhysicsTagKind::None;
    Rigidbody* body = nullptr;     // the body simulating or carrying this object, or null (static)
    Collider* collider = nullptr;  // ColliderObject: the collider; BodyObject: its only collider or null
    uint32_t layerBits = 0;        // layers of the colliders in the object
    uint32_t collidesWith = 0;     // layers those collide with
    bool trigger = false;
    bool dynamic = false;  // simulated by a non-kinematic body
};

// Simulation state inside a component: copying the component (a tree copy) gives the copy a
// fresh state, and Reset() returns it to the fresh state.
template <class State>
struct RuntimeState : State {
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) : State() {}
    RuntimeState& operator=(const RuntimeState&) { return *this; }
    void Reset() { static_cast<State&>(*this) = State(); }
};
