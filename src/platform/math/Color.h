/*
 * Does colour arithmetic in floats and converts implicitly to and from bytes. The Color operators
 * act on alpha as well as on the other channels and do not clamp, so sums and tints may leave
 * [0,1]; the range is imposed when a Color becomes a Color32. That step also rounds, so a trip
 * through bytes can change a colour.
 */
#pragma once
// Linear RGBA colour in [0,1] floats, and the 8-bit form used for vertex colours and textures.
#include <cstdint>
#include <string>
#include <string_view>

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a colour given by three values is not transparent.
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // A warm yellow, not pure (1,1,0).
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(Color a, Color b, float t);
    // Alpha is blended too. A t outside [0,1] extrapolates: from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
    // h, s, v in [0,1] (h wraps); alpha 1.
    static Color HSVToRGB(float h, float s, float v);
    // Ignores alpha. Greys report h = 0 and s = 0, and v is the largest channel, unclamped, so a
    // channel of 2 gives v = 2.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional, hex digits either case). On failure returns false
    // and leaves out untouched.
    static bool FromHex(std::string_view text, Color& out);
    // "#RRGGBBAA".
    std::string ToHex() const;
    std::string ToString() const;

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise tint.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return x * s; }
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    // Compares squared distance over all four channels, so no square root is needed and the
    // tolerance limits the combined difference. Two channels each off by 0.8e-5 fail the default:
    // 1.28e-10 exceeds 1e-10.
    static bool Approximately(Color x, Color y, float tolerance = 1e-5f) {
        const Color d = x - y;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a <= tolerance * tolerance;
    }
    // Exact comparison, so a NaN channel makes a colour unequal even to itself; use Approximately
    // for computed values.
    friend constexpr bool operator==(Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0,1] and rounded to the nearest of 0..255.
    Color32(Color c);
    // 255 maps to exactly 1, but 128 maps to about 0.50196, so a Color of 0.5 does not survive the
    // round trip.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};
