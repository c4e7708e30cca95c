#pragma once
// Calls its bound event a while after CallMethod (game time): a designer's delayed action.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

class CallAfterDelay : public Behaviour {
    TT_COMPONENT(CallAfterDelay)
    void ListFields(FieldTable& t) override;

    float delay = 1;
    EventList<> callMethodAfterDelay;

    void CallMethod();
};
