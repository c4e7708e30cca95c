/*
 * Turns a held key or a direct call into single ray shots spaced by a cooldown. Update polls the
 * key and runs down the tracer's timer; Fire checks the cooldown, gets its direction from
 * AssistedDirection, walks the ray's hits and ends in ShowTracer and onShot. The hit and tag lists
 * are members refilled by later shots.
 */
#include "platform/character/HitScanGun.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/FindInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/weapons/Damage.h"

void HitScanGun::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t("damage", damage);
    t.Show("shots", shots_);
    t.Copied(range);
    t.Copied(fireRate);
    t.Copied(fireKey);
    t.Copied(readInput);
    t.Copied(aimFrom);
    t.Copied(owner);
    t.Copied(layerMask);
    t.Copied(tracer);
    t.Copied(tracerSeconds);
    t.Copied(assistTag);
    t.Copied(assistDegrees);
    t.Copied(onShot);
}

void HitScanGun::Update() {
    // The subtraction sits inside the condition, so the timer runs only while positive and the
    // tracer is switched off once, on the frame it reaches zero.
    if (tracerLeft_ > 0 && (tracerLeft_ -= Time::deltaTime) <= 0 && tracer) tracer->SetEnabled(false);
    if (readInput && Input::GetKey(fireKey)) Fire();
}

void HitScanGun::ShowTracer(Vector3 to) {
    LineRenderer* line = tracer.Get();
    if (!line) return;
    line->useWorldSpace = true;
    line->SetPositions({transform()->position(), to});
    line->SetEnabled(true);
    tracerLeft_ = tracerSeconds;
}

Vector3 HitScanGun::AssistedDirection(Vector3 from, Vector3 forward) const {
    if (assistTag.empty()) return forward;
    GameObject::FindGameObjectsWithTag(assistTag, tagged_);
    Vector3 best = forward;
    float bestAngle = assistDegrees;
    for (GameObject* go : tagged_) {
        const Collider* c = go->GetComponentInChildren<Collider>();
        if (!c || !c->isActiveAndEnabled() || c->isTrigger) continue;
        const Vector3 to = c->bounds().center - from;
        if (to.magnitude() > range) continue;
        const float angle = Vector3::Angle(forward, to);
        // The limit shrinks to the best angle so far, so the target closest to the aim line wins,
        // not the nearest one. With 6 degrees allowed, targets at 5, 3 and 4 degrees leave the one
        // at 3.
        if (angle <= bestAngle) {
            bestAngle = angle;
            best = to.normalized();
        }
    }
    return best;
}

bool HitScanGun::Fire() {
    if (!isActiveAndEnabled() || Time::timeScale <= 0 || Time::time < nextShot_) return false;
    // A rate of 6 gives about 0.167 s between shots; zero or less means no cooldown.
    nextShot_ = Time::time + (fireRate > 0 ? 1.0 / fireRate : 0.0);
    ++shots_;
    const Transform* aim = aimFrom ? aimFrom.Get() : transform();
    const Transform* self = owner ? owner->transform() : transform()->root();
    const Vector3 direction = AssistedDirection(aim->position(), aim->forward());
    Physics::RaycastAll(aim->position(), direction, hits_, range, layerMask, QueryTriggerInteraction::Ignore);
    // Needs the hits ordered near to far: the first collider outside the shooter's own hierarchy
    // ends the shot, whether or not it can take damage.
    for (const RaycastHit& h : hits_) {
        if (!h.collider || h.collider->transform()->IsChildOf(self)) continue;
        IDamageAbleItem* target = nullptr;
        for (Transform* t = h.collider->transform(); t && !target; t = t->parent())
            target = FindInterface<IDamageAbleItem>(t->gameObject());
        if (target) target->ApplyDamage({damage, Ref<GameObject>(self->gameObject())});
        ShowTracer(h.point);
        onShot.Invoke(true, h);
        return true;
    }
    ShowTracer(aim->position() + direction * range);
    onShot.Invoke(false, RaycastHit{});
    return true;
}
