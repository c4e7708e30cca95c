#include "platform/vehicles/CarCamera.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicles/CarSceneManager.h"

void CarCamera::SetTarget(GameObject* go) {
    target = go ? Ref<Transform>(go->transform()) : Ref<Transform>();
    placed_ = false;
}

void CarCamera::OnEnable() {
    CarSceneManager::SetActivePlayerCamera(this);
    placed_ = false;
}

void CarCamera::LateUpdate() {
    Transform* t = target.Get();
    if (!t) return;
    Transform* heading = headingSource ? headingSource.Get() : t;
    Vector3 f = heading->forward();
    f.y = 0;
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
    transform()->SetPositionAndRotation(p, look);
    placed_ = true;

    if (auto* cam = GetComponent<Camera>()) {
        auto* rb = t->gameObject()->GetComponentInParent<Rigidbody>();
        float kmh = rb ? rb->velocity().magnitude() * 3.6f : 0.0f;
        cam->fieldOfView = Mathf::Lerp(minFov, maxFov, fullFovSpeed > 0 ? kmh / fullFovSpeed : 0.0f);
    }
}

void CarCamera::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["height"] = height;
    out["distance"] = distance;
    out["pitch"] = pitch;
    out["minFov"] = minFov;
    out["maxFov"] = maxFov;
    out["hasTarget"] = static_cast<bool>(target);
}
