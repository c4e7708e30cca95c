#pragma once
// Small helpers the advert back-ends and the facade share.
#include <functional>
#include <string>

// Designers paste ids with stray spaces and new lines; the networks want them bare.
inline std::string TrimId(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

inline bool SlotInRange(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

inline void CallIfSet(const std::function<void()>& f) {
    if (f) f();
}
