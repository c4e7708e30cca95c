/*
 * Converts between UTF-8 bytes and code points. Length and Offset both step through the text with
 * Next, so they agree on what counts as one character, malformed bytes included.
 */
#include "platform/ui/Utf8.h"

namespace Utf8 {
// The caller must keep i below s.size(), since the first byte is read unchecked. The lead byte
// gives the number of continuation bytes, and each of those adds six bits: E2 82 AC starts as 2,
// becomes 0x82, then 0x20AC.
uint32_t Next(std::string_view s, size_t& i) {
    constexpr uint32_t kBad = 0xFFFD;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0)
        extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0)
        extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0)
        extra = 3, cp = b0 & 0x07;
    else {
        ++i;
        return kBad;
    }
    // A sequence cut off by the end of the text consumes just its lead byte, so its remaining
    // bytes are read on their own by later calls.
    if (i + extra >= s.size()) {
        ++i;
        return kBad;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kBad;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int Length(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++n) Next(s, i);
    return n;
}

// A zero or negative index gives 0.
size_t Offset(std::string_view s, int index) {
    size_t i = 0;
    for (int n = 0; n < index && i < s.size(); ++n) Next(s, i);
    return i;
}
}  // namespace Utf8
