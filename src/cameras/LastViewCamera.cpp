/*
 * Copies pose, field of view and far plane from the deepest other camera in each LateUpdate while
 * its own stays off. When none is found it switches itself on with the values copied last.
 */
#include "cameras/LastViewCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void LastViewCamera::Awake() {
    if (Camera* self = GetComponent<Camera>()) self->SetEnabled(false);
}

void LastViewCamera::LateUpdate() {
    Camera* self = GetComponent<Camera>();
    if (!self) return;
    Camera* shown = nullptr;
    // On equal depth the later camera in the list wins.
    for (Camera* c : Camera::allCameras())
        if (c != self && (!shown || c->depth >= shown->depth)) shown = c;
    if (!shown) {
        self->SetEnabled(true);
        return;
    }
    self->SetEnabled(false);
    transform()->SetPositionAndRotation(shown->transform()->position(), shown->transform()->rotation());
    self->fieldOfView = shown->fieldOfView;
    self->farClipPlane = shown->farClipPlane;
}
