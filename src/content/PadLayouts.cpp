/*
 * Gives each control set's canvas a PadBindings component holding a function that binds its
 * gamepad layout. Nothing is bound while this runs; the functions are only stored. The layouts
 * reuse the same buttons for different keys, as the right trigger is fire on foot and throttle in
 * the car.
 */
#include "content/PadLayouts.h"

#include "bike/BikeControls.h"
#include "bike/BikeRideControl.h"
#include "bike/TorvaneBikeController.h"
#include "control/PadBindings.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {
// A canvas that is not set is skipped, so a scene may lack some of the control sets.
void Layout(const Ref<GameObject>& canvas, std::function<void()> bind) {
    if (canvas) canvas->AddComponent<PadBindings>()->bind = std::move(bind);
}
}  // namespace

void AddPadLayouts(GameManager& gm) {
    Layout(gm.invUICanvas, [] {
        Input::BindGamepad(GamepadInput::A, KeyCode::Space);
        Input::BindGamepad(GamepadInput::LeftStick, KeyCode::LeftShift);
        Input::BindGamepad(GamepadInput::RightTrigger, KeyCode::Mouse0);
    });
    Layout(gm.carUICanvas, [] {
        Input::BindGamepad(GamepadInput::RightTrigger, KeyCode::W);
        Input::BindGamepad(GamepadInput::LeftTrigger, KeyCode::S);
        Input::BindGamepad(GamepadInput::B, KeyCode::Space);
    });
    Layout(gm.tankUICanvas, [] { Input::BindGamepad(GamepadInput::RightTrigger, KeyCode::H); });
    // The bike is looked up once, now, so the ride control must already have its bike when this is
    // called. Otherwise the Ref stays empty and the bike layout binds nothing.
    const BikeRideControl* ride = gm.bikePlayerContorller ? gm.bikePlayerContorller->GetComponent<BikeRideControl>() : nullptr;
    Ref<Torvane::TorvaneBikeController> bike = ride ? ride->bike : Ref<Torvane::TorvaneBikeController>();
    Layout(gm.bikeUICanvas, [bike] {
        if (bike) Torvane::BikeControls::BindGamepad(*bike);
    });
}
