#pragma once
// ads.jsonl in the persistent-data folder: one line per impression, revenue,
// reward and close, written at once so nothing is lost if the game dies.
#include <nlohmann/json.hpp>

#include "platform/services/AdSimTypes.h"

class AdLedger {
  public:
    // {"time", "t", "event", "network", "format", "adUnitId", "creativeId", ...extra}
    static void Record(const char* event, const AdCreative& creative,
                       const nlohmann::ordered_json& extra = {});
};
