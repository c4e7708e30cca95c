/*
 * Produces repeatable pseudo-random numbers from one 64-bit state, with the other draws built on
 * Next.
 */
#include "platform/services/ServiceRandom.h"

#include <algorithm>

ServiceRandom ServiceRandom::ForKey(uint64_t seed, std::string_view key) {
    // FNV-1a: stable on every machine, unlike std::hash.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    ServiceRandom mixer(seed ^ hash);
    // The first output becomes the new seed, so similar keys do not start from neighbouring
    // states.
    return ServiceRandom(mixer.Next());
}

uint64_t ServiceRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ServiceRandom::Value() {
    // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so 1.0 is never
    // reached.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double ServiceRandom::Range(double min, double max) {
    return min + (max - min) * Value();
}

size_t ServiceRandom::Index(size_t count) {
    return count == 0 ? 0 : static_cast<size_t>(Next() % count);
}

bool ServiceRandom::Chance(double probability) {
    // Uses one draw even for 0 or 1, so changing a probability does not shift the stream.
    return Value() < std::clamp(probability, 0.0, 1.0);
}
