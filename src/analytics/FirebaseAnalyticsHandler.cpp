/*
 * Forwards the game's named events to EventLoggerService, with no parameters, one, a map of them,
 * or one beside a group. InitializeFirebase_Analytics sets up collection, a user property and the
 * session timeout, then raises isInitialized. Each logging method tests that flag, so an event
 * logged earlier is dropped, not queued.
 */
#include "analytics/FirebaseAnalyticsHandler.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/services/EventLoggerService.h"
#include "remote/FirebaseRemoteConfigHandler.h"

namespace {
// In seconds: 30 * 60 = 1800.
constexpr double kSessionTimeoutSeconds = 30 * 60;
}

void FirebaseAnalyticsHandler::Awake() {
    // The first copy to wake keeps the role. A later one destroys its whole game object, not just
    // this component, and returns before it can replace Instance.
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<FirebaseAnalyticsHandler>(this);
}

void FirebaseAnalyticsHandler::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("isInitialized", isInitialized);
}

void FirebaseAnalyticsHandler::InitializeFirebase_Analytics() {
    FirebaseRemoteConfigHandler::PrintStatus("Enabling data collection.");
    EventLoggerService::SetAnalyticsCollectionEnabled(true);
    FirebaseRemoteConfigHandler::PrintStatus("Set user properties.");
    EventLoggerService::SetUserProperty("sign_up_method", "Google");
    EventLoggerService::SetSessionTimeoutDuration(kSessionTimeoutSeconds);
    // Set last, so no event passes before collection and the session timeout are configured.
    isInitialized = true;
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& name) {
    if (isInitialized) EventLoggerService::LogEvent(name);
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& name, const std::string& parameterName,
                                                const std::string& parameterValue) {
    if (isInitialized) EventLoggerService::LogEvent(name, AnalyticsParameter(parameterName, parameterValue));
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& name,
                                                const std::map<std::string, std::string>& parameters) {
    if (!isInitialized) return;
    std::vector<AnalyticsParameter> list;
    // A std::map iterates in key order, so the list is sorted by parameter name, not by the order
    // of insertion.
    for (const auto& [key, value] : parameters) list.emplace_back(key, value);
    EventLoggerService::LogEvent(name, list);
}

void FirebaseAnalyticsHandler::LogFirebaseEvent_Group(const std::string& name, const std::string& group,
                                                      const std::string& parameterName,
                                                      const std::string& parameterValue) {
    if (!isInitialized) return;
    EventLoggerService::LogEvent(name, {AnalyticsParameter("group", group),
                                        AnalyticsParameter(parameterName, parameterValue)});
}
