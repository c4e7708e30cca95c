#pragma once
// Shared pieces of the animation tests: an engine with the animation pass running.
#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "support/EngineFixture.h"

class AnimFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        animation = std::make_unique<AnimationSystem>();
    }
    void TearDown() override {
        animation.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<AnimationSystem> animation;
};

// Degrees of turn about +y, for poses that only yaw.
inline float YawOf(const Quaternion& q) {
    const Vector3 f = q * Vector3::forward();
    return Vector3::SignedAngle(Vector3::forward(), Vector3(f.x, 0, f.z), Vector3::up());
}
