/*
 * Gathers keyboard, mouse, touch, gamepad and scripted input between frames and turns it into one
 * snapshot per frame. FeedEvent and the scripted setters write only to an event queue and to
 * pending values; BeginFrame moves these into the current values that the queries read. Keys from
 * devices, on-screen controls and gamepad bindings are merged whenever a key is queried, and axes
 * take whichever source is pushed furthest. All of it shares one State object, and BeginFrame has
 * to run once per frame, after the events are fed and before game code asks.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"

namespace {
constexpr int kPadAxes = SDL_CONTROLLER_AXIS_MAX;
// Controls below this value are buttons, and their number is the joystick button number; from here
// on they are stick directions and triggers.
constexpr int kFirstAnalogControl = static_cast<int>(GamepadInput::LeftStickLeft);
// Headless fingers live in their own id range so they never meet SDL's.
constexpr int64_t kHeadlessFingerBase = INT64_MIN / 2;

// One key or finger change waiting for BeginFrame. kind decides which fields count: key and down
// for Key, finger for both finger kinds, position and wantedId for FingerDown only.
struct QueuedEvent {
    enum Kind { Key, FingerDown, FingerUp } kind = Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int64_t finger = 0;
    int wantedId = 0;  // headless fingers keep the id the script asked for
    Vector2 position;
};

// A finger on the screen. Moves are gathered in pendingPosition and become position once per
// frame, while previousPosition supplies the delta.
struct Finger {
    int64_t source = 0;
    int fingerId = 0;
    Vector2 position, pendingPosition, previousPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One gamepad. Axis events write pending, queries read axes, and BeginFrame copies one to the
// other. handle stays null for a pad known only from its button or axis events.
struct Pad {
    int32_t instance = -1;
    SDL_GameController* handle = nullptr;
    std::array<float, kPadAxes> pending{};
    std::array<float, kPadAxes> axes{};
};

// An axis that has been asked for or reported. smoothed follows the override while there is one,
// otherwise the digital input.
struct AxisState {
    std::string name;
    float smoothed = 0;
    bool overridden = false;
    float overrideValue = 0;
};

struct State {
    std::vector<QueuedEvent> queue;
    std::array<bool, kKeyCodeCount> held{};           // the devices, as applied this frame
    std::array<bool, kKeyCodeCount> heldLastFrame{};  // everything combined, last frame
    // Lets UpdateTouches report one last Ended touch in the frame after the button goes up.
    bool mouseTouchLastFrame = false;

    Vector2 pendingMouse{-1, -1}, mouse{-1, -1};
    Vector2 pendingMouseDelta, mouseDelta;
    bool pendingMousePresent = false, mousePresent = false;
    Vector2 pendingScroll, scroll;
    std::string pendingText, text;

    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::vector<Pad> pads;
    std::vector<std::pair<GamepadInput, KeyCode>> bindings;
    std::vector<AxisState> axes;
    int screenWidth = 1920, screenHeight = 1080;
};

// Built on first use, so it can be called during static initialization of other files.
State& S() {
    static State s;
    return s;
}

Notification<>& AfterSamplingList() {
    static Notification<> n;
    return n;
}

int Index(KeyCode k) {
    return static_cast<int>(k);
}
bool Valid(KeyCode k) {
    // Index 0 is refused along with anything past the arrays, so a key that passes can index them
    // directly.
    return Index(k) > 0 && Index(k) < kKeyCodeCount;
}
float LargerMagnitude(float a, float b) {
    // Keeps the sign and prefers a on a tie: 0.3 and -0.8 give -0.8, while 1 and -1 give 1.
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// ---- gamepads

float PadAxis(SDL_GameControllerAxis axis) {
    float v = 0;
    for (const Pad& p : S().pads) v = LargerMagnitude(v, p.axes[axis]);
    return v;
}

// A stick with a round dead zone, rescaled so the edge of the zone reads 0.
Vector2 Stick(SDL_GameControllerAxis ax, SDL_GameControllerAxis ay) {
    Vector2 best;
    // Takes the whole vector from the pad pushed furthest, so x from one pad is never mixed with y
    // from another.
    for (const Pad& p : S().pads) {
        Vector2 v(p.axes[ax], -p.axes[ay]);  // SDL's y grows downwards
        if (v.magnitude() > best.magnitude()) best = v;
    }
    const float m = best.magnitude();
    const float dz = Input::stickDeadZone;
    // This also keeps a centred stick, with length 0, from reaching the division below.
    if (m <= dz) return {};
    // Dividing by m gives the direction and the other factor the new length: with a dead zone of
    // 0.2, a push of 0.6 becomes 0.4 / 0.8 = 0.5. The cap holds diagonals that exceed length 1.
    return best * (std::min(1.0f, (m - dz) / (1.0f - dz)) / m);
}

// Tells whether a control counts as pressed. The 0.5 limit for sticks applies after the dead zone
// is rescaled, so with a dead zone of 0.2 the raw push must pass 0.6; triggers are compared raw.
bool ControlActive(GamepadInput control) {
    const int c = static_cast<int>(control);
    if (c < kFirstAnalogControl) return S().held[Index(JoystickButtonKey(c))];
    const Vector2 left = Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    const Vector2 right = Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    switch (control) {
        case GamepadInput::LeftStickLeft:
            return left.x < -0.5f;
        case GamepadInput::LeftStickRight:
            return left.x > 0.5f;
        case GamepadInput::LeftStickUp:
            return left.y > 0.5f;
        case GamepadInput::LeftStickDown:
            return left.y < -0.5f;
        case GamepadInput::RightStickLeft:
            return right.x < -0.5f;
        case GamepadInput::RightStickRight:
            return right.x > 0.5f;
        case GamepadInput::RightStickUp:
            return right.y > 0.5f;
        case GamepadInput::RightStickDown:
            return right.y < -0.5f;
        case GamepadInput::LeftTrigger:
            return PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f;
        case GamepadInput::RightTrigger:
            return PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
        default:
            return false;
    }
}

// Several controls may be bound to the same key; one active control is enough to hold it.
bool BoundHeld(KeyCode key) {
    for (const auto& [control, bound] : S().bindings)
        if (bound == key && ControlActive(control)) return true;
    return false;
}

// The one place where the three sources of a key meet. Every key query and the digital axes go
// through it, so they agree on what is held.
bool Combined(KeyCode key) {
    if (!Valid(key)) return false;
    return S().held[Index(key)] || TouchControls::IsKeyHeld(key) || BoundHeld(key);
}

KeyCode PadButtonKey(int sdlButton) {
    // Indexed by SDL's button number, giving the joystick button number: BACK is 4 in SDL and
    // becomes 6.
    static constexpr int kMap[] = {/*A*/ 0,
                                   /*B*/ 1,
                                   /*X*/ 2,
                                   /*Y*/ 3,
                                   /*BACK*/ 6,
                                   /*GUIDE*/ 8,
                                   /*START*/ 7,
                                   /*LEFTSTICK*/ 9,
                                   /*RIGHTSTICK*/ 10,
                                   /*LEFTSHOULDER*/ 4,
                                   /*RIGHTSHOULDER*/ 5,
                                   /*DPAD_UP*/ 11,
                                   /*DPAD_DOWN*/ 12,
                                   /*DPAD_LEFT*/ 13,
                                   /*DPAD_RIGHT*/ 14,
                                   /*MISC1*/ 15,
                                   /*PADDLE1..4*/ 16,
                                   17,
                                   18,
                                   19};
    if (sdlButton < 0 || sdlButton >= static_cast<int>(std::size(kMap))) return KeyCode::None;
    return JoystickButtonKey(kMap[sdlButton]);
}

