#include "platform/vehicles/CarCamera.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicles/CarSceneManager.h"

void CarCamera::SetTarget(GameObject* go) {
    target = go ? Ref<Transform>(go->transform()) : Ref<Transform>();
    placed_ = false;
    lookingBack_ = false;
}

void CarCamera::OnEnable() {
    CarSceneManager::SetActivePlayerCamera(this);
    placed_ = false;
    lookingBack_ = false;
}

Vector3 CarCamera::KeepOutOfWalls(Vector3 pivot, Vector3 eye, const Rigidbody* own) {
    const Vector3 toEye = eye - pivot;
    const float length = toEye.magnitude();
    if (length < 1e-3f) return eye;
    const Vector3 dir = toEye / length;
    // Reach past the eye by the margin, so a wall just behind it pulls it in as well.
    Physics::RaycastAll(pivot, dir, hits_, length + wallMargin, Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction::Ignore);
    for (const RaycastHit& h : hits_) {
        if (own && h.rigidbody == own) continue;
        // Moving bodies (traffic, walkers) would make the view jump; it looks through them.
        if (h.rigidbody && !h.rigidbody->isKinematic) continue;
        return pivot + dir * std::max(0.0f, h.distance - wallMargin);
    }
    return eye;
}

void CarCamera::LateUpdate() {
    Transform* t = target.Get();
    if (!t) return;
    Transform* heading = headingSource ? headingSource.Get() : t;
    auto* rb = t->gameObject()->GetComponentInParent<Rigidbody>();
    const Vector3 velocity = rb ? rb->velocity() : Vector3::zero();
    if (headingSource) {
        lookingBack_ = false;
    } else {
        // Hysteresis, so rolling to a stop does not swing the view back and forth.
        const float along = Vector3::Dot(velocity, t->forward());
        if (along < -reverseLookSpeed) lookingBack_ = true;
        else if (along > -0.5f) lookingBack_ = false;
    }
    Vector3 f = heading->forward();
    f.y = 0;
    if (lookingBack_) f = -f;
    float dt = Time::deltaTime;
    if (f.sqrMagnitude() > 1e-4f) {
        float wanted = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        yaw_ = placed_ ? Mathf::LerpAngle(yaw_, wanted, 1 - std::exp(-followSharpness * dt)) : wanted;
    }
    Quaternion look = Quaternion::Euler(pitch, yaw_, 0);
    Vector3 desired = t->position() + Vector3::up() * height - look * Vector3::forward() * distance;
    // Keep the eye at the set height above the car whatever the pitch.
    desired.y = t->position().y + height;
    Vector3 p = placed_ ? Vector3::Lerp(transform()->position(), desired, 1 - std::exp(-followSharpness * 2 * dt))
                        : desired;
    // Seen from about roof height: a wall lower than the eye but between it and the car still
    // pulls the eye in, so the car never disappears behind it.
    const Vector3 pivot = t->position() + Vector3::up() * std::min(height, pivotHeight);
    p = KeepOutOfWalls(pivot, p, rb);
    transform()->SetPositionAndRotation(p, look);
    placed_ = true;

    if (auto* cam = GetComponent<Camera>()) {
        float kmh = velocity.magnitude() * 3.6f;
        cam->fieldOfView = Mathf::Lerp(minFov, maxFov, fullFovSpeed > 0 ? kmh / fullFovSpeed : 0.0f);
    }
}

void CarCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("height", height);
    t("distance", distance);
    t("pitch", pitch);
    t("minFov", minFov);
    t("maxFov", maxFov);
    t.Show("hasTarget", [this] { return static_cast<bool>(target); });
    t.Show("lookingBack", lookingBack_);
    t.Copied(target);
    t.Copied(headingSource);
    t.Copied(fullFovSpeed);
    t.Copied(followSharpness);
    t.Copied(reverseLookSpeed);
    t.Copied(wallMargin);
    t.Copied(pivotHeight);
}
