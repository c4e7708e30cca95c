/*
 * Converts the service's enums to display names and reads a dependency status back from text. The
 * status conversions share one table, used by index in one direction and by search in the other;
 * the remaining enums use switches.
 */
#include "platform/services/RemoteConfigTypes.h"

#include <array>
#include <utility>

namespace {
struct StatusName {
    DependencyStatus status;
    const char* name;
    const char* shortName;
};
// The row order must match the numeric values of DependencyStatus, counted from zero, because
// DependencyStatusName uses the value as an index. A new status needs its row at the matching
// position and a larger array size.
constexpr std::array<StatusName, 8> kStatuses = {{
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled", "disabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid", "invalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing", "missing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission", "permission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired", "updateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating", "updating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther", "other"},
}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    return kStatuses[static_cast<size_t>(status)].name;
}

// Accepts the full or the short name, compared exactly: "updating" and "UnavailableUpdating"
// match, "Updating" does not. On failure the output keeps its previous value, so a caller can
// preset a default.
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out) {
    for (const auto& s : kStatuses) {
        if (text == s.name || text == s.shortName) {
            out = s.status;
            return true;
        }
    }
    return false;
}

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value that matches no case, such as one cast from an integer.
    return "Success";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Invalid";
}

const char* ValueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue:
            return "StaticValue";
        case ValueSource::DefaultValue:
            return "DefaultValue";
        case ValueSource::RemoteValue:
            return "RemoteValue";
    }
    return "StaticValue";
}
