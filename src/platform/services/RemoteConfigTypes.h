#pragma once
// The remote-configuration service's vocabulary.
#include <chrono>
#include <string>
#include <variant>

// Result of the platform dependency check: available, or why not.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
// Accepts the names above and the short forms "available", "disabled", "invalid",
// "missing", "permission", "updateRequired", "updating", "other".
bool ParseDependencyStatus(const std::string& text, DependencyStatus& out);

enum class LastFetchStatus { Success = 0, Failure, Pending };
enum class FetchFailureReason { Invalid = 0, Throttled, Error };
// Where a value read from the service came from: nothing known (static), an
// in-app default, or the last activated fetch.
enum class ValueSource { StaticValue = 0, DefaultValue, RemoteValue };

const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);
const char* ValueSourceName(ValueSource source);

// How a fetch task ended, as its completion sees it.
enum class TaskOutcome { Completed = 0, Faulted, Cancelled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Wall-clock times derived from the service clock; the epoch before the first fetch.
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
};

// An in-app default: text, number or bool.
using ConfigDefault = std::variant<std::string, double, bool>;
