/*
 * Turns setting text into an int by parsing it as 64 bits and then checking the range, so
 * 3000000000 is rejected rather than wrapped.
 */
#include "remote/RemoteInt.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"

RemoteInt ParseRemoteInt(const std::optional<std::string>& text, std::string_view key) {
    if (!text) return {};
    const std::string& t = *text;
    const size_t first = t.find_first_not_of(" \t");
    const size_t last = t.find_last_not_of(" \t");
    if (first != std::string::npos) {
        const char* begin = t.data() + first;
        const char* end = t.data() + last + 1;
        // std::from_chars does not accept a leading plus, so "+5" skips it. "+-5" and a lone "+"
        // keep it and fail.
        if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
        int64_t wide = 0;
        auto [ptr, ec] = std::from_chars(begin, end, wide);
        // Requiring ptr to reach end rejects partly numeric text such as "12abc" or "2.5".
        if (ec == std::errc() && ptr == end && wide >= std::numeric_limits<int>::min() &&
            wide <= std::numeric_limits<int>::max())
            return {RemoteInt::State::Value, static_cast<int>(wide)};
    }
    Debug::LogWarning("?? Key '" + std::string(key) + "' missing or invalid, returning 0 (value \"" + t + "\")");
    return {RemoteInt::State::Invalid, 0};
}
