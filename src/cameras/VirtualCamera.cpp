/*
 * Moves and aims a camera rig late in each frame. The follow target's heading is smoothed first,
 * the smoothed heading places the rig, and the aim is worked out from the new position, with shake
 * added last. The smoothed heading and both damping velocities carry over between frames, so
 * SnapToTarget has to reset them as well as move the rig.
 */
#include "cameras/VirtualCamera.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

Vector3 CameraNoise::Offset(double time) const {
    // Without this test a frequency gain of zero would leave a fixed tilt: sin(1.3) * 0.4, about
    // 0.39 of the amplitude.
    if (amplitudeGain == 0 || frequencyGain == 0) return {};
    const double w = 2.0 * 3.14159265358979 * baseFrequency * frequencyGain * time;
    // Incommensurate sines read as noise and cost nothing.
    const auto wave = [w](double a, double b) { return static_cast<float>(std::sin(w * a) * 0.6 + std::sin(w * b + 1.3) * 0.4); };
    return Vector3(pivotAmplitude.x * wave(1.0, 2.31), pivotAmplitude.y * wave(0.87, 1.73),
                   pivotAmplitude.z * wave(1.19, 2.77)) *
           amplitudeGain;
}

namespace {
// Yaw only, in degrees: a forward of (1, 0, 0) gives atan2(1, 0), which is 90.
float HeadingOf(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}
}  // namespace

void VirtualCamera::OnEnable() { SnapToTarget(); }

void OrbitalFollow::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("xAxisValue", xAxisValue);
    t("followOffset", followOffset);
}

// Dereferences follow, so both callers test it first. The heading passed in is the smoothed one,
// which makes the rig swing round after a turn.
Vector3 VirtualCamera::DesiredPosition(float headingDegrees) const {
    if (auto* orbital = GetComponent<OrbitalFollow>(); orbital && orbital->isActiveAndEnabled())
        return follow->position() +
               Quaternion::AngleAxis(headingDegrees + orbital->xAxisValue, Vector3::up()) * orbital->followOffset;
    return follow->position() + Quaternion::AngleAxis(headingDegrees, Vector3::up()) * followOffset;
}

void VirtualCamera::SnapToTarget() {
    velocity_ = {};
    headingVelocity_ = 0;
    if (!follow) return;
    heading_ = HeadingOf(*follow);
    transform()->SetPosition(DesiredPosition(heading_));
}

void VirtualCamera::LateUpdate() {
    const float dt = Time::deltaTime;
    if (follow) {
        heading_ = Mathf::SmoothDampAngle(heading_, HeadingOf(*follow), headingVelocity_, headingDamping, dt);
        transform()->SetPosition(
            Vector3::SmoothDamp(transform()->position(), DesiredPosition(heading_), velocity_, positionDamping, dt));
    }
    Quaternion aim = transform()->rotation();
    if (lookAt) {
        const Vector3 toTarget = lookAt->position() + lookOffset - transform()->position();
        // Closer than 0.001 units there is no usable direction, so the present rotation stays.
        if (toTarget.sqrMagnitude() > 1e-6f) aim = Quaternion::LookRotation(toTarget);
    }
    // Multiplied on the right, so the shake turns about the aim's own axes.
    if (auto* noise = GetComponent<CameraNoise>()) aim = aim * Quaternion::Euler(noise->Offset(Time::time));
    transform()->SetRotation(aim);
    if (auto* cam = GetComponent<Camera>()) cam->fieldOfView = lens.fieldOfView;
}

void CameraNoise::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(amplitudeGain);
    t.Copied(frequencyGain);
    t.Copied(pivotAmplitude);
    t.Copied(baseFrequency);
}

void VirtualCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(follow);
    t.Copied(lookAt);
    t.Copied(lens);
    t.Copied(followOffset);
    t.Copied(lookOffset);
    t.Copied(positionDamping);
    t.Copied(headingDamping);
}
