#include "platform/vehicles/TankTurretController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/vehicles/CarCamera.h"

void TankTurretController::SetCamera(GameObject* cameraObject) {
    if (auto* old = camera_ ? camera_->GetComponent<CarCamera>() : nullptr) old->headingSource = nullptr;
    camera_ = Ref<GameObject>(cameraObject);
    if (auto* cam = cameraObject ? cameraObject->GetComponent<CarCamera>() : nullptr) {
        cam->headingSource = turret;
        cam->height = cameraHeight;
        cam->distance = cameraDistance;
        cam->pitch = cameraPitch;
    }
}

void TankTurretController::OnDisable() {
    if (auto* cam = camera_ ? camera_->GetComponent<CarCamera>() : nullptr) cam->headingSource = nullptr;
}

void TankTurretController::Update() {
    float dt = Time::deltaTime;
    aimYaw_ += Input::GetAxis("Mouse X") * mouseSensitivity + Input::GetAxis("Look X") * stickSpeed * dt;
    aimPitch_ += Input::GetAxis("Mouse Y") * mouseSensitivity + Input::GetAxis("Look Y") * stickSpeed * dt;
    aimYaw_ = Mathf::Repeat(aimYaw_ + 180, 360) - 180;
    aimPitch_ = Mathf::Clamp(aimPitch_, minPitch, maxPitch);
    yaw_ = Mathf::MoveTowardsAngle(yaw_, aimYaw_, turnSpeed * dt);
    if (turret) turret->SetLocalRotation(Quaternion::Euler(0, yaw_, 0));
    if (barrel) barrel->SetLocalRotation(Quaternion::Euler(-aimPitch_, 0, 0));
}
