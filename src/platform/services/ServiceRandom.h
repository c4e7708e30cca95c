#pragma once
// The simulators' own deterministic generator (SplitMix64). Every ad unit draws
// from its own stream, seeded from the run's seed and the unit's name, so the
// sequence one unit sees does not depend on what other units did.
#include <cstdint>
#include <string_view>

class ServiceRandom {
  public:
    explicit ServiceRandom(uint64_t seed = 0) : state_(seed) {}
    // A stream for one named thing under a run seed.
    static ServiceRandom ForKey(uint64_t seed, std::string_view key);

    uint64_t Next();
    // [0, 1)
    double Value();
    // [min, max]; min when the two are equal.
    double Range(double min, double max);
    // [0, count); 0 when count is 0.
    size_t Index(size_t count);
    // True with the given probability (clamped to [0, 1]).
    bool Chance(double probability);

  private:
    uint64_t state_;
};
