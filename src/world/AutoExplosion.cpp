#include "world/AutoExplosion.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void AutoExplosion::OnEnable() {
    Destroy(gameObject(), kLifetime);
    if (!performAutoExplosion) return;
    const Vector3 centre = transform()->position();
    std::vector<Collider*> colliders;
    // Children still count as inactive while their parent's enable runs, and their colliders
    // have not joined the physics world yet: take them all and look each body up directly.
    gameObject()->GetComponentsInChildren<Collider>(colliders, true);
    // One push per collider, each with its own draw, as pieces of several parts fly harder.
    for (Collider* c : colliders) {
        if (auto* body = c->GetComponent<Rigidbody>())
            body->AddExplosionForce(Random::Range(explosionForceMin, explosionForceMax), centre,
                                    Random::Range(explosionRadiusMin, explosionRadiusMax), 3);
    }
}

void AutoExplosion::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("performAutoExplosion", performAutoExplosion);
    t("explosionForceMin", explosionForceMin);
    t("explosionForceMax", explosionForceMax);
    t.Copied(explosionRadiusMin);
    t.Copied(explosionRadiusMax);
}
