#pragma once
// One rocket in flight, made by RocketLauncher::Fire.
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/vehicles/RocketLauncher.h"

class Rocket : public Behaviour {
    TT_COMPONENT(Rocket)
    Rocket() = default;
    Rocket(const Rocket& other) : Behaviour(other), settings(other.settings), velocity(other.velocity), shooter(other.shooter) {}

    RocketSettings settings;
    Vector3 velocity;
    Ref<GameObject> shooter;
    Ref<RocketLauncher> launcher;  // told where it burst

    void FixedUpdate() override;
    // Damage and push everything in the radius around the point, then go.
    void Explode(Vector3 at);

private:
    bool IsShooterPart(const Collider* c) const;
    float age_ = 0;
    bool exploded_ = false;
    std::vector<RaycastHit> hits_;
    std::vector<Collider*> overlaps_;
};
