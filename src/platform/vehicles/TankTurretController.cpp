#include "platform/vehicles/TankTurretController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

void TankTurretController::SetCamera(GameObject* cameraObject) {
    camera_ = Ref<GameObject>(cameraObject);
    // A follow camera's own aim, when it keeps one, else its lens.
    Transform* aim = cameraObject ? cameraObject->transform()->Find("Camera Direction") : nullptr;
    Camera* lens = cameraObject && !aim ? cameraObject->GetComponentInChildren<Camera>(true) : nullptr;
    view_ = Ref<Transform>(aim ? aim : lens ? lens->transform() : nullptr);
    tracking_ = false;
}

bool TankTurretController::ViewAngles(float& yaw, float& pitch) const {
    const Transform* hull = turret && turret->parent() ? turret->parent() : transform();
    if (!view_ || !hull) return false;
    const Vector3 f = hull->InverseTransformDirection(view_->forward());
    yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    pitch = std::asin(Mathf::Clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    return true;
}

void TankTurretController::Update() {
    float viewYaw = 0, viewPitch = 0;
    if (!ViewAngles(viewYaw, viewPitch)) return;
    const float dt = Time::deltaTime;
    // A view that jumps (a cut to another camera, a new target) is picked up the short way;
    // one that turns is followed the way it turned.
    if (!tracking_ || std::fabs(Mathf::DeltaAngle(lastViewYaw_, viewYaw)) > kCutDegrees) {
        aimYaw_ = yaw_ + Mathf::DeltaAngle(yaw_, viewYaw);
        lastViewYaw_ = viewYaw;
        tracking_ = true;
    }
    aimYaw_ += Mathf::DeltaAngle(lastViewYaw_, viewYaw);
    lastViewYaw_ = viewYaw;
    yaw_ = Mathf::MoveTowards(yaw_, aimYaw_, turnSpeed * dt);
    // Keep both near zero without changing where they point or how far apart they are.
    if (std::fabs(yaw_) > 360) {
        const float wrap = 360 * std::floor(yaw_ / 360);
        yaw_ -= wrap;
        aimYaw_ -= wrap;
    }
    const float wantedPitch = Mathf::Clamp(viewPitch + viewPitchOffset, minPitch, maxPitch);
    pitch_ = Mathf::MoveTowards(pitch_, wantedPitch, raiseSpeed * dt);
    if (turret) turret->SetLocalRotation(Quaternion::Euler(0, yaw_, 0));
    if (barrel) barrel->SetLocalRotation(Quaternion::Euler(-pitch_, 0, 0));
}

void TankTurretController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("yaw", yaw_);
    t.Show("aimYaw", aimYaw_);
    t.Show("pitch", pitch_);
    t.Copied(turret);
    t.Copied(barrel);
    t.Copied(turnSpeed);
    t.Copied(raiseSpeed);
    t.Copied(minPitch);
    t.Copied(maxPitch);
    t.Copied(viewPitchOffset);
}
