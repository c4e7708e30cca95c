#include "world/ExplosionForceOnThisPart.h"

#include <nlohmann/json.hpp>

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
        dir = dir.normalized();
    }
    rb->AddForce(dir * force, forceMode);
}

void ExplosionForceOnThisPart::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["force"] = force;
    out["randomizeDirection"] = randomizeDirection;
}
