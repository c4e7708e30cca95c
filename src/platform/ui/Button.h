#pragma once
// A press-and-release button: onClick runs when an interactable button is clicked.
// A copy (Instantiate) keeps the listeners, like any event list field.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable, public IPointerClickHandler {
    TT_COMPONENT(Button)
    void ListFields(FieldTable& t) override;

    EventList<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};
