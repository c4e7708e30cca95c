#pragma once
// analytics.jsonl in the persistent-data folder, shared by the three simulated
// analytics services: one line per event, {"time", "t", "service", "event",
// "parameters"}. Lines are buffered and flushed at least once a second (of
// game time or wall time, whichever comes first) and at quit, so a crash
// loses at most the last second.
#include <nlohmann/json.hpp>
#include <string>

class AnalyticsLog {
  public:
    static void Write(const std::string& service, const std::string& event,
                      nlohmann::ordered_json parameters);
    static void Flush();

  private:
    friend class ServiceHub;
    static void Tick();
    static void Reset();
};
