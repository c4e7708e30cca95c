#pragma once
// The simulated event-logger analytics service: named events with parameters
// (kept in the order given), a collection switch (on unless services.json says
// otherwise; events logged while it is off are dropped), user properties and
// the session time-out. Everything it is told goes to analytics.jsonl under
// service "EventLogger".
#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

class EventLoggerService {
  public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const AnalyticsParameter& parameter);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetSessionTimeoutDuration(double seconds);
    static double SessionTimeoutSeconds();

  private:
    friend class ServiceHub;
    static void Reset();
};