// Finds the pad or adds it on first sight. The reference is good only until another pad is added
// or removed, since either can move the vector's elements.
Pad& PadFor(int32_t instance) {
    auto& pads = S().pads;
    for (Pad& p : pads)
        if (p.instance == instance) return p;
    pads.push_back({});
    pads.back().instance = instance;
    return pads.back();
}

// ---- keyboard

KeyCode FromSdl(SDL_Keycode sym) {
    // Relies on both enums listing the letters in one unbroken run: 'c' lies 2 after 'a' and so
    // maps to A + 2. The digit, F-key and keypad ranges work the same way.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(Index(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<KeyCode>(Index(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(Index(KeyCode::F1) + (sym - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so it can't join this range and is handled in the
    // switch.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<KeyCode>(Index(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    switch (sym) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

void QueueKey(KeyCode key, bool down) {
    // Keys that can't index the state arrays are dropped here, so ApplyQueue may index without
    // checking.
    if (!Valid(key)) return;
    QueuedEvent e;
    e.key = key;
    e.down = down;
    S().queue.push_back(e);
}

// Editing keys also reach text fields, repeats included.
void AppendEditingText(KeyCode key) {
    // SDL's text events don't carry these keys, so they are added as control characters.
    if (key == KeyCode::Backspace) S().pendingText += '\b';
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) S().pendingText += '\n';
}

