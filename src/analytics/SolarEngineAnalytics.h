#pragma once
// Starts the impression-record analytics service with the app key of data/analytics.json.
#include <string>

#include "platform/core/Component.h"

class SolarEngineAnalytics : public Behaviour {
    TT_COMPONENT(SolarEngineAnalytics)
    void ListFields(FieldTable& t) override;
    static inline std::string AppkeyStatic;
    std::string AppKey;

    void Awake() override { AppkeyStatic = AppKey; }
    void Start() override;
};
