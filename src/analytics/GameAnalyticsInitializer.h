#pragma once
// Starts the funnel-and-revenue analytics service on its first frame.
#include "platform/core/Component.h"
#include "platform/services/FunnelService.h"

class GameAnalyticsInitializer : public Behaviour {
    TT_COMPONENT(GameAnalyticsInitializer)
    void Start() override { FunnelService::Initialize(); }
};
