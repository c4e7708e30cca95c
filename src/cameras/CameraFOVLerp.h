#pragma once
// A zoom-in: each time it is enabled, the camera's field of view opens from 0 to targetFOV
// over `duration` seconds.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

class Camera;

class CameraFOVLerp : public Behaviour {
    TT_COMPONENT(CameraFOVLerp)
    void ListFields(FieldTable& t) override;
    Ref<Camera> targetCamera;  // the main camera when unset
    float targetFOV = 60;
    float duration = 1;

    void OnEnable() override;

private:
    Routine Open(Camera* camera);
};
