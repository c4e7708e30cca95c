#pragma once
// One rocket in flight, made by RocketLauncher::Fire.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/vehicles/RocketLauncher.h"

class Rocket : public Behaviour {
    TT_COMPONENT(Rocket)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(settings);
        t.Copied(velocity);
        t.Copied(shooter);
    }
    Rocket() = default;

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
