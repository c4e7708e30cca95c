#pragma once
// Switches the walking player's camera on and off as the player enters and leaves vehicles.
// Off, the camera swings behind the player by itself (ready for the next time it is shown); on
// again, that swing stops 1.2 s later so walking sideways runs straight instead of circling.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/FieldTable.h"

class ThirdPersonController;
class ThirdPersonCamera;

class ControlCameraState : public Behaviour {
    TT_COMPONENT(ControlCameraState)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(thirdPersonController);
        t.Copied(thirdPersonCamera);
        t.Copied(cam);
    }
    ControlCameraState() = default;

    Ref<ThirdPersonController> thirdPersonController;
    Ref<ThirdPersonCamera> thirdPersonCamera;
    Ref<Behaviour> cam;
    float autoBehindClearDelay = 1.2f;

    void ToggleInvCamera(bool status);
    void SetCameraState();
    void SetCameraToIdleWithHoldingWeapon() {}
    Routine CallAfterDelay(float delayTime, std::function<void()> action);

private:
    CoroutineHandle pendingClear_{};
};