// ---- pointer

Vector2 FromWindow(int x, int y) {
    // SDL counts y down from the top edge, while positions here count up from the bottom: at
    // height 1080, y 0 becomes 1079 and y 1079 becomes 0.
    return {static_cast<float>(x), static_cast<float>(S().screenHeight - 1 - y)};
}

void QueueFingerDown(int64_t source, Vector2 position, int wantedId) {
    QueuedEvent e;
    e.kind = QueuedEvent::FingerDown;
    e.finger = source;
    e.position = position;
    e.wantedId = wantedId;
    S().queue.push_back(e);
}

void QueueFingerUp(int64_t source) {
    QueuedEvent e;
    e.kind = QueuedEvent::FingerUp;
    e.finger = source;
    S().queue.push_back(e);
}

Finger* FindFinger(int64_t source) {
    for (Finger& f : S().fingers)
        if (f.source == source && f.phase != TouchPhase::Ended) return &f;
    return nullptr;
}

// A move goes to the active finger, or to its down event still waiting in the queue.
void MoveFinger(int64_t source, Vector2 position) {
    auto& q = S().queue;
    // Searched from the back, because only the latest queued event of this finger tells whether it
    // will be down.
    for (auto it = q.rbegin(); it != q.rend(); ++it) {
        if (it->kind == QueuedEvent::Key || it->finger != source) continue;
        if (it->kind == QueuedEvent::FingerDown) it->position = position;
        return;  // after a queued lift, a late move changes nothing
    }
    if (Finger* f = FindFinger(source)) f->pendingPosition = position;
}

// Honours the wanted id if it is free, otherwise takes the lowest free one: with 1 and 3 in use it
// gives 2. Ids start at 1 because 0 belongs to the touch made from the mouse.
int FreeFingerId(int wanted) {
    auto taken = [](int id) {
        return std::any_of(S().fingers.begin(), S().fingers.end(),
                           [id](const Finger& f) { return f.fingerId == id; });
    };
    if (wanted >= 1 && !taken(wanted)) return wanted;
    int id = 1;
    while (taken(id)) ++id;
    return id;
}

// One change per key and finger per frame; later events wait for the next frame, in order.
void ApplyQueue() {
    // A press and release that arrive between two frames are spread over two: the press applies
    // now and the release stays queued, so a quick tap is still seen as held for a frame.
    State& s = S();
    std::array<bool, kKeyCodeCount> keyChanged{};
    std::vector<int64_t> fingerChanged;
    std::vector<QueuedEvent> later;
    for (const QueuedEvent& e : s.queue) {
        if (e.kind == QueuedEvent::Key) {
            const int k = Index(e.key);
            // Once set, the flag stays set for the pass, so every later event of this key is
            // deferred too and their order is kept.
            if (keyChanged[k]) {
                later.push_back(e);
                continue;
            }
            // An event that changes nothing is dropped without using up the key's one change for
            // this frame.
            if (s.held[k] != e.down) {
                s.held[k] = e.down;
                keyChanged[k] = true;
            }
            continue;
        }
        if (std::find(fingerChanged.begin(), fingerChanged.end(), e.finger) != fingerChanged.end()) {
            later.push_back(e);
            continue;
        }
        // A down for a finger already active, or an up for an unknown one, matches neither branch
        // below and is discarded.
        Finger* f = FindFinger(e.finger);
        if (e.kind == QueuedEvent::FingerDown && !f) {
            Finger n;
            n.source = e.finger;
            n.fingerId = FreeFingerId(e.wantedId);
            // All three start equal, so the first frame of a touch reports no movement.
            n.position = n.pendingPosition = n.previousPosition = e.position;
            n.phase = TouchPhase::Began;
            s.fingers.push_back(n);
            fingerChanged.push_back(e.finger);
        } else if (e.kind == QueuedEvent::FingerUp && f) {
            // The finger is only marked, so UpdateTouches can still report it as Ended;
            // AdvanceFingers removes it next frame.
            f->phase = TouchPhase::Ended;
            fingerChanged.push_back(e.finger);
        }
    }
    s.queue = std::move(later);
}

