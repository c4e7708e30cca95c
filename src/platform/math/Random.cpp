#include "platform/math/Random.h"

#include "platform/math/Mathf.h"

void Rng::InitState(uint32_t seed) {
    // PCG32 seeding: fixed stream, the seed mixed in through two steps.
    state_ = 0;
    inc_ = (0xDA3E39CB94B95BDBull << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Rng::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int min, int maxExclusive) {
    if (min == maxExclusive) return min;
    const bool swapped = min > maxExclusive;
    const int64_t lo = swapped ? int64_t(maxExclusive) + 1 : min;
    const auto span =
        static_cast<uint32_t>(swapped ? int64_t(min) - maxExclusive : int64_t(maxExclusive) - min);
    // Reject the few values that would bias the modulo.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r;
    do {
        r = NextUInt();
    } while (r < threshold);
    return static_cast<int>(lo + r % span);
}

float Rng::value() {
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable and every value is exact.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Rng::Range(float min, float maxInclusive) {
    const float r = min + (maxInclusive - min) * value();
    // Rounding must not step outside the bounds.
    return Mathf::Clamp(r, Mathf::Min(min, maxInclusive), Mathf::Max(min, maxInclusive));
}

Vector3 Rng::insideUnitSphere() {
    // Rejection from the cube keeps the distribution uniform without trigonometry.
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Rng::insideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Rng::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        // Points very near the centre have no reliable direction.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

Quaternion Rng::rotation() {
    // A uniform point of the 4D unit ball, pushed to its surface, is a uniform rotation.
    for (;;) {
        const Quaternion q(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        const float n = Quaternion::Dot(q, q);
        if (n <= 1.0f && n > 1e-4f) return Quaternion::Normalize(q);
    }
}

namespace {
uint32_t runSeed = Random::kDefaultRunSeed;
}  // namespace

void Random::InitState(uint32_t seed) {
    runSeed = seed;
    generator().InitState(seed);
}

uint32_t Random::seed() { return runSeed; }

Rng& Random::generator() {
    static Rng instance;
    return instance;
}
