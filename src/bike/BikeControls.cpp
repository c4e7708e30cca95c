/*
 * Gives the bike on-screen buttons and gamepad bindings that both work through the key codes in
 * its BikeInput. Those keys are read when each function runs, so set them beforehand; a key
 * changed later needs another call to take effect here.
 */
#include "bike/BikeControls.h"

#include "bike/TorvaneBikeController.h"
#include "bike/UiButton_Torvane.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"

namespace Torvane {

namespace {

// Anchoring both corners to one point keeps the button a fixed size, with offset measured from
// that point.
Ref<UiButton_Torvane> MakeButton(Transform* canvas, const char* name, const char* label, KeyCode key,
                                 Vector2 anchor, Vector2 offset) {
    const float size = 170;
    Image* bg = UiFactory::CreateImage(canvas, name, Sprites::Circle(), Color(1, 1, 1, 0.35f), {size, size});
    RectTransform* rt = bg->rectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = offset;
    Text* text = UiFactory::CreateText(bg->transform(), "Label", label, 34, TextAnchor::MiddleCenter,
                                       Color::white(), {size, size});
    // The label is as large as the circle and lies over it, so it must let presses through to the
    // object that carries the button.
    text->raycastTarget = false;
    auto* button = bg->gameObject()->AddComponent<UiButton_Torvane>();
    button->key = key;
    return button;
}

}  // namespace

// Needs a non-null bike. Each call creates a new set of buttons and points the bike's references
// at it. Offsets from the right corner are negative to reach into the screen; neighbours 200 apart
// leave a gap of 30 between circles 170 wide.
void BikeControls::Build(Transform* canvas, TorvaneBikeController* bike) {
    BikeInput& in = bike->bikeInput;
    const Vector2 bottomLeft{0, 0}, bottomRight{1, 0};
    in.SteeringLeftButton = MakeButton(canvas, "SteerLeft", "<", in.SteeringLeft, bottomLeft, {150, 170});
    in.SteeringRightButton = MakeButton(canvas, "SteerRight", ">", in.SteeringRight, bottomLeft, {350, 170});
    in.AccelerateButton = MakeButton(canvas, "Throttle", "GO", in.Accelerate, bottomRight, {-150, 250});
    in.ReverseButton = MakeButton(canvas, "Brake", "BRK", in.Reverse, bottomRight, {-350, 150});
    in.HandBrakeButton = MakeButton(canvas, "HandBrake", "HB", in.HandBrake, bottomRight, {-550, 150});
    in.WheelieButton = MakeButton(canvas, "Wheelie", "UP", in.Wheelie, bottomRight, {-150, 450});
}

void BikeControls::BindGamepad(const TorvaneBikeController& bike) {
    const BikeInput& in = bike.bikeInput;
    Input::BindGamepad(GamepadInput::RightTrigger, in.Accelerate);
    Input::BindGamepad(GamepadInput::LeftTrigger, in.Reverse);
    Input::BindGamepad(GamepadInput::B, in.HandBrake);
    Input::BindGamepad(GamepadInput::X, in.Wheelie);
    Input::BindGamepad(GamepadInput::LeftStickLeft, in.SteeringLeft);
    Input::BindGamepad(GamepadInput::LeftStickRight, in.SteeringRight);
    // The d-pad shares the stick's two steering keys, so either one steers.
    Input::BindGamepad(GamepadInput::DpadLeft, in.SteeringLeft);
    Input::BindGamepad(GamepadInput::DpadRight, in.SteeringRight);
}

}  // namespace Torvane
