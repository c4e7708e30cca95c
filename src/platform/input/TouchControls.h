#pragma once
// What the on-screen controls (hold buttons, joysticks, look regions) report. Input folds
// it into GetKey and the axes, so a control bound to a key code or an axis name works the
// same by touch, mouse, keyboard or gamepad.
//
// A source is any stable address (usually the reporting component); it must call
// Release(this) when it goes away so nothing stays held.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

// Digital contributions are smoothed by GetAxis like keys; analog ones pass straight through.
enum class AxisFeel { Digital, Analog };

class TouchControls {
  public:
    using Source = const void*;

    static void SetKey(Source source, KeyCode key, bool held);
    // value 0 removes the contribution.
    static void SetAxis(Source source, std::string_view axis, float value, AxisFeel feel = AxisFeel::Digital);
    // A per-frame movement (look drags): summed over the frame, cleared when the next frame's
    // pointer events are about to be delivered. Counts as analog.
    static void AddAxisDelta(std::string_view axis, float delta);
    // Drops every key and axis the source reported.
    static void Release(Source source);

    static bool IsKeyHeld(KeyCode key);
    // The contribution of the largest magnitude for the axis and feel (0 when none).
    static float Axis(std::string_view axis, AxisFeel feel);
    // Names of every axis currently reported (for smoothing custom axes).
    static void AxisNames(std::vector<std::string>& out);

    static void ClearFrameDeltas();
    static void Reset();
};
