/*
 * Converts colours between float RGBA, HSV, hex text and bytes. Hex output goes through Color32
 * and so shares the clamping and rounding of ToByte, while FromHex divides each byte by 255, which
 * rounds back to the same byte when written again. The HSV pair treats hue as a fraction of a full
 * turn.
 */
#include "platform/math/Color.h"

#include <cmath>
#include <cstdio>

#include "platform/math/Mathf.h"
#include "platform/math/VectorOps.h"

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    s = Mathf::Clamp01(s);
    // The whole part picks one of six hue sectors and f is the position within it. With h = 0.5
    // and s = v = 1, h becomes 3, f is 0 and case 3 gives (0, 1, 1), cyan.
    const int sector = Mathf::Min(static_cast<int>(h), 5);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float maxC = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    const float minC = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    const float delta = maxC - minC;
    v = maxC;
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue, and going on would divide by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (maxC == c.r)
        sixths = (c.g - c.b) / delta;
    else if (maxC == c.g)
        sixths = 2.0f + (c.b - c.r) / delta;
    else
        sixths = 4.0f + (c.r - c.g) / delta;
    // The red branch can be negative: magenta (1, 0, 1) gives -1, and -1/6 wraps to 5/6.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Color::FromHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha keeps its 1 when only six digits are given.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::ToHex() const {
    const Color32 c(*this);
    // Room for '#', eight digits and the terminating null.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}

std::string Color::ToString() const {
    return "RGBA" + VectorOps::FormatComponents({r, g, b, a});
}

namespace {

uint8_t ToByte(float channel) {
    // NaN counts as 0.
    const float c = channel > 0.0f ? Mathf::Min(channel, 1.0f) : 0.0f;
    // Halves round away from zero, so 0.5 gives 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
