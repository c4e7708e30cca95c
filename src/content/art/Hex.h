#pragma once
// Colours written as in the painting references ("#BC002D").
#include "platform/math/Color.h"

inline Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}
