#pragma once
// The operating system's tracking-permission prompt. The desktop has none, so
// the status stays "not determined" unless services.json or a test sets it.
#include <string>

enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

const char* TrackingAuthorizationStatusName(TrackingAuthorizationStatus status);
// "notDetermined", "restricted", "denied", "authorized" (or the names above).
bool ParseTrackingAuthorizationStatus(const std::string& text, TrackingAuthorizationStatus& out);

class TrackingPermission {
  public:
    static TrackingAuthorizationStatus Status();
    static void SetStatus(TrackingAuthorizationStatus status);
};
