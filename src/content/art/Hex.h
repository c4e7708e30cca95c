#pragma once
// A colour from its web form ("#BC002D"), the way flag and skin colours are usually written.
#include "platform/math/Color.h"

inline Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}
