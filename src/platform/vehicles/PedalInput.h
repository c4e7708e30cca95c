#pragma once
// A pedal or steering axis for a vehicle: eases in as the axis does, but lets go at once when
// the player releases, so a car never drives on by itself after the key comes up.
#include <cmath>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

inline float PedalInput(std::string_view axis) {
    const float raw = Input::GetAxisRaw(axis);
    if (raw == 0) return 0;
    const float eased = Input::GetAxis(axis);
    // Pressed the other way: the eased value is still catching up; no push the wrong way.
    if ((eased > 0) != (raw > 0)) return 0;
    return Mathf::Clamp(std::fabs(eased) > std::fabs(raw) ? raw : eased, -1.0f, 1.0f);
}
