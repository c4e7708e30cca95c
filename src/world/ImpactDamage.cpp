/*
 * Two tests, mass and then closing speed, gate a fixed amount of damage that goes to the
 * damageable item found on this object.
 */
#include "world/ImpactDamage.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Interfaces.h"

void ImpactDamage::OnCollisionEnter(const Collision& collision) {
    // Anything without a rigidbody is ignored at any speed. With the defaults, a 199 kg body is
    // dropped here and one of 200 kg goes on to the speed test.
    if (!collision.rigidbody || collision.rigidbody->mass < minMass) return;
    if (collision.relativeVelocity.magnitude() < minSpeed) return;
    if (auto* item = FindInterface<IDamageAbleItem>(gameObject())) {
        Debug::Log("Rammed " + gameObject()->name);
        item->ApplyDamage(DamageData{damage, Ref<GameObject>(collision.gameObject)});
    }
}

void ImpactDamage::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("minSpeed", minSpeed);
    t("minMass", minMass);
    t("damage", damage);
}