// Rebuilds the touch list, with the left mouse button acting as finger 0 ahead of the real
// fingers. mouseChanged says whether that button changed this frame, which separates Began from a
// continued hold.
void UpdateTouches(bool mouseChanged) {
    State& s = S();
    s.touches.clear();
    const bool mouseHeld = s.held[Index(KeyCode::Mouse0)];
    if (mouseHeld || s.mouseTouchLastFrame) {
        Touch t;
        t.fingerId = 0;
        t.fromMouse = true;
        t.position = s.mouse;
        t.deltaPosition = s.mouseDelta;
        if (!mouseHeld)
            t.phase = TouchPhase::Ended;
        else if (mouseChanged)
            t.phase = TouchPhase::Began;
        else
            t.phase = s.mouseDelta == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        s.touches.push_back(t);
    }
    s.mouseTouchLastFrame = mouseHeld;

    // Sorting by id keeps the order of touches independent of the order in which fingers landed.
    std::sort(s.fingers.begin(), s.fingers.end(),
              [](const Finger& a, const Finger& b) { return a.fingerId < b.fingerId; });
    for (const Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = f.position - f.previousPosition;
        t.phase = f.phase;
        s.touches.push_back(t);
    }
}

// Has to run before ApplyQueue: it drops the fingers reported as Ended last frame and makes the
// rest Stationary, so that a Began or Ended set by the queue stands out.
void AdvanceFingers() {
    State& s = S();
    std::erase_if(s.fingers, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
    for (Finger& f : s.fingers) {
        f.previousPosition = f.position;
        f.phase = TouchPhase::Stationary;  // refined once the queue is applied
    }
}

void SettleFingerPhases() {
    for (Finger& f : S().fingers) {
        // Began and Ended fingers keep their position. A move made in the frame a finger lands
        // stays in pendingPosition and shows up as Moved in the next.
        if (f.phase == TouchPhase::Stationary) {
            f.position = f.pendingPosition;
            if (f.position != f.previousPosition) f.phase = TouchPhase::Moved;
        }
    }
}

// ---- axes

bool IsKey(std::string_view a, std::string_view b) {
    return a == b;
}

// Gives 1, -1 or 0; opposite keys held together cancel out.
float KeyPair(KeyCode plus1, KeyCode plus2, KeyCode minus1, KeyCode minus2) {
    float v = 0;
    if (Combined(plus1) || Combined(plus2)) v += 1;
    if (Combined(minus1) || Combined(minus2)) v -= 1;
    return v;
}

float DigitalRaw(std::string_view name) {
    float v = TouchControls::Axis(name, AxisFeel::Digital);
    if (IsKey(name, "Horizontal")) {
        v = LargerMagnitude(v, KeyPair(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow));
        // Buttons 13 and 14 are d-pad left and right in PadButtonKey's numbering, and 11 and 12
        // below are up and down. They are compared with the keyboard rather than added, so the
        // result stays within one step, and on a tie the keyboard wins.
        v = LargerMagnitude(
            v, KeyPair(KeyCode::JoystickButton14, KeyCode::None, KeyCode::JoystickButton13, KeyCode::None));
    } else if (IsKey(name, "Vertical")) {
        v = LargerMagnitude(v, KeyPair(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow));
        v = LargerMagnitude(
            v, KeyPair(KeyCode::JoystickButton11, KeyCode::None, KeyCode::JoystickButton12, KeyCode::None));
    }
    return v;
}

// Reads the inputs that already have a continuous value. Mouse axes are the movement of this frame
// times the sensitivity, so they can exceed 1; a name not listed here gets only what the on-screen
// controls report.
float AnalogRaw(std::string_view name) {
    const State& s = S();
    float v = TouchControls::Axis(name, AxisFeel::Analog);
    float device = 0;
    if (IsKey(name, "Horizontal"))
        device = Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY).x;
    else if (IsKey(name, "Vertical"))
        device = Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY).y;
    else if (IsKey(name, "Mouse X"))
        device = s.mouseDelta.x * Input::mouseSensitivity;
    else if (IsKey(name, "Mouse Y"))
        device = s.mouseDelta.y * Input::mouseSensitivity;
    else if (IsKey(name, "Mouse ScrollWheel"))
        device = s.scroll.y * 0.1f;
    else if (IsKey(name, "Look X"))
        device = Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY).x;
    else if (IsKey(name, "Look Y"))
        device = Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY).y;
    else if (IsKey(name, "Left Trigger"))
        device = PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    else if (IsKey(name, "Right Trigger"))
        device = PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return LargerMagnitude(v, device);
}

