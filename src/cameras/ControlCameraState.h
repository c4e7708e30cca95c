#pragma once
// Switches the walking player's camera on and off as the player enters and leaves vehicles.
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

class ControlCameraState : public Behaviour {
    TT_COMPONENT(ControlCameraState)
    Ref<Camera> cam;

    void ToggleInvCamera(bool status) {
        if (cam) cam->SetEnabled(status);
    }
};
