/*
 * Pushes the object's own Rigidbody once at each enable, looking it up afresh; without a body
 * nothing happens.
 */
#include "world/ExplosionForceOnThisPart.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

void ExplosionForceOnThisPart::OnEnable() {
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (!rb) return;
    Vector3 dir = forceDirection.normalized();
    if (randomizeDirection) {
        dir += Vector3(Random::Range(-randomRange, randomRange), Random::Range(-randomRange, randomRange),
                       Random::Range(-randomRange, randomRange));
        // Normalised again so that only the direction varies: (0, 1, 0) plus (0.5, 0, 0) has
        // length 1.12 and would push 12% harder.
        dir = dir.normalized();
    }
    rb->AddForce(dir * force, forceMode);
}

void ExplosionForceOnThisPart::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("force", force);
    t("randomizeDirection", randomizeDirection);
    t.Copied(forceDirection);
    t.Copied(forceMode);
    t.Copied(randomRange);
    t.Copied(rb);
}
