/*
 * Switches the camera component and steers autoBehindTarget with it: set at once when switched
 * off, cleared after a delay when switched on. pendingClear_ keeps the waiting clear so that the
 * next toggle can cancel it.
 */
#include "cameras/ControlCameraState.h"

#include "platform/character/ThirdPersonCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ControlCameraState::ToggleInvCamera(bool status) {
    if (cam) cam->SetEnabled(status);
    // A clear still waiting from an earlier toggle must not undo this one.
    if (pendingClear_) StopCoroutine(pendingClear_);
    pendingClear_ = {};
    if (!thirdPersonCamera) return;
    if (!status) {
        thirdPersonCamera->autoBehindTarget = true;
        return;
    }
    // The lambda holds its own Ref and tests it, as the camera may be gone when the delay ends.
    Ref<ThirdPersonCamera> camera = thirdPersonCamera;
    auto clear = [camera] {
        if (camera) camera->autoBehindTarget = false;
    };
    // The delay needs a coroutine on an active object; on an inactive one the flag is cleared at
    // once.
    if (gameObject()->activeInHierarchy()) pendingClear_ = StartCoroutine(CallAfterDelay(autoBehindClearDelay, clear));
    else clear();
}

void ControlCameraState::SetCameraState() {
    Debug::Log("+Strafe Call");
    if (thirdPersonController) thirdPersonController->DisableStrafe();
}

Routine ControlCameraState::CallAfterDelay(float delayTime, std::function<void()> action) {
    co_await WaitForSeconds{delayTime};
    if (action) action();
}