// Adds the axis at its first use, from which point SmoothAxes updates it every frame. The
// reference lasts only until another axis is added.
AxisState& AxisFor(std::string_view name) {
    auto& axes = S().axes;
    for (AxisState& a : axes)
        if (a.name == name) return a;
    axes.push_back({std::string(name)});
    return axes.back();
}

void SmoothAxes(float dt) {
    std::vector<std::string> reported;
    TouchControls::AxisNames(reported);
    // Registers axes known only to the on-screen controls, so they are smoothed even before game
    // code asks for them. It is done before the loop because adding an axis can move the vector.
    for (const std::string& name : reported) AxisFor(name);
    for (AxisState& a : S().axes) {
        const float target = a.overridden ? a.overrideValue : DigitalRaw(a.name);
        // On a change of direction the value restarts from 0: at 0.8 with a new target of -1 it
        // doesn't first have to run back down.
        if (target != 0 && a.smoothed != 0 && (target > 0) != (a.smoothed > 0)) a.smoothed = 0;
        // The largest step is speed times time: a speed of 3 and a frame of 0.1 s move the value
        // by at most 0.3.
        a.smoothed = Mathf::MoveTowards(a.smoothed, target, Input::axisSpeed * dt);
    }
}

void ReleaseAllKeys() {
    // Releases are queued instead of clearing held, so they pass through BeginFrame and GetKeyUp
    // reports them. Mouse and joystick buttons share the array and are released too.
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (S().held[k]) QueueKey(static_cast<KeyCode>(k), false);
}

void InitBuiltInAxes() {
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Look X",
                             "Look Y", "Left Trigger", "Right Trigger"})
        AxisFor(name);
}
}  // namespace

// ---- queries

