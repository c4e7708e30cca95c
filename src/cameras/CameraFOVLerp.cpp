/*
 * Enabling sets the camera's field of view to 0 and starts a coroutine that widens it linearly,
 * one step per frame. Without a camera nothing starts.
 */
#include "cameras/CameraFOVLerp.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

void CameraFOVLerp::OnEnable() {
    if (!targetCamera) targetCamera = Ref<Camera>(Camera::main());
    Camera* camera = targetCamera.Get();
    if (!camera) return;
    camera->fieldOfView = 0;
    StartCoroutine(Open(camera));
}

Routine CameraFOVLerp::Open(Camera* camera) {
    // Held as a Ref and tested after each wait, since the camera can be destroyed in between.
    Ref<Camera> lens(camera);
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::deltaTime;
        if (lens) lens->fieldOfView = targetFOV * Mathf::Clamp01(duration > 0 ? elapsed / duration : 1.0f);
        co_await NextFrame{};
    }
    // Also covers a zero duration, where the loop never runs.
    if (lens) lens->fieldOfView = targetFOV;
}

void CameraFOVLerp::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(targetCamera);
    t.Copied(targetFOV);
    t.Copied(duration);
}
