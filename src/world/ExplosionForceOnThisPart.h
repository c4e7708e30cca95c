#pragma once
// A single part kicked in a direction (with a little randomness) when it is switched on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class Rigidbody;

class ExplosionForceOnThisPart : public Behaviour {
    TT_COMPONENT(ExplosionForceOnThisPart)
    void ListFields(FieldTable& t) override;

    float force = 500;
    Vector3 forceDirection = Vector3::up();
    ForceMode forceMode = ForceMode::Impulse;
    bool randomizeDirection = false;
    float randomRange = 0.5f;
    Ref<Rigidbody> rb;

    void OnEnable() override;
};
