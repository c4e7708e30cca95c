#pragma once
// A designer-tuned curve: keys joined by cubic Hermite segments, flat beyond the first and last key.
#include <initializer_list>
#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit time) arriving at and leaving the key. An infinite out tangent holds
    // the key's value until the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class ResponseCurve {
  public:
    // Kept sorted by time by the constructors and AddKey; call SortKeys after editing it directly.
    std::vector<Keyframe> keys;

    ResponseCurve() = default;
    ResponseCurve(std::initializer_list<Keyframe> list);

    // Straight line from (t0, v0) to (t1, v1).
    static ResponseCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: ease in and out.
    static ResponseCurve EaseInOut(float t0, float v0, float t1, float v1);
    static ResponseCurve Constant(float t0, float t1, float value);

    // Inserts in time order and returns the key's index, or -1 (curve unchanged) when a key
    // already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    void SortKeys();
    int length() const { return static_cast<int>(keys.size()); }

    // 0 with no keys; does not allocate.
    float Evaluate(float t) const;
};
