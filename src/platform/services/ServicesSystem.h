#pragma once
// Joins the simulated services to the frame loop: their clocks advance at the
// start of every frame in unscaled time, and they flush at quit.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/ServiceHub.h"

class ServicesSystem final : public EngineSystem {
public:
    const char* SystemName() const override { return "services"; }
    explicit ServicesSystem(const ServicesConfig& config) {
        ServiceHub::Configure(config);
        Engine::Get().AddSystem(this);
    }
    ~ServicesSystem() override {
        if (Engine::Exists()) Engine::Get().RemoveSystem(this);
        ServiceHub::Shutdown();
    }
    void BeginFrame() override { ServiceHub::Update(Time::unscaledDeltaTime); }
};
