/*
 * Converts key names to codes and back, and maps mouse and gamepad button numbers into the same
 * code space. The name table expands from the list that also builds the enum, so a table index
 * equals the code's value. Name lookup tries that table first, then the aliases, then single
 * digits.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {
constexpr std::array<const char*, kKeyCodeCount> kNames = {
#define TT_KEYCODE_NAME(name) #name,
    TT_KEYCODES(TT_KEYCODE_NAME)
#undef TT_KEYCODE_NAME
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size check comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, so each char goes through unsigned
               // char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

struct Alias {
    const char* name;
    KeyCode key;
};
constexpr Alias kAliases[] = {
    {"Enter", KeyCode::Return},     {"Esc", KeyCode::Escape},       {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},       {"Down", KeyCode::DownArrow},
    {"Shift", KeyCode::LeftShift},  {"Ctrl", KeyCode::LeftControl}, {"Control", KeyCode::LeftControl},
    {"Alt", KeyCode::LeftAlt},      {"Del", KeyCode::Delete},       {"Tab", KeyCode::Tab},
};
}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    for (int i = 0; i < kKeyCodeCount; ++i)
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (EqualsIgnoreCase(name, a.name)) return a.key;
    // "7" gives Alpha0 + 7 = Alpha7, which relies on Alpha0 to Alpha9 staying consecutive in the
    // list.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    // Count and out-of-range values read as "None", so the result is never null.
    return (i >= 0 && i < kKeyCodeCount) ? kNames[i] : "None";
}

KeyCode MouseButtonKey(int button) {
    if (button < 0 || button > 4) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

KeyCode JoystickButtonKey(int button) {
    if (button < 0 || button > 19) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}
