#pragma once
// Covers the screen while the network is down, when the remote configuration asks for it
// ("NoInternetCheck_Enable_1" = 1): a probe every few seconds, the panel shown on the first
// failure and hidden on the next success.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

class NoInternetCondition : public Behaviour {
    TT_COMPONENT(NoInternetCondition)
    void ListFields(FieldTable& t) override;
    NoInternetCondition() = default;

    Ref<GameObject> noInternetPanel;
    float checkInterval = 3;
    bool autoCheckAtStart = true;
    std::string probeUrl;  // any reliable public address
    static constexpr double kTimeoutSeconds = 3;

    void Start() override;
    void CheckNow();
    bool hasInternet() const { return _hasInternet; }

    // What the probe's answer means for the guard (the switch is the remote value).
    void OnProbeResult(bool reached);

private:
    Routine AutoCheckLoop();
    Routine CheckConnection();
    std::shared_ptr<int> Probe();  // -1 until answered, then 1 reached or 0 not
    bool _hasInternet = true;
};
