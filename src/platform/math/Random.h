#pragma once
// Deterministic random numbers: the same seed gives the same stream on every machine and standard
// library (PCG32, hand-rolled mappings; no <random> distributions).
//
// Random is the one per-run stream, seeded once at start-up; use it from the main thread. A
// subsystem that must not disturb (or be disturbed by) that stream owns an Rng.
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Rng {
  public:
    static constexpr uint32_t kDefaultSeed = 0x5EED1234u;

    explicit Rng(uint32_t seed = kDefaultSeed) { InitState(seed); }
    void InitState(uint32_t seed);

    // Next raw 32 bits.
    uint32_t NextUInt();
    // [min, maxExclusive); min when the two are equal. With min > maxExclusive the roles swap:
    // (maxExclusive, min].
    int Range(int min, int maxExclusive);
    // [min, maxInclusive], both ends reachable.
    float Range(float min, float maxInclusive);
    // [0, 1], both ends reachable.
    float value();
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    Quaternion rotation();

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

class Random {
  public:
    // The run's seed when none is given on the command line.
    static constexpr uint32_t kDefaultRunSeed = 12345;

    static void InitState(uint32_t seed);
    // The seed the run's stream was last started from (kDefaultRunSeed before any).
    static uint32_t seed();
    static int Range(int min, int maxExclusive) { return generator().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return generator().Range(min, maxInclusive); }
    static float value() { return generator().value(); }
    static Vector3 insideUnitSphere() { return generator().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return generator().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return generator().onUnitSphere(); }
    static Quaternion rotation() { return generator().rotation(); }

    // The per-run stream itself.
    static Rng& generator();
};
