/*
 * Gathers what on-screen controls report and merges it for queries. Held keys and axis values are
 * stored per source and last until that source changes or releases them, while deltas are summed
 * per axis name until ClearFrameDeltas zeroes them. A key is held while at least one source holds
 * it, and an axis takes its strongest contribution.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

namespace {
struct KeyEntry {
    TouchControls::Source source;
    KeyCode key;
};
struct AxisEntry {
    TouchControls::Source source;
    std::string axis;
    float value;
    AxisFeel feel;
};
struct DeltaEntry {
    std::string axis;
    float sum;
};

struct Registry {
    std::vector<KeyEntry> keys;
    std::vector<AxisEntry> axes;
    std::vector<DeltaEntry> deltas;
};

Registry& State() {
    static Registry r;
    return r;
}

// On equal magnitudes a wins, so of -1 and 1 the one met first stays.
float LargerMagnitude(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}
}  // namespace

void TouchControls::SetKey(Source source, KeyCode key, bool held) {
    auto& keys = State().keys;
    auto it = std::find_if(keys.begin(), keys.end(),
                           [&](const KeyEntry& e) { return e.source == source && e.key == key; });
    // At most one entry exists per source and key, so repeated presses need only one release, and
    // another source's hold on the same key survives it.
    if (held && it == keys.end()) keys.push_back({source, key});
    if (!held && it != keys.end()) keys.erase(it);
}

void TouchControls::SetAxis(Source source, std::string_view axis, float value, AxisFeel feel) {
    auto& axes = State().axes;
    auto it = std::find_if(axes.begin(), axes.end(),
                           [&](const AxisEntry& e) { return e.source == source && e.axis == axis; });
    // Zero removes the entry, so stored values are non-zero and AxisNames lists only axes being
    // pushed.
    if (value == 0.0f) {
        if (it != axes.end()) axes.erase(it);
        return;
    }
    if (it == axes.end())
        axes.push_back({source, std::string(axis), value, feel});
    else {
        it->value = value;
        it->feel = feel;
    }
}

void TouchControls::AddAxisDelta(std::string_view axis, float delta) {
    auto& deltas = State().deltas;
    auto it = std::find_if(deltas.begin(), deltas.end(), [&](const DeltaEntry& e) { return e.axis == axis; });
    if (it == deltas.end())
        deltas.push_back({std::string(axis), delta});
    else
        it->sum += delta;
}

void TouchControls::Release(Source source) {
    auto& s = State();
    // Deltas carry no source, so they stay until the frame's deltas are cleared.
    std::erase_if(s.keys, [&](const KeyEntry& e) { return e.source == source; });
    std::erase_if(s.axes, [&](const AxisEntry& e) { return e.source == source; });
}

bool TouchControls::IsKeyHeld(KeyCode key) {
    const auto& keys = State().keys;
    return std::any_of(keys.begin(), keys.end(), [&](const KeyEntry& e) { return e.key == key; });
}

float TouchControls::Axis(std::string_view axis, AxisFeel feel) {
    float v = 0;
    for (const AxisEntry& e : State().axes)
        if (e.feel == feel && e.axis == axis) v = LargerMagnitude(v, e.value);
    // Deltas count only as analog: moves of 4 and -6 sum to -2, which beats a stored 0.5.
    if (feel == AxisFeel::Analog)
        for (const DeltaEntry& d : State().deltas)
            if (d.axis == axis) v = LargerMagnitude(v, d.sum);
    return v;
}

// Appends to out without clearing it, skipping names already there.
void TouchControls::AxisNames(std::vector<std::string>& out) {
    for (const AxisEntry& e : State().axes)
        if (std::find(out.begin(), out.end(), e.axis) == out.end()) out.push_back(e.axis);
}

void TouchControls::ClearFrameDeltas() {
    // Entries are zeroed, not erased, so later deltas reuse them.
    for (DeltaEntry& d : State().deltas) d.sum = 0;
}

void TouchControls::Reset() {
    State() = {};
}
