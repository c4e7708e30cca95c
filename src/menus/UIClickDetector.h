#pragma once
// Plays one of the three menu clicks when its object is clicked: 0 the interface click, 1 back, 2 next.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"

class UIClickDetector : public Behaviour, public IPointerClickHandler {
    TT_COMPONENT(UIClickDetector)
    void ListFields(FieldTable& t) override;
    bool playClickSound = true;
    int clickType = 0;
    Ref<Image> image;

    void Awake() override;
    void OnPointerClick(PointerEventData&) override;
    // After every click, for screens that want to react as well.
    virtual void OnClick() {}
};
