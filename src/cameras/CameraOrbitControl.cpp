/*
 * Each LateUpdate adds up mouse, stick and region input, turns it into the angles x_ and y_, and
 * has Place put the camera at the set distance, facing along them. With rotation disallowed, or
 * after too long without input, ReturnToStart takes over and turns toward the rotation saved in
 * Start. It writes its angles back, so the next drag goes on from the current view.
 */
#include "cameras/CameraOrbitControl.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "control/TouchRegionInput.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

// Takes off whole turns, then clamps: with limits -20 and 80, 370 becomes 10. But 350 is not read
// as -10 and ends at 80, so a pitch must be signed beforehand.
float CameraOrbitControl::ClampAngle(float angle, float min, float max) {
    angle = std::fmod(angle, 360.0f);
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

// For example 350 becomes -10, and -180 becomes 180.
float CameraOrbitControl::SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

void CameraOrbitControl::Start() {
    if (!target) {
        Debug::LogWarning("CameraOrbitControl: Target not assigned.");
        SetEnabled(false);
        return;
    }
    const Vector3 e = transform()->eulerAngles();
    x_ = startX_ = e.y;
    // Signed because a pitch of -10 read as 350 would be clamped to yMaxLimit at the first drag.
    y_ = startY_ = SignedAngle(e.x);
    startRotation_ = transform()->rotation();
    lastInputTime_ = Time::time;
}

void CameraOrbitControl::LateUpdate() {
    if (!target) return;
    if (!allowRotation_) {
        ReturnToStart();
        return;
    }
    const float dt = Time::deltaTime;
    if (Input::GetMouseButtonDown(0)) {
        const EventSystem* events = EventSystem::current();
        // Decided at the press and kept until release, so a drag that began off the UI may cross
        // it. Without an event system every press counts.
        canGo_ = !(events && events->IsPointerOverGameObject());
    } else if (Input::GetMouseButtonUp(0)) {
        canGo_ = false;
    }
    Vector2 input;
    if (Input::GetMouseButton(0) && canGo_) input = Vector2(Input::GetAxis("Mouse X") * dt, -Input::GetAxis("Mouse Y") * dt);
    // The right stick turns it at a rate.
    input += Vector2(Input::GetAxis("Look X") * dt, -Input::GetAxis("Look Y") * dt);
    for (const auto& region : lookRegions)
        if (region) input += Vector2(region->DeltaX() * dt, -region->DeltaY() * dt);
    if (input.sqrMagnitude() < 1e-10f) {
        if (Time::time - lastInputTime_ > idleTimeToReturn) {
            ReturnToStart();
            return;
        }
    } else {
        // An input of 0.5 over a 0.02 s frame at xSpeed 120 turns the view 1.2 degrees.
        x_ += input.x * xSpeed;
        y_ = ClampAngle(y_ + input.y * ySpeed, yMinLimit, yMaxLimit);
        lastInputTime_ = Time::time;
    }
    // Runs without input too, so the camera keeps up with a moving target while the idle time
    // counts down.
    Place(Quaternion::Euler(y_, x_, 0));
}

void CameraOrbitControl::Place(const Quaternion& rotation) {
    // Sliding the camera sideways, not turning it, keeps the item upright on screen.
    Vector3 slide;
    if (const Camera* lens = GetComponent<Camera>()) {
        // Half the height visible at the target's distance: 5 units at 60 degrees gives about
        // 2.89. A framing.y of 0.5 then lowers the camera by about 1.44, which puts the target
        // above the centre.
        const float halfHeight = distance * std::tan(lens->fieldOfView * 0.5f * Mathf::Deg2Rad);
        slide = rotation * Vector3(framing.x * halfHeight * lens->aspect(), framing.y * halfHeight, 0);
    }
    transform()->SetPositionAndRotation(target->position() + rotation * Vector3(0, 0, -distance) - slide, rotation);
}

void CameraOrbitControl::ReturnToStart() {
    const Quaternion now = transform()->rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const float dot = std::fabs(Quaternion::Dot(now, startRotation_));
    const float angle = dot > 0.999999f ? 0.0f : 2 * std::acos(std::min(dot, 1.0f)) * Mathf::Rad2Deg;
    const float step = returnSpeed * Time::deltaTime;
    // Dividing the step by the angle left gives a steady rate: 2.4 of 60 degrees is a fraction of
    // 0.04. The last step lands exactly on the start, and an angle of 0 is never divided by.
    const Quaternion back = angle <= step ? startRotation_ : Quaternion::Slerp(now, startRotation_, step / angle);
    Place(back);
    const Vector3 e = back.eulerAngles();
    x_ = e.y;
    y_ = SignedAngle(e.x);
}

void CameraOrbitControl::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("x", x_);
    t.Show("y", y_);
    t.Show("allowRotation", allowRotation_);
    t("distance", distance);
    t.Copied(target);
    t.Copied(xSpeed);
    t.Copied(ySpeed);
    t.Copied(yMinLimit);
    t.Copied(yMaxLimit);
    t.Copied(returnSpeed);
    t.Copied(idleTimeToReturn);
    t.Copied(framing);
    t.Copied(lookRegions);
}
