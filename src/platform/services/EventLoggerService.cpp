/*
 * Turns named events, user properties and settings into records handed to AnalyticsLog. The short
 * LogEvent overloads wrap their arguments in a list and call the list overload, the one place
 * where events are checked and dropped. The collection switch is an optional value over the
 * configured default, and it gates events only: properties and setting changes are recorded even
 * while it is off.
 */
#include "platform/services/EventLoggerService.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/ServiceHub.h"

namespace {
constexpr const char* kService = "EventLogger";
std::optional<bool> g_collection;  // unset: the services.json default
double g_sessionTimeout = 1800.0;

// Reads the configuration on each call, so a changed default takes effect until the switch is set
// explicitly. An explicit false also overrides a default of true.
bool Collecting() {
    return g_collection.value_or(ServiceHub::Config().analytics.collectionEnabled);
}
}  // namespace

void EventLoggerService::SetAnalyticsCollectionEnabled(bool enabled) {
    g_collection = enabled;
    AnalyticsLog::Write(kService, "collection_enabled", {{"enabled", enabled}});
}

bool EventLoggerService::IsCollectionEnabled() {
    return Collecting();
}

void EventLoggerService::LogEvent(const std::string& name) {
    LogEvent(name, std::vector<AnalyticsParameter>{});
}

void EventLoggerService::LogEvent(const std::string& name, const AnalyticsParameter& parameter) {
    LogEvent(name, std::vector<AnalyticsParameter>{parameter});
}

void EventLoggerService::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    if (name.empty()) {
        Debug::LogWarning("EventLogger: an event without a name was dropped");
        return;
    }
    if (!Collecting()) {
        Debug::LogVerbose("EventLogger: collection is off; dropped " + name);
        return;
    }
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Assigning by name means a repeated parameter keeps its first position but takes the last
    // value: a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& parameter : parameters) p[parameter.name] = parameter.ValueJson();
    AnalyticsLog::Write(kService, name, std::move(p));
}

void EventLoggerService::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsLog::Write(kService, "user_property", {{"name", name}, {"value", value}});
}

void EventLoggerService::SetSessionTimeoutDuration(double seconds) {
    g_sessionTimeout = seconds;
    AnalyticsLog::Write(kService, "session_timeout", {{"seconds", seconds}});
}

double EventLoggerService::SessionTimeoutSeconds() {
    return g_sessionTimeout;
}

void EventLoggerService::Reset() {
    // Goes back to unset rather than to false, so the configured default applies again.
    g_collection.reset();
    g_sessionTimeout = 1800.0;
}
