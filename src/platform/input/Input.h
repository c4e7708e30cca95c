#pragma once
// Keyboard, mouse, touches and gamepads, sampled once per frame.
//
// Everything that feeds input (the window's SDL events, the automation script, tests)
// queues it; InputSystem::BeginFrame applies the queue, so every query gives the same
// answer for the whole frame. A key pressed and released before one frame is seen held
// (and down) in that frame and up in the next, so a quick tap is never lost.
//
// Coordinates are screen pixels with the origin at the bottom-left.
#include <string>
#include <string_view>

#include "platform/core/EventList.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

union SDL_Event;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // 0 is the mouse; real fingers count from 1
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;
};

// Gamepad controls that BindGamepad can turn into key codes. Sticks and triggers count
// as pressed past half way.
enum class GamepadInput {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    Guide,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    RightStickLeft,
    RightStickRight,
    RightStickUp,
    RightStickDown,
    LeftTrigger,
    RightTrigger
};

class Input {
  public:
    // ---- keys and buttons (keyboard, mouse, gamepad buttons, on-screen hold buttons)
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // held now, not held last frame
    static bool GetKeyUp(KeyCode key);    // held last frame, not now
    static bool GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }
    static bool anyKey();
    static bool anyKeyDown();

    // ---- pointer
    static Vector2 mousePosition();
    static Vector2 mouseDelta();        // pixels moved since the previous frame
    static Vector2 mouseScrollDelta();  // wheel notches this frame, y up
    // False until the mouse has been over the window, and after it leaves.
    static bool mousePresent();
    // Touches this frame; the mouse is touch 0 while its left button is held (and on the
    // frame it is released).
    static int touchCount();
    static Touch GetTouch(int index);

    // ---- axes
    // Built in: "Horizontal", "Vertical" (A/D, W/S, arrows, d-pad, left stick),
    // "Mouse X", "Mouse Y" (pointer delta × mouseSensitivity), "Mouse ScrollWheel"
    // (notches × 0.1), "Look X", "Look Y" (right stick), "Left Trigger", "Right Trigger".
    // Any other name carries what on-screen controls and overrides report.
    // GetAxis moves the digital part (keys, d-pad, hold buttons, overrides) toward its raw
    // value at axisSpeed units/s, snapping to 0 when the direction reverses; analog parts
    // (sticks, joysticks, deltas) are never smoothed. The larger magnitude wins.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static inline float mouseSensitivity = 0.1f;
    static inline float axisSpeed = 3.0f;
    static inline float stickDeadZone = 0.19f;

    // ---- text typed this frame (UTF-8); Backspace reads as '\b', Return as '\n'
    static const std::string& inputString();
    // Asks the platform for text input (shows an on-screen keyboard where there is one).
    static void SetTextInputActive(bool active);

    // ---- feeding from the window
    static void FeedEvent(const SDL_Event& event);
    // The window size, for flipping y and placing fingers (the screen passes it on).
    static void SetScreenSize(int width, int height);

    // ---- headless feeding (scripts, tests); applied at the next frame like real events
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(Vector2 position);
    static void SetMouseButton(int button, bool down);
    static void AddMouseScroll(Vector2 notches);
    static void TypeText(std::string_view utf8);
    // A finger (fingerId ≥ 1): down = touching at position (again = moved), false = lifted.
    static void SetTouch(int fingerId, Vector2 position, bool down);
    // Replaces what the devices say for the axis until cleared.
    static void SetAxisOverride(std::string_view name, float value);
    static void ClearAxisOverride(std::string_view name);
    static void ClearAxisOverrides();

    // ---- gamepads (SDL game controllers; the app initialises SDL's controller subsystem)
    // Buttons read as JoystickButton0..14 in the order of GamepadInput (A, B, X, Y, LB, RB,
    // Back, Start, Guide, LS, RS, d-pad up, down, left, right); extra buttons as 15..19.
    // A binding makes a control also hold a key, so a pad drives keyboard controls.
    static void BindGamepad(GamepadInput control, KeyCode key);
    static void ClearGamepadBindings();
    static int gamepadCount();

    // ---- the frame (InputSystem calls these)
    static void BeginFrame(float unscaledDeltaTime);
    // Raised inside BeginFrame after the devices are sampled and before the axes are
    // computed: the UI delivers pointer events here, so what the on-screen controls report
    // counts in this same frame.
    static Notification<>& afterSampling();
    // Forgets every state, queue, override and binding; keeps the screen size.
    static void Reset();
};
