/*
 * Checks what game code reads from the static Input class once raw input has passed through an
 * engine frame. The InputTest cases hand in keys, SDL events, touches or text, call Frame() to
 * step an engine that has an InputSystem attached, and then query Input. That order matters,
 * because the queries show the state sampled by the latest frame, not the calls made since. The
 * on-screen control case is different: it injects its input from a listener that runs inside the
 * sampling. The key name test at the end needs no engine.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "support/EngineFixture.h"
#include "support/PadEvents.h"

namespace {
// A tenth of a second per frame keeps the smoothing sums short: at three units per second an axis
// moves 0.3 a frame, which is where the 0.3 and 0.7 expectations come from.
constexpr float kDt = 0.1f;

class InputTest : public EngineFixture {
  protected:
    // The base SetUp has to come first, because the next line already uses the engine pointer.
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(&input);
    }
    void Frame() { Step(kDt); }

    InputSystem input;
};

// Builds a minimal keyboard event. Apart from type, keycode and repeat flag all fields stay zero,
// so the tests depend on the keycode and not on scancode or modifiers.
SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
}  // namespace

TEST_F(InputTest, KeyEdgesLastOneFrameEach) {
    Input::SetKey(KeyCode::W, true);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    // Nothing is set before this frame: the held state carries over by itself, while the down edge
    // expires.
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    Input::SetKey(KeyCode::W, false);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

// Press and release both arrive before the first frame. If the last value simply won, the tap
// would vanish; instead the press shows in this frame and the release is held back for the next.
TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
    Input::SetKey(KeyCode::Space, true);
    Input::SetKey(KeyCode::Space, false);
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // No new input is given here, so the release seen below is the one carried over from before
    // the first frame.
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, SdlKeyboardEventsMapAndRepeatsOnlyType) {
    Input::FeedEvent(Key(SDLK_a, true));
    Input::FeedEvent(Key(SDLK_LEFT, true));
    Input::FeedEvent(Key(SDLK_BACKSPACE, true));
    Input::FeedEvent(Key(SDLK_BACKSPACE, true, true));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    // One backspace comes from the press and one from the repeat. The A key adds no letter, so
    // key-down events alone do not type ordinary characters.
    EXPECT_EQ(Input::inputString(), "\b\b");
    Input::FeedEvent(Key(SDLK_BACKSPACE, false));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, GetAxisMovesAtThreeUnitsPerSecondAndSnapsOnReversal) {
    Input::SetKey(KeyCode::D, true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    // Four frames would add up to 1.2, so this also shows that the value stops at the raw target
    // of 1.
    Steps(3, kDt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);

    // Reversal: straight to zero, then on towards -1 in the same frame.
    Input::SetKey(KeyCode::D, false);
    Input::SetKey(KeyCode::LeftArrow, true);
    // From 1.0 the value drops to 0 and then moves 0.3, giving -0.3. Without the snap it would
    // still be at 0.7.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    Steps(3, kDt);

    // Let go: back towards zero at the same speed, no snap.
    Input::SetKey(KeyCode::LeftArrow, false);
    // The three frames before this brought the axis to -1, so one step of 0.3 back gives -0.7.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.7f, 1e-5f);
}

TEST_F(InputTest, RawAxesFromKeys) {
    struct Case {
        std::vector<KeyCode> keys;
        const char* axis;
        float raw;
    };
    // Opposite keys cancel to 0, two keys for the same direction still give -1 rather than -2, and
    // a vertical key leaves the horizontal axis alone.
    const Case cases[] = {
        {{KeyCode::W}, "Vertical", 1},
        {{KeyCode::DownArrow}, "Vertical", -1},
        {{KeyCode::A, KeyCode::D}, "Horizontal", 0},
        {{KeyCode::A, KeyCode::LeftArrow}, "Horizontal", -1},
        {{KeyCode::W}, "Horizontal", 0},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys) Input::SetKey(k, true);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.raw) << c.axis;
        // Releasing the keys and stepping once more lets the next row start with nothing held.
        for (KeyCode k : c.keys) Input::SetKey(k, false);
        Frame();
    }
}

TEST_F(InputTest, AxisOverrideReplacesDevicesUntilCleared) {
    Input::SetKey(KeyCode::D, true);
    Input::SetAxisOverride("Horizontal", -0.5f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    // The override replaces the raw target, but smoothing still applies: -0.3 after one frame,
    // then -0.5, because a full second step to -0.6 would pass the target.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);
    // D has been held all along, so the raw value returns to 1 without a new key press.
    Input::ClearAxisOverride("Horizontal");
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputTest, MouseAxesAreScaledDeltasWithoutSmoothing) {
    Input::SetScreenSize(800, 600);
    // This first position is a baseline. Its frame absorbs the jump from wherever the pointer was,
    // so the next delta is exactly (30, -10), scaled by 0.1 to 3 and -1.
    Input::SetMousePosition({100, 100});
    Frame();
    Input::SetMousePosition({130, 90});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 90));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);

    // The window's y grows downwards; ours grows upwards.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 0;
    // The position flips to 600 - 1 - 0 = 599, while the axis comes from yrel: 5 pixels down gives
    // -0.5. A delta taken from positions would be 599 - 90 and far larger.
    e.motion.yrel = 5;
    Input::FeedEvent(e);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 599));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -0.5f);
}

TEST_F(InputTest, MouseActsAsTouchZeroBesideRealFingers) {
    Input::SetMousePosition({50, 60});
    Input::SetMouseButton(0, true);
    Input::SetTouch(2, {300, 300}, true);
    Frame();
    // An assert rather than an expect, because the lines below index both touches.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // The finger gets no update in this frame and is reported as stationary, not dropped.
    Input::SetMousePosition({55, 60});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Input::SetMouseButton(0, false);
    // The finger moves in the same frame in which the mouse lifts. An ended touch stays listed for
    // one frame, so the count is still 2.
    Input::SetTouch(2, {310, 300}, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 0));

    // The mouse touch is gone now, so the finger has moved from index 1 to index 0. Indices shift
    // between frames; fingerId is what follows a finger.
    Input::SetTouch(2, {}, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchControlsHoldKeysAndFeedAxes) {
    // On-screen controls report while pointer events are delivered, inside the sampling.
    int button = 0, stick = 0;
    // Switches the listener from pressing to releasing between the two frames.
    bool press = true;
    // The addresses of button and stick serve as owner keys, so one control can hold several
    // inputs. The lambda captures locals by reference and must be removed before they go out of
    // scope.
    const int listener = Input::afterSampling().AddListener([&] {
        if (press) {
            TouchControls::SetKey(&button, KeyCode::W, true);
            TouchControls::SetAxis(&stick, "Horizontal", -0.4f, AxisFeel::Analog);
            TouchControls::SetAxis(&button, "Steer", 1.0f);
        } else {
            // Releasing by owner drops both things the button held, the W key and the Steer axis.
            TouchControls::Release(&button);
        }
    });
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // A key held by a touch control drives the axis bound to it, just as a keyboard key does.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);  // analog: no smoothing
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.3f, 1e-5f);     // custom names smooth too

    press = false;
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 0.0f);
    Input::afterSampling().RemoveListener(listener);
}

TEST_F(InputTest, GamepadSticksButtonsAndBindings) {
    // A trigger is analog, yet it can be bound to a key: the 0.8 fed below counts as pressed, and
    // 0 as released.
    Input::BindGamepad(GamepadInput::RightTrigger, KeyCode::E);
    Input::BindGamepad(GamepadInput::A, KeyCode::Space);
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f));
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f));
    Input::FeedEvent(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    Frame();
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);  // sticks are not smoothed
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_NEAR(Input::GetAxisRaw("Look Y"), 1.0f, 1e-4f);  // stick up reads positive
    EXPECT_NEAR(Input::GetAxisRaw("Right Trigger"), 0.8f, 1e-4f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    // One pad button reports twice, as its own joystick key and as the key bound to it.
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));

    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f));
    Input::FeedEvent(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    // Joystick key numbers follow SDL's button numbers: A is 0 and d-pad left is 13.
    Input::FeedEvent(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f));
    Input::FeedEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.15f));  // inside the dead zone
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look Y"), 0.0f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton13));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    Input::TypeText("Ra");
    Input::TypeText("vi");
    Input::SetKey(KeyCode::Return, true);
    Frame();
    // Separate TypeText calls are joined in order, and the Return key adds a newline after them.
    EXPECT_EQ(Input::inputString(), "Ravi\n");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST(KeyCodeNames, ParseNamesAndAliases) {
    // Names match whatever their case ("space", "f12"), some keys have aliases ("Enter", "5"), and
    // unknown or empty names give None.
    const std::pair<const char*, KeyCode> cases[] = {
        {"W", KeyCode::W},
        {"space", KeyCode::Space},
        {"LeftArrow", KeyCode::LeftArrow},
        {"Enter", KeyCode::Return},
        {"5", KeyCode::Alpha5},
        {"Mouse0", KeyCode::Mouse0},
        {"JoystickButton3", KeyCode::JoystickButton3},
        {"f12", KeyCode::F12},
        {"Nonsense", KeyCode::None},
        {"", KeyCode::None},
    };
    for (auto [name, key] : cases) EXPECT_EQ(KeyCodeFromName(name), key) << name;
    // Round trip over the whole enum. Two codes sharing one name would fail here, since a name can
    // parse back to only one of them.
    for (int k = 0; k < kKeyCodeCount; ++k)
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k));
}
