/*
 * Turns one advert event into a JSON line, stamped with the service clock, and appends it to a
 * file object shared by every call.
 */
#include "platform/services/AdLedger.h"

#include "platform/services/JsonLinesFile.h"
#include "platform/services/ServiceHub.h"

void AdLedger::Record(const char* event, const AdCreative& creative, const nlohmann::ordered_json& extra) {
    static JsonLinesFile file("ads.jsonl");
    const double now = ServiceHub::Now();
    nlohmann::ordered_json line = {
        {"time", ServiceHub::TimeText(now)},
        {"t", now},
        {"event", event},
        {"network", AdSimNetworkName(creative.network)},
        {"format", AdSimFormatKey(creative.format)},
        {"adUnitId", creative.adUnitId},
        {"creativeId", creative.creativeId},
    };
    // Merged last, so an extra key equal to a standard one replaces its value.
    if (extra.is_object())
        for (const auto& [key, value] : extra.items()) line[key] = value;
    file.Append(line);
    file.Flush();
}
