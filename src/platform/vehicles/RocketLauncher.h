#pragma once
// The tank's gun. While OnActive, Fire() sends a rocket from the muzzle (at most once per
// reloadSeconds). The rocket flies straight and bursts on the first solid thing it meets (or
// after maxLifetime): every damageable item in the radius takes `damage` once, every rigid body
// in it is pushed away.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Vector3.h"

class AudioSource;
class Material;

struct RocketSettings {
    float speed = 55;             // m/s
    float maxLifetime = 4;        // seconds
    int damage = 100;
    float explosionRadius = 7;    // metres
    float explosionImpulse = 9000;  // N s at the centre, falling to 0 at the radius
    float upwardsModifier = 1;
};

class RocketLauncher : public Behaviour {
    TT_COMPONENT(RocketLauncher)
    void ListFields(FieldTable& t) override;
    RocketLauncher() = default;

    bool OnActive = false;
    Ref<Transform> muzzle;        // where rockets leave, pointing along its forward
    Ref<GameObject> shooter;      // the vehicle firing; its own parts are never hit (default: this root)
    Ref<AudioSource> fireSound;
    float reloadSeconds = 1.2f;
    RocketSettings rocket;
    EventList<Vector3> onExplode;  // where a rocket burst

    // True when a rocket left.
    bool Fire();
    bool ready() const;

private:
    double lastShot_ = -1e9;
};
