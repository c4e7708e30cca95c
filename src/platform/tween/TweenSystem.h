#pragma once
// Joins the tween library to the frame loop: tweens advance after routines,
// before LateUpdate. Tweens outlive scene loads; a tween that touches scene
// objects should carry SetTarget so it dies with them.
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

class TweenSystem final : public EngineSystem {
public:
    const char* SystemName() const override { return "tweens"; }
    TweenSystem() { Engine::Get().AddSystem(this); }
    ~TweenSystem() override {
        if (Engine::Exists()) Engine::Get().RemoveSystem(this);
        Tweens::KillAll();
    }
    void AdvanceTweens(float deltaTime, float unscaledDeltaTime) override {
        Tweens::Update(deltaTime, unscaledDeltaTime);
    }
};
