/*
 * Keeps one process-wide status in memory and converts statuses to and from text. Status returns
 * whatever SetStatus stored last; no prompt is shown here.
 */
#include "platform/services/TrackingPermission.h"

#include <array>
#include <utility>

namespace {
TrackingAuthorizationStatus g_status = TrackingAuthorizationStatus::NotDetermined;

// Entry i must hold the status whose number is i, because the name lookup indexes by it.
// kShortNames needs the same order.
constexpr std::array<std::pair<TrackingAuthorizationStatus, const char*>, 4> kNames = {{
    {TrackingAuthorizationStatus::NotDetermined, "NotDetermined"},
    {TrackingAuthorizationStatus::Restricted, "Restricted"},
    {TrackingAuthorizationStatus::Denied, "Denied"},
    {TrackingAuthorizationStatus::Authorized, "Authorized"},
}};
constexpr std::array<const char*, 4> kShortNames = {"notDetermined", "restricted", "denied", "authorized"};
}  // namespace

const char* TrackingAuthorizationStatusName(TrackingAuthorizationStatus status) {
    return kNames[static_cast<size_t>(status)].second;
}

// Matching is exact, including case: "Denied" and "denied" pass, "DENIED" fails and leaves `out`
// untouched.
bool ParseTrackingAuthorizationStatus(const std::string& text, TrackingAuthorizationStatus& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i].second || text == kShortNames[i]) {
            out = kNames[i].first;
            return true;
        }
    }
    return false;
}

TrackingAuthorizationStatus TrackingPermission::Status() {
    return g_status;
}

void TrackingPermission::SetStatus(TrackingAuthorizationStatus status) {
    g_status = status;
}
