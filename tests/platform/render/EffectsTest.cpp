// Particles, trails and lines simulate in Render() on scaled time, headless too.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace {

class EffectsTest : public RenderFixture {
protected:
    // Stops and clears the new system so that a test begins with no particles and chooses its own
    // moment to start. With randomness at 0 the counts and motion can be worked out by hand.
    ParticleSystem* MakeSystem() {
        auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
        ps->Stop(true);
        ps->randomness = 0;
        return ps;
    }
};

TEST_F(EffectsTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->emissionRate = 30;
    ps->startLifetime = 0.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // 30 x 0.25 = 7.5 particles, and none has reached its 0.5 s lifetime yet.
    Simulate(0.25f);
    EXPECT_NEAR(ps->particleCount(), 7, 1);  // 30/s for a quarter second
    Simulate(1.0f);
    EXPECT_NEAR(ps->particleCount(), 15, 1);  // steady state: rate x lifetime
}

TEST_F(EffectsTest, StopLetsParticlesFinishAndClearRemovesThem) {
    ParticleSystem* ps = MakeSystem();
    ps->emissionRate = 50;
    ps->startLifetime = 0.5f;
    ps->Play();
    // About 50 x 0.4 = 20 particles are out, the oldest still short of its 0.5 s.
    Simulate(0.4f);
    const int out = ps->particleCount();
    ASSERT_GT(out, 10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Step();
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), out);
    // Longer than one lifetime, so even a particle born just before Stop has run out.
    Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Simulate(0.2f);
    // Unlike the plain Stop above, passing true removes the living particles at once, with no step
    // in between.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, NonLoopingSystemStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem* ps = MakeSystem();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->emissionRate = 20;
    ps->startLifetime = 1.0f;
    ps->Play();
    // Emission ended at 0.5 s, but the first particle lives until 1.0 s. So at 0.9 s the system is
    // still playing without emitting, and the full 20 x 0.5 = 10 are alive.
    Simulate(0.9f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_NEAR(ps->particleCount(), 10, 1);  // half a second of emission only
    // The last particle is born by 0.5 s and dies by 1.5 s; the clock now stands at 1.9 s.
    Simulate(1.0f);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();  // a finished one-shot can be played again
    Simulate(0.2f);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(EffectsTest, PoolCapsParticlesAndBurstsWorkWhileStopped) {
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 40;
    ps->emissionRate = 10000;
    ps->Play();
    // The rate asks for 5000 particles in this time, so the pool is full long before the end and
    // the count stays at its limit.
    Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 40);
    ps->Stop(true);
    // A burst adds particles directly and does not turn a stopped system into a playing one.
    ps->Emit(12);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(EffectsTest, GravityAndPausedTime) {
    ParticleSystem* ps = MakeSystem();
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->shape = ParticleShape::Sphere;
    // With no radius and no start speed the particle begins at rest at the emitter, so gravity
    // alone accounts for its motion. The 10 s lifetime keeps it alive throughout.
    ps->radius = 0;
    ps->startLifetime = 10;
    ps->Emit(1);
    Simulate(1.0f);
    // Explicit Euler over 60 frames: close to, a little over, half g t^2.
    EXPECT_NEAR(ps->GetParticle(0).position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(ps->GetParticle(0).velocity.y, -9.81f, 0.01f);
    const Vector3 before = ps->GetParticle(0).position;
    Time::timeScale = 0;
    Simulate(0.5f);
    // The time scale is global, so it goes back to 1 before the check, ready for whatever runs
    // next.
    Time::timeScale = 1;
    EXPECT_EQ(ps->GetParticle(0).position, before);
}

TEST_F(EffectsTest, PresetsBehaveLikeTheirWeather) {
    struct Case {
        ParticlePreset preset;
        const char* name;
        bool falls;
    } cases[] = {{ParticlePreset::Rain, "rain", true},
                 {ParticlePreset::Snow, "snow", true},
                 {ParticlePreset::Smoke, "smoke", false}};
    for (const Case& c : cases) {
        auto* go = GameObject::Create(c.name);
        go->transform()->SetPosition({0, 20, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->UsePreset(c.preset);
        ps->Play();
        Simulate(0.5f);
        ASSERT_GT(ps->particleCount(), 0) << c.name;
        float meanVy = 0;
        for (int i = 0; i < ps->particleCount(); ++i) meanVy += ps->GetParticle(i).velocity.y;
        // The mean is taken over the living particles, so single ones may stray; the assertion
        // above rules out a division by zero.
        meanVy /= static_cast<float>(ps->particleCount());
        EXPECT_EQ(meanVy < 0, c.falls) << c.name << " mean vy " << meanVy;
    }
    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->UsePreset(ParticlePreset::Sparks);
    EXPECT_FALSE(sparks->isPlaying()) << "sparks wait for a burst";
    sparks->Emit(30);
    Simulate(1.0f);
    EXPECT_EQ(sparks->particleCount(), 0) << "sparks burn out";
}

TEST_F(EffectsTest, CopyStartsEmptyWithTheSameSettings) {
    ParticleSystem* ps = MakeSystem();
    ps->emissionRate = 77;
    ps->Emit(5);
    GameObject* copy = Instantiate(ps->gameObject());
    auto* cps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(cps->emissionRate, 77);
    // Settings travel with the copy, but the five living particles stay with the original.
    EXPECT_EQ(cps->particleCount(), 0);
}

TEST_F(EffectsTest, TrailRecordsMovementAndForgetsOldPoints) {
    GameObject* go = GameObject::Create("Car");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    // 0.1 m a frame: a point every fifth frame.
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    // Points fall at x = 0, 0.5, 1 and 1.5; the last position, 1.9, is less than 0.5 m from the
    // latest point.
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_NEAR(trail->GetPosition(0).x, 0.0f, 1e-4);
    EXPECT_NEAR(trail->GetPosition(3).x, 1.5f, 1e-4);
    // Standing still: points age out after `time`, oldest first, and none are added.
    Simulate(0.3f);
    // At 60 frames a second the points at 0 and 0.5 are now about 0.62 s and 0.53 s old and gone,
    // while those at 1 and 1.5, at 0.45 s and 0.37 s, remain.
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_NEAR(trail->GetPosition(0).x, 1.0f, 1e-4);
    Simulate(0.5f);
    EXPECT_EQ(trail->positionCount(), 0);
    go->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(trail->positionCount(), 1) << "moving again starts a new trail";
}

TEST_F(EffectsTest, TrailRingDropsTheOldestWhenFull) {
    GameObject* go = GameObject::Create("Bike");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->maxPoints = 8;
    // A long time and a tiny distance rule out ageing and skipping, so the cap is the one thing
    // that removes points.
    trail->time = 100;
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(trail->positionCount(), 8);
    // Twenty points were laid at x = 0 to 19 and the last eight are kept; index 0 is the oldest of
    // them.
    EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 12);
    EXPECT_FLOAT_EQ(trail->GetPosition(7).x, 19);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, LineBoundsCoverPointsAndWidthInWorldOrLocalSpace) {
    GameObject* go = GameObject::Create("Line");
    go->transform()->SetPosition({10, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 1;
    line->SetPositions({{0, 0, 0}, {4, 0, 0}});
    // Half the width pads the box on each axis. In world space the points are used as given, so
    // the object's own position at x = 10 has no effect.
    EXPECT_TRUE(Vector3::Approximately(line->bounds().min(), {-0.5f, -0.5f, -0.5f}));
    line->useWorldSpace = false;
    // Now the points are relative to the object: 10 + 4 + 0.5 = 14.5.
    EXPECT_TRUE(Vector3::Approximately(line->bounds().max(), {14.5f, 0.5f, 0.5f}));
    line->SetPosition(9, {1, 1, 1});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(EffectsTest, RibbonFacesTheCamera) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 10}, {2, 0, 10}});
    line->startWidth = line->endWidth = 0.4f;
    std::vector<EffectVertex> out;
    EffectBuilder b(out);
    b.view.position = Vector3::zero();
    line->AppendGeometry(b);
    // One segment becomes a quad of two triangles, written as six separate vertices.
    ASSERT_EQ(out.size(), 6u);
    // A horizontal line seen from the front widens vertically, not in depth.
    for (const EffectVertex& v : out) {
        // The ribbon widens at right angles to both the line and the line of sight. Seen from the
        // origin that is the y axis, so its edges lie half of 0.4 above and below.
        EXPECT_NEAR(std::fabs(v.position.y), 0.2f, 0.02f);
        EXPECT_NEAR(v.position.z, 10.0f, 0.05f);
    }
}

}  // namespace
