/*
 * Keeps the first instance to wake and reports each step under one name: step 3 with "Garage"
 * becomes "3 Garage".
 */
#include "analytics/GA_Funnel.h"

void GA_Funnel::Awake() {
    if (!Instance) Instance = Ref<GA_Funnel>(this);
}

void GA_Funnel::LogAppProgressionFunnel(int stepNumber, const std::string& stepName,
                                        ProgressionStatus progressionStatus) {
    FunnelService::AddProgressionEvent(progressionStatus, std::to_string(stepNumber) + " " + stepName);
}
