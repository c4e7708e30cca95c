/*
 * Places the camera on a slowly turning circle around the target, after the frame's Update calls
 * have run. Target position, distance and framing are each eased through a shown copy, and the
 * camera pose is then built from those copies.
 */
#include "menus/MenuOrbitCamera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

void MenuOrbitCamera::LateUpdate() {
    if (!target) return;
    const float dt = Time::deltaTime;
    // The share of the remaining gap closed this frame: sharpness 4 at 0.02 s gives 0.08. The
    // clamp stops a long frame from overshooting, and the first placement jumps straight to the
    // goal.
    const float k = placed_ ? std::clamp(followSharpness * dt, 0.0f, 1.0f) : 1.0f;
    shownTarget_ = placed_ ? Vector3::Lerp(shownTarget_, target->position(), k) : target->position();
    shownDistance_ = placed_ ? shownDistance_ + (distance - shownDistance_) * k : distance;
    shownFraming_ = placed_ ? Vector2::Lerp(shownFraming_, framing, k) : framing;
    placed_ = true;
    // Wrapping keeps the angle small, so float precision does not fade over a long stay in the
    // menu.
    angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
    const float rad = angle_ * Mathf::Deg2Rad;
    const Vector3 offset(std::sin(rad) * shownDistance_, heightPerDistance * shownDistance_,
                         -std::cos(rad) * shownDistance_);
    const Quaternion look = Quaternion::LookRotation(-offset, Vector3::up());
    // Sliding the camera sideways, not turning it, keeps the item upright on screen.
    Vector3 slide;
    if (const Camera* lens = GetComponent<Camera>()) {
        // Half the height visible at the target's distance, which turns a screen fraction into
        // world units. The slide is subtracted below because moving the camera left shifts the
        // target right.
        const float halfHeight = (offset.magnitude()) * std::tan(lens->fieldOfView * 0.5f * Mathf::Deg2Rad);
        slide = look * Vector3(shownFraming_.x * halfHeight * lens->aspect(), shownFraming_.y * halfHeight, 0);
    }
    transform()->SetPositionAndRotation(shownTarget_ + offset - slide, look);
}

void MenuOrbitCamera::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["distance"] = distance;
    out["framing"] = {framing.x, framing.y};
}
