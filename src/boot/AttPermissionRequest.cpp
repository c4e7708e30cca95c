/*
 * Ends the permission wait once, by time-out or by an outside call to CompleteATT, and tells both
 * the static and the per-object listeners.
 */
#include "boot/AttPermissionRequest.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"

Routine AttPermissionRequest::WaitForATTTimeout() {
    float waited = 0;
    while (!_hasCompleted) {
        co_await NextFrame{};
        // Unscaled time lets the limit run out even while the game is paused.
        waited += Time::unscaledDeltaTime;
        if (waited >= TIMEOUT_LIMIT) {
            CompleteATT();
            break;
        }
    }
}

void AttPermissionRequest::CompleteATT() {
    if (_hasCompleted) return;
    _hasCompleted = true;
    if (OnAttUpdated.HasListeners()) OnAttUpdated.Raise();
    onAttUpdated.Invoke();
}

void AttPermissionRequest::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("_hasCompleted", _hasCompleted);
    t.Copied(onAttUpdated);
}