bool Input::GetKey(KeyCode key) {
    return Combined(key);
}
bool Input::GetKeyDown(KeyCode key) {
    // Compares merged states, so pressing a second source of a key that is already held is not a
    // new press.
    return Valid(key) && Combined(key) && !S().heldLastFrame[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Valid(key) && !Combined(key) && S().heldLastFrame[Index(key)];
}

bool Input::anyKey() {
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (Combined(static_cast<KeyCode>(k))) return true;
    return false;
}

bool Input::anyKeyDown() {
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (GetKeyDown(static_cast<KeyCode>(k))) return true;
    return false;
}

Vector2 Input::mousePosition() {
    return S().mouse;
}
Vector2 Input::mouseDelta() {
    return S().mouseDelta;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
bool Input::mousePresent() {
    return S().mousePresent;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range gives a default Touch instead of failing.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}

// An override replaces every other source and is returned as set, without smoothing.
float Input::GetAxisRaw(std::string_view name) {
    for (const AxisState& a : S().axes)
        if (a.name == name && a.overridden) return a.overrideValue;
    return LargerMagnitude(DigitalRaw(name), AnalogRaw(name));
}

// Digital input is smoothed while analog input passes straight through, and the larger of the two
// wins. With an override only the smoothed value counts, so it approaches the override over
// several frames.
float Input::GetAxis(std::string_view name) {
    const AxisState& a = AxisFor(name);
    if (a.overridden) return a.smoothed;
    return LargerMagnitude(a.smoothed, AnalogRaw(name));
}

const std::string& Input::inputString() {
    return S().text;
}

void Input::SetTextInputActive(bool active) {
    // Without SDL's video subsystem, as in a headless run, there is no text input to switch.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// ---- feeding

void Input::SetScreenSize(int width, int height) {
    // Sizes are kept at 1 or more.
    S().screenWidth = std::max(1, width);
    S().screenHeight = std::max(1, height);
}

void Input::FeedEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_KEYDOWN: {
            const KeyCode key = FromSdl(e.key.keysym.sym);
            // Held keys repeat their key-down event. Repeats are kept out of the queue but still
            // reach the text below, so holding Backspace keeps deleting.
            if (!e.key.repeat) QueueKey(key, true);
            AppendEditingText(key);
            break;
        }
        case SDL_KEYUP:
            QueueKey(FromSdl(e.key.keysym.sym), false);
            break;
        case SDL_TEXTINPUT:
            s.pendingText += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            // SDL also sends mouse events made up from touches. They are skipped here and in the
            // button and wheel cases, because the finger events already report them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            s.pendingMouse = FromWindow(e.motion.x, e.motion.y);
            s.pendingMouseDelta +=
                Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
            s.pendingMousePresent = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Indexed by SDL's button number, which starts at 1: right is 3 in SDL and becomes 1,
            // middle is 2 and stays 2.
            static constexpr int kButtonOrder[] = {-1, 0, 2, 1, 3, 4};  // SDL: left, middle, right, x1, x2
            const int b = e.button.button < static_cast<int>(std::size(kButtonOrder))
                              ? kButtonOrder[e.button.button]
                              : -1;
            // The click carries its own position, so it lands correctly even if no motion event
            // came before it.
            s.pendingMouse = FromWindow(e.button.x, e.button.y);
            s.pendingMousePresent = true;
            QueueKey(MouseButtonKey(b), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Flipped means the system reports reversed scroll values; negating them restores the
            // usual direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            s.pendingScroll += Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions from the top left: on a screen 1080 high, y
            // 0.25 becomes 0.75 * 1080 = 810.
            const Vector2 p(e.tfinger.x * static_cast<float>(s.screenWidth),
                            (1.0f - e.tfinger.y) * static_cast<float>(s.screenHeight));
            if (e.type == SDL_FINGERDOWN)
                QueueFingerDown(e.tfinger.fingerId, p, 0);
            else if (e.type == SDL_FINGERMOTION)
                MoveFinger(e.tfinger.fingerId, p);
            else
                QueueFingerUp(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // When a controller is added, which is a device index; in the other controller events
            // it is the instance id. Pads are stored by instance id, so it is looked up from the
            // opened controller.
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) break;
            Pad& pad = PadFor(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)));
            if (pad.handle && pad.handle != gc) SDL_GameControllerClose(pad.handle);
            pad.handle = gc;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& pads = s.pads;
            for (auto it = pads.begin(); it != pads.end(); ++it) {
                if (it->instance != e.cdevice.which) continue;
                if (it->handle) SDL_GameControllerClose(it->handle);
                pads.erase(it);
                break;
            }
            // Held buttons aren't kept per pad, so all joystick buttons are released. Without
            // this, a button down when the pad is unplugged would stay held, as no key-up follows.
            for (int b = 0; b < 20; ++b)
                if (s.held[Index(JoystickButtonKey(b))]) QueueKey(JoystickButtonKey(b), false);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Called only for its side effect: a pad first seen through a button event is counted
            // from then on.
            PadFor(e.cbutton.which);
            QueueKey(PadButtonKey(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Raw values run from -32768 to 32767, so the lowest divides to just under -1 and is
            // clamped.
            if (e.caxis.axis < kPadAxes)
                PadFor(e.caxis.which).pending[e.caxis.axis] =
                    std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) s.pendingMousePresent = false;
            if (e.window.event == SDL_WINDOWEVENT_ENTER) s.pendingMousePresent = true;
            // Keys released while another window had focus never send their key-up.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllKeys();
            break;
        default:
            break;
    }
}

// Takes the same queue as real keys, so a scripted press also shows up at the next BeginFrame.
void Input::SetKey(KeyCode key, bool down) {
    QueueKey(key, down);
    if (down) AppendEditingText(key);
}

void Input::SetMousePosition(Vector2 position) {
    State& s = S();
    // Movement is counted only from a known position, so the first placement doesn't register as a
    // jump from (-1, -1).
    if (s.pendingMousePresent) s.pendingMouseDelta += position - s.pendingMouse;
    s.pendingMouse = position;
    s.pendingMousePresent = true;
}

void Input::SetMouseButton(int button, bool down) {
    QueueKey(MouseButtonKey(button), down);
}
void Input::AddMouseScroll(Vector2 notches) {
    S().pendingScroll += notches;
}
void Input::TypeText(std::string_view utf8) {
    S().pendingText += utf8;
}

// Can be called with down true every frame: the first call lands the finger and later ones move
// it. Lifting a finger that isn't down does nothing.
void Input::SetTouch(int fingerId, Vector2 position, bool down) {
    const int64_t source = kHeadlessFingerBase + fingerId;
    bool active = FindFinger(source) != nullptr;
    // Queued events are newer than the applied state, so the last one for this finger decides
    // whether it counts as down.
    for (const QueuedEvent& e : S().queue)
        if (e.kind != QueuedEvent::Key && e.finger == source) active = e.kind == QueuedEvent::FingerDown;
    if (down && active)
        MoveFinger(source, position);
    else if (down)
        QueueFingerDown(source, position, fingerId);
    else if (active)
        QueueFingerUp(source);
}

// GetAxisRaw sees the value at once; GetAxis moves towards it from the next BeginFrame on.
void Input::SetAxisOverride(std::string_view name, float value) {
    AxisState& a = AxisFor(name);
    a.overridden = true;
    a.overrideValue = value;
}

void Input::ClearAxisOverride(std::string_view name) {
    // The smoothed value is kept, so GetAxis eases back from the override instead of jumping.
    AxisFor(name).overridden = false;
}

void Input::ClearAxisOverrides() {
    for (AxisState& a : S().axes) a.overridden = false;
}

void Input::BindGamepad(GamepadInput control, KeyCode key) {
    auto& b = S().bindings;
    // Binding the same pair twice has no further effect.
    if (std::find(b.begin(), b.end(), std::make_pair(control, key)) == b.end()) b.emplace_back(control, key);
}

void Input::ClearGamepadBindings() {
    S().bindings.clear();
}
int Input::gamepadCount() {
    return static_cast<int>(S().pads.size());
}

// ---- the frame

void Input::BeginFrame(float unscaledDeltaTime) {
    State& s = S();
    // Must come first: it records the merged state before the queue changes held and before the
    // new stick values are copied, and GetKeyDown and GetKeyUp compare against it.
    for (int k = 0; k < kKeyCodeCount; ++k) s.heldLastFrame[k] = Combined(static_cast<KeyCode>(k));

    const bool mouseWasHeld = s.held[Index(KeyCode::Mouse0)];
    AdvanceFingers();
    ApplyQueue();
    SettleFingerPhases();

    s.mouse = s.pendingMouse;
    s.mouseDelta = s.pendingMouseDelta;
    // Movement, scroll and text are amounts per frame, so they are emptied once taken. Position
    // and presence are states and carry over.
    s.pendingMouseDelta = {};
    s.mousePresent = s.pendingMousePresent;
    s.scroll = s.pendingScroll;
    s.pendingScroll = {};
    s.text = std::move(s.pendingText);
    // A moved-from string has unspecified contents, so it is cleared explicitly.
    s.pendingText.clear();
    for (Pad& p : s.pads) p.axes = p.pending;
    UpdateTouches(mouseWasHeld != s.held[Index(KeyCode::Mouse0)]);

    TouchControls::ClearFrameDeltas();
    // Listeners run once the device snapshot is complete but before smoothing, so an axis override
    // they set already counts in this frame's smoothed values.
    AfterSamplingList().Raise();
    SmoothAxes(unscaledDeltaTime);
}

Notification<>& Input::afterSampling() {
    return AfterSamplingList();
}

void Input::Reset() {
    State& s = S();
    // Pads hold plain SDL handles with no destructor, so they are closed before the state is
    // overwritten.
    for (Pad& p : s.pads)
        if (p.handle) SDL_GameControllerClose(p.handle);
    // The screen size describes the window rather than input, so it outlives the reset. So do the
    // afterSampling listeners, which are stored outside State.
    const int width = s.screenWidth, height = s.screenHeight;
    s = State{};
    s.screenWidth = width;
    s.screenHeight = height;
    InitBuiltInAxes();
    TouchControls::Reset();
}
