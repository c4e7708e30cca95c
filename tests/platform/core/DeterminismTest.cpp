/*
 * Runs a small scene of randomly moving objects for 300 frames and compares a hash of the end
 * state. The same seed must give the same hash, and another seed a different one.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/TreeDump.h"
#include "platform/math/Random.h"
#include "support/EngineFixture.h"

namespace {
// Wanders by seeded random steps and by a scripted input signal.
class Wanderer : public Behaviour {
    TT_COMPONENT(Wanderer)
    static inline float input = 0;
    void Update() override {
        Vector3 p = transform()->position();
        p.x += (Random::Range(-1.0f, 1.0f) + input) * Time::deltaTime;
        p.z += Random::Range(0, 3) * Time::deltaTime;
        transform()->SetPosition(p);
        if (Random::value() < 0.01f) GameObject::Create("Spark", transform());
    }
};

uint64_t RunScripted(uint32_t seed) {
    Engine engine;
    Random::InitState(seed);
    for (int i = 0; i < 5; ++i) GameObject::Create("W" + std::to_string(i))->AddComponent<Wanderer>();
    for (int f = 0; f < 300; ++f) {
        // Written before each frame, so the static value left by an earlier run never counts:
        // frames 0 to 29 use -0.5, 30 to 59 use 1.0.
        Wanderer::input = (f / 30) % 2 ? 1.0f : -0.5f;  // scripted input
        engine.RunFrame(1.0f / 60);
    }
    return SceneStateHash();
}
}  // namespace

TEST(Determinism, SameSeedAndInputGiveTheSameFinalState) {
    uint64_t a = RunScripted(42), b = RunScripted(42), c = RunScripted(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
