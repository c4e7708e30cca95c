/*
 * Moves the rocket along a ray cast for each physics step and, on a hit or at the end of its life,
 * sets off one blast. FixedUpdate finds the moment; Explode gathers damageable items and bodies,
 * then hurts and pushes them, shows a flash, tells the launcher and destroys the rocket. Both pass
 * over the shooter's own colliders through IsShooterPart, and exploded_ makes the blast happen
 * once.
 */
#include "platform/vehicles/Rocket.h"

#include <algorithm>

#include "platform/core/FindInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weapons/Damage.h"

bool Rocket::IsShooterPart(const Collider* c) const {
    GameObject* s = shooter.Get();
    // With no shooter set, no collider is spared.
    if (!s || !c) return false;
    for (Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject() == s) return true;
    return false;
}

void Rocket::FixedUpdate() {
    if (exploded_) return;
    float dt = Time::fixedDeltaTime;
    age_ += dt;
    Vector3 from = transform()->position();
    Vector3 step = velocity * dt;
    float len = step.magnitude();
    if (len > 0) {
        // The ray is as long as the step, so thin walls are not jumped over: 55 m/s in a 0.02 s
        // step is 1.1 m.
        Physics::RaycastAll(from, step, hits_, len, Physics::AllLayers, QueryTriggerInteraction::Ignore);
        for (const RaycastHit& h : hits_) {
            if (IsShooterPart(h.collider)) continue;
            Explode(h.point);
            return;
        }
    }
    transform()->SetPosition(from + step);
    if (age_ >= settings.maxLifetime) Explode(transform()->position());
}

void Rocket::Explode(Vector3 at) {
    if (exploded_) return;
    // Set before damage goes out, so a call back into Explode from ApplyDamage or onExplode
    // returns at once.
    exploded_ = true;
    Physics::OverlapSphere(at, settings.explosionRadius, overlaps_, Physics::AllLayers, QueryTriggerInteraction::Ignore);
    std::vector<IDamageAbleItem*> damaged;
    std::vector<Rigidbody*> pushed;
    for (Collider* c : overlaps_) {
        if (IsShooterPart(c)) continue;
        // The first damageable item on the object or up its parents takes the hit, once.
        for (Transform* t = c->transform(); t; t = t->parent()) {
            if (auto* item = FindInterface<IDamageAbleItem>(t->gameObject())) {
                // Several colliders can lead up to the same item; the search keeps a vehicle of
                // five colliders from taking the damage five times.
                if (std::find(damaged.begin(), damaged.end(), item) == damaged.end()) damaged.push_back(item);
                break;
            }
        }
        Rigidbody* rb = c->attachedRigidbody();
        if (rb && !rb->isKinematic && std::find(pushed.begin(), pushed.end(), rb) == pushed.end()) pushed.push_back(rb);
    }
    DamageData data{settings.damage, shooter};
    for (IDamageAbleItem* item : damaged) item->ApplyDamage(data);
    for (Rigidbody* rb : pushed)
        rb->AddExplosionForce(settings.explosionImpulse, at, settings.explosionRadius, settings.upwardsModifier,
                              ForceMode::Impulse);
    Debug::Log("Rocket exploded, damaged " + std::to_string(damaged.size()));

    static const std::shared_ptr<Material> fire = [] {
        auto m = Material::Create(Color(1.0f, 0.5f, 0.1f, 0.8f));
        m->emission = Color(1.0f, 0.45f, 0.1f);
        m->transparent = true;
        return m;
    }();
    GameObject* flash = CreatePrimitive(PrimitiveType::Sphere, "RocketExplosion", fire);
    flash->transform()->SetPosition(at);
    // The default radius of 7 gives the flash a scale of 4.2.
    flash->transform()->SetLocalScale(Vector3::one() * settings.explosionRadius * 0.6f);
    Destroy(flash, 0.45f);
    if (launcher) launcher->onExplode.Invoke(at);
    Destroy(gameObject());
}
