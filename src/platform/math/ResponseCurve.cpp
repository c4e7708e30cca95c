/*
 * Keeps keyframes in time order and evaluates the cubic curve through them. The constructor sorts
 * its list and AddKey inserts at the sorted position, since both the insertion and the segment
 * search are binary searches that depend on that order. Evaluate clamps to the end values, finds
 * the surrounding pair of keys and blends their values and tangents.
 */
#include "platform/math/ResponseCurve.h"

#include <algorithm>
#include <cmath>

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

ResponseCurve::ResponseCurve(std::initializer_list<Keyframe> list) : keys(list) {
    SortKeys();
}

ResponseCurve ResponseCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope is then 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

ResponseCurve ResponseCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return {{t0, v0}, {t1, v1}};
}

ResponseCurve ResponseCurve::Constant(float t0, float t1, float value) {
    return {{t0, value}, {t1, value}};
}

int ResponseCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierKey);
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

void ResponseCurve::SortKeys() {
    // A stable sort keeps keys that share a time in their existing order.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

float ResponseCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (!(t > keys.front().time)) return keys.front().value;  // NaN lands here too
    if (t >= keys.back().time) return keys.back().value;

    // The segment with keys[lo].time <= t < keys[lo + 1].time.
    size_t lo = 0, hi = keys.size() - 1;
    // Halving keeps keys[lo] at or before t and keys[hi] after it until the two are neighbours.
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        (keys[mid].time <= t ? lo : hi) = mid;
    }
    const Keyframe& k0 = keys[lo];
    const Keyframe& k1 = keys[hi];
    const float dt = k1.time - k0.time;
    // A step (infinite tangent), or keys out of order: hold the left key.
    if (!(dt > 0.0f) || !std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit time while s runs from 0 to 1, so dt rescales them. Between values 0
    // and 1 with flat tangents, s = 0.25 gives 0.15625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
