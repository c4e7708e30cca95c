/*
 * Poses the camera mounts in LateUpdate, each with its own rule. The hood mount damps the tilt of
 * its parent body, the roadside one stands still and turns to its target until that gets too far
 * off, and the cinematic one circles its target at a steady rate. Without a parent or target they
 * leave their pose alone.
 */
#include "platform/vehicles/CameraMounts.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void HoodCamera::FixShake() { placed_ = false; }

namespace {
float Heading(const Quaternion& q) {
    const Vector3 f = q * Vector3::forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}
}  // namespace

void HoodCamera::LateUpdate() {
    Transform* t = transform();
    const Transform* body = t->parent();
    if (!body) return;
    // The view keeps the body's heading at once and follows its tilt slowly.
    const Quaternion rest = body->rotation();
    // The exponential makes the damping independent of frame rate: at steadiness 12 and 1/60 s the
    // view closes about 18% of the gap each frame.
    shown_ = placed_ ? Quaternion::Slerp(shown_, rest, 1 - std::exp(-steadiness * Time::deltaTime)) : rest;
    placed_ = true;
    // Turning the damped rotation about world up by the heading difference removes the lag in yaw,
    // leaving it in pitch and roll only.
    const Quaternion turned = Quaternion::AngleAxis(Mathf::DeltaAngle(Heading(shown_), Heading(rest)), Vector3::up()) * shown_;
    // Undoing the parent's rotation makes the world rotation come out as the damped one.
    t->SetLocalRotation(Quaternion::Inverse(rest) * turned);
}

void FixedCamera::ChangePosition() {
    if (!target) return;
    Vector3 ahead = target->forward();
    ahead.y = 0;
    // A target pointing straight up or down has no level direction to normalize, so world forward
    // stands in.
    ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vector3::forward();
    const Vector3 side = Vector3::Cross(Vector3::up(), ahead);
    transform()->SetPosition(target->position() + ahead * aheadDistance + side * sideDistance + Vector3::up() * height);
}

void FixedCamera::LateUpdate() {
    if (!canTrackNow || !target) return;
    // With the default offsets the new spot is about 31 from the target, inside the limit of 45,
    // so the camera then stays put while the target passes.
    if (Vector3::Distance(transform()->position(), target->position()) > maxDistance) ChangePosition();
    const Vector3 look = target->position() - transform()->position();
    if (look.sqrMagnitude() > 1e-6f) transform()->SetRotation(Quaternion::LookRotation(look));
}

void FixedCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("canTrackNow", canTrackNow);
    t.Copied(target);
    t.Copied(maxDistance);
    t.Copied(aheadDistance);
    t.Copied(sideDistance);
    t.Copied(height);
}

void CinematicCamera::LateUpdate() {
    if (!target || !pivot) return;
    // Wrapping at 360 keeps the angle small however long the shot runs; 10 degrees per second
    // makes a full circle in 36 seconds.
    angle_ = Mathf::Repeat(angle_ + degreesPerSecond * Time::deltaTime, 360);
    transform()->SetPositionAndRotation(target->position(), Quaternion::Euler(0, angle_, 0));
    const Vector3 local(0, height, -distance);
    pivot->SetLocalPosition(local);
    // The target sits at this object's origin, so looking along the negated offset faces it.
    pivot->SetLocalRotation(Quaternion::LookRotation(-local));
}

void HoodCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(steadiness);
}

void CinematicCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(target);
    t.Copied(pivot);
    t.Copied(targetFieldOfView);
    t.Copied(degreesPerSecond);
    t.Copied(distance);
    t.Copied(height);
}
