/*
 * Start finds the OrbitalFollow next to the virtual camera and copies its angle and offset as
 * first targets. Each Update moves those targets by the input and eases the rig toward them.
 * Without an OrbitalFollow, Update does nothing.
 */
#include "cameras/CMTouchInputProvider.h"

#include "cameras/VirtualCamera.h"
#include "control/TouchRegionInput.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

void CMTouchInputProvider::Start() {
    if (!virtualCamera) virtualCamera = Ref<VirtualCamera>(GetComponent<VirtualCamera>());
    orbital_ = Ref<OrbitalFollow>(virtualCamera ? virtualCamera->GetComponent<OrbitalFollow>() : nullptr);
    if (!orbital_) return;
    targetXAxisValue_ = orbital_->xAxisValue;
    targetFollowOffset_ = orbital_->followOffset;
}

void CMTouchInputProvider::Update() {
    if (!orbital_) return;
    const bool region = useCustomInput && customTouchInput;
    const float dx = region ? customTouchInput->DeltaX() : Input::GetAxis(inputAxisX);
    const float dy = region ? customTouchInput->DeltaY() : Input::GetAxis(inputAxisY);
    const float dt = Time::deltaTime;
    // The angle is neither wrapped nor clamped, so easing does not jump when the rig passes a full
    // circle.
    targetXAxisValue_ += dx * sensitivity;
    targetFollowOffset_.y = Mathf::Clamp(targetFollowOffset_.y + dy * sensitivity * dt, minY, maxY);
    // At a 0.02 s frame and smoothTime 10, k is 0.2, so a larger smoothTime eases faster. The
    // clamp stops a long frame from overshooting the target.
    const float k = Mathf::Clamp01(dt * smoothTime);
    orbital_->xAxisValue = Mathf::Lerp(orbital_->xAxisValue, targetXAxisValue_, k);
    orbital_->followOffset = Vector3::Lerp(orbital_->followOffset, targetFollowOffset_, k);
}

void CMTouchInputProvider::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(virtualCamera);
    t.Copied(useCustomInput);
    t.Copied(customTouchInput);
    t.Copied(inputAxisX);
    t.Copied(inputAxisY);
    t.Copied(sensitivity);
    t.Copied(smoothTime);
    t.Copied(minY);
    t.Copied(maxY);
}
