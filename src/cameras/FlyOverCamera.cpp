/*
 * Runs a clock from enabling and turns it into a pose on the path. OnEnable places the camera at
 * once, so it does not wait for LateUpdate to leave its old pose, and without a path it stays put.
 */
#include "cameras/FlyOverCamera.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/path/PathCreator.h"

void FlyOverCamera::OnEnable() {
    elapsed_ = 0;
    Place();
}

void FlyOverCamera::LateUpdate() {
    elapsed_ += Time::deltaTime;
    Place();
}

// A zero duration counts as landed, which also avoids dividing by it.
float FlyOverCamera::progress() const { return duration > 0 ? Mathf::Clamp01(elapsed_ / duration) : 1.0f; }

void FlyOverCamera::Place() {
    if (!path) return;
    const float t = Mathf::SmoothStep(0, 1, progress());
    const Vector3 at = path->path().GetPointAtTime(t, EndOfPathInstruction::Stop);
    const Vector3 spot = watch ? watch->position() + Vector3(0, 1.2f, 0) : Vector3::Lerp(lookFrom, lookTo, t);
    const Vector3 gaze = spot - at;
    // With the eye on the watched point there is no direction to face, so the old rotation stays.
    if (gaze.sqrMagnitude() > 1e-6f) transform()->SetPositionAndRotation(at, Quaternion::LookRotation(gaze));
    else transform()->SetPosition(at);
}

void FlyOverCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("progress", [this] { return progress(); });
    t.Copied(path);
    t.Copied(lookFrom);
    t.Copied(lookTo);
    t.Copied(duration);
    t.Copied(watch);
}
