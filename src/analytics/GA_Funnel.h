#pragma once
// The progression funnel: menu steps, modes, cutscenes and level results, each as one
// progression named "<step> <name>".
#include <string>

#include "platform/core/Component.h"
#include "platform/services/FunnelService.h"

class GA_Funnel : public Behaviour {
    TT_COMPONENT(GA_Funnel)
    static inline Ref<GA_Funnel> Instance;

    void Awake() override;

    void LogAppProgressionFunnel(int stepNumber, const std::string& stepName) {
        LogAppProgressionFunnel(stepNumber, stepName, ProgressionStatus::Complete);
    }
    void LogAppProgressionFunnel(int stepNumber, const std::string& stepName, ProgressionStatus progressionStatus);

    // For gameplay code: a step is dropped when the run has no funnel (a --scene start).
    static void LogStep(int stepNumber, const std::string& stepName,
                        ProgressionStatus status = ProgressionStatus::Complete) {
        if (Instance) Instance->LogAppProgressionFunnel(stepNumber, stepName, status);
    }
};
