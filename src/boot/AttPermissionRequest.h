#pragma once
// The tracking-permission request with its time-out. Nothing starts the wait on
// its own; a scene may run WaitForATTTimeout.
#include <atomic>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EventList.h"

class AttPermissionRequest : public Behaviour {
    TT_COMPONENT(AttPermissionRequest)
    void ListFields(FieldTable& t) override;
    static constexpr float TIMEOUT_LIMIT = 3.0f;

    static inline Notification<> OnAttUpdated;
    static inline Notification<> OnAttFailed;
    static inline bool AuthorizationDenied = false;

    EventList<> onAttUpdated;
    bool _hasCompleted = false;

    Routine WaitForATTTimeout();
    void CompleteATT();
};
