#pragma once
// Hides its object a while after every showing (pop-up notices, short-lived effects).
#include "platform/core/Component.h"

class AutoHide : public Behaviour {
    TT_COMPONENT(AutoHide)
    void ListFields(FieldTable& t) override;

    float delayAmount = 2;

    void OnEnable() override;
    void OnDisable() override { CancelInvoke("Hide"); }
};
