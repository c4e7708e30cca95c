#pragma once
// A hit-scan gun: each shot casts a ray from the aim transform (the camera, else the gun)
// and deals a damage record to the first IDamageAbleItem it meets, looked up from the hit
// collider's object through its parents. Fires while fireKey is held (Mouse0; an on-screen
// button holds the same key or calls Fire), at most fireRate shots per second. With an
// assistTag, a shot that leaves within assistDegrees of such an object's middle goes for
// it: a thumb on a touch screen cannot aim as finely as a mouse.
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/PhysicsTypes.h"

class LineRenderer;

class HitScanGun : public Behaviour {
    TT_COMPONENT(HitScanGun)
    void ListFields(FieldTable& t) override;
    HitScanGun() = default;

    int damage = 25;
    float range = 120;
    float fireRate = 6;  // shots per second
    KeyCode fireKey = KeyCode::Mouse0;
    bool readInput = true;       // off: fires only through Fire (scripts, an AI)
    Ref<Transform> aimFrom;      // ray origin and direction; the gun's own transform without one
    Ref<GameObject> owner;       // sent as the damage's dealer and never hit; the gun's root without one
    int layerMask = ~(1 << 2);
    Ref<LineRenderer> tracer;    // optional: a streak from the gun to where the shot went
    float tracerSeconds = 0.05f;
    std::string assistTag;       // empty: no aim assist
    float assistDegrees = 6;
    // After every shot: did it hit, and the hit (valid only during the call).
    EventList<bool, const RaycastHit&> onShot;

    void Update() override;
    // One shot now if the gun has cooled down; true when it fired.
    bool Fire();
    int shotsFired() const { return shots_; }

private:
    void ShowTracer(Vector3 to);
    Vector3 AssistedDirection(Vector3 from, Vector3 forward) const;

    double nextShot_ = 0;
    float tracerLeft_ = 0;
    int shots_ = 0;
    std::vector<RaycastHit> hits_;
    mutable std::vector<GameObject*> tagged_;
};
