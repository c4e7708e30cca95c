#include "boot/PlaytimeTracker.h"

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/services/FunnelService.h"

namespace {
void SendOnce(bool& sent, float playTime, float at, const char* eventId) {
    if (sent || playTime < at) return;
    sent = true;
    FunnelService::AddDesignEvent(eventId);
}
}  // namespace

void PlaytimeTracker::Update() {
    playTime += Time::deltaTime;
    SendOnce(sent3Min, playTime, 180, "time_played:3min");
    SendOnce(sent6Min, playTime, 360, "time_played:6min");
    SendOnce(sent10Min, playTime, 600, "time_played:10min");
}

void PlaytimeTracker::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["playTime"] = playTime;
    out["sent3Min"] = sent3Min;
}
