#pragma once
// A designer's trigger: scene events (enable, disable, something tagged entering or leaving)
// turned into bound calls.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

class EventTriggererr : public Behaviour {
    TT_COMPONENT(EventTriggererr)
    void ListFields(FieldTable& t) override;

    EventList<> onEnableEvent, onDisableEvent, onTriggerEnterEvent, onTriggerExitEvent;
    std::string tagToCompare = "Player";
    bool compareRootTag = false;

    void OnEnable() override { onEnableEvent.Invoke(); }
    void OnDisable() override { onDisableEvent.Invoke(); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Matches(Collider& other) const;
};
