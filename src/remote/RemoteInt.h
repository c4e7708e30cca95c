#pragma once
// A whole-number remote setting. Designers type these by hand on a dashboard, so a value
// that is not a whole number (or does not fit an int) is reported instead of read as
// something else, and a key nobody set is told apart from an honest "0".
#include <optional>
#include <string>
#include <string_view>

struct RemoteInt {
    enum class State { Value, Missing, Invalid };
    State state = State::Missing;
    int value = 0;  // 0 unless state is Value

    bool ok() const { return state == State::Value; }
};

// Parses `text` (nothing: the key is missing). Surrounding spaces are allowed; anything
// else that is not a decimal int logs a warning naming `key` and reads as Invalid.
RemoteInt ParseRemoteInt(const std::optional<std::string>& text, std::string_view key);
