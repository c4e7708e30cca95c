#pragma once
// Key codes: keyboard keys, mouse buttons and gamepad buttons in one space, so a
// control bound in the scene can be any of them. Each has a name for scripts and data.
#include <string_view>

// X(name): the order fixes the values; append only.
// clang-format off
#define TT_KEYCODES(X)                                                                          \
    X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End) \
    X(PageUp) X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                    \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R)  \
    X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                     \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)  \
    X(Alpha9)                                                                                   \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)   \
    X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus)     \
    X(KeypadPlus) X(KeypadEnter)                                                                \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                 \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)           \
    X(LeftCommand) X(RightCommand) X(CapsLock)                                                  \
    X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote)       \
    X(Comma) X(Period) X(Slash) X(BackQuote)                                                    \
    X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4)                                           \
    X(JoystickButton0) X(JoystickButton1) X(JoystickButton2) X(JoystickButton3)                \
    X(JoystickButton4) X(JoystickButton5) X(JoystickButton6) X(JoystickButton7)                \
    X(JoystickButton8) X(JoystickButton9) X(JoystickButton10) X(JoystickButton11)              \
    X(JoystickButton12) X(JoystickButton13) X(JoystickButton14) X(JoystickButton15)            \
    X(JoystickButton16) X(JoystickButton17) X(JoystickButton18) X(JoystickButton19)

enum class KeyCode : int {
#define TT_KEYCODE_ENUM(name) name,
    TT_KEYCODES(TT_KEYCODE_ENUM)
#undef TT_KEYCODE_ENUM
    Count
};
// clang-format on

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "W", "Space", "LeftArrow", "Mouse0", "JoystickButton3"... (case-insensitive), plus the
// aliases people type in scripts: "Enter", "Esc", "Left"/"Right"/"Up"/"Down", "Shift",
// "Ctrl", "0".."9". Unknown names give KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

// Mouse button 0..4 as a key code (None outside that range).
KeyCode MouseButtonKey(int button);
// Gamepad button n (0..19) as a key code (None outside that range).
KeyCode JoystickButtonKey(int button);
