/*
 * Adds up scaled frame time and sends an analytics event as each mark is passed, with one flag per
 * mark to stop repeats.
 */
#include "boot/PlaytimeTracker.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/services/FunnelService.h"

namespace {
void SendOnce(bool& sent, float playTime, float at, const char* eventId) {
    // The first frame at or past the mark sends: 179.9 waits, 180.1 reports the 180-second mark.
    if (sent || playTime < at) return;
    sent = true;
    FunnelService::AddDesignEvent(eventId);
}
}  // namespace

// Marks are tested independently, so a total that starts beyond several of them sends each unsent
// one in the same frame.
void PlaytimeTracker::Update() {
    playTime += Time::deltaTime;
    SendOnce(sent3Min, playTime, 180, "time_played:3min");
    SendOnce(sent6Min, playTime, 360, "time_played:6min");
    SendOnce(sent10Min, playTime, 600, "time_played:10min");
}

void PlaytimeTracker::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("playTime", playTime);
    t("sent3Min", sent3Min);
    t.Copied(sent6Min);
    t.Copied(sent10Min);
}
