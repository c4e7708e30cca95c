#include "menus/MenuOrbitCamera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

void MenuOrbitCamera::LateUpdate() {
    if (!target) return;
    const float dt = Time::deltaTime;
    const float k = placed_ ? std::clamp(followSharpness * dt, 0.0f, 1.0f) : 1.0f;
    shownTarget_ = placed_ ? Vector3::Lerp(shownTarget_, target->position(), k) : target->position();
    shownDistance_ = placed_ ? shownDistance_ + (distance - shownDistance_) * k : distance;
    placed_ = true;
    angle_ = std::fmod(angle_ + degreesPerSecond * dt, 360.0f);
    const float rad = angle_ * Mathf::Deg2Rad;
    const Vector3 offset(std::sin(rad) * shownDistance_, heightPerDistance * shownDistance_,
                         -std::cos(rad) * shownDistance_);
    transform()->SetPosition(shownTarget_ + offset);
    transform()->SetRotation(Quaternion::LookRotation(shownTarget_ - transform()->position(), Vector3::up()));
}

void MenuOrbitCamera::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["distance"] = distance;
}
