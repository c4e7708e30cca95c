/*
 * Starts the impression service with AppKey in two calls, pre-initialization first, and logs what
 * its callbacks report. An empty key gives a warning, but both calls still run.
 */
#include "analytics/SolarEngineAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/services/ImpressionService.h"

void SolarEngineAnalytics::Start() {
    if (AppKey.empty()) Debug::LogWarning("SolarEngine app key is not set (data/analytics.json); impressions are not attributed");
    ImpressionService::PreInitialize(AppKey);
    ImpressionService::Initialize(
        AppKey, ImpressionServiceSettings{},
        [](int code) { Debug::Log("SEUnity:initSuccessCallback  code : " + std::to_string(code)); },
        [](int code, const std::string& data) {
            // Code 0 comes with data worth logging; for other codes only the number is logged.
            if (code == 0) Debug::Log("SEUnity: attSuccessCallback : " + data);
            else Debug::Log("SEUnity: errorCode : " + std::to_string(code));
        });
}

void SolarEngineAnalytics::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("appKeySet", [this] { return !AppKey.empty(); });
    t.Copied(AppKey);
}
