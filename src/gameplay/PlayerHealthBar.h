#pragma once
// The walking player's health on screen: follows whichever character the spawner made
// active, and flashes red for a moment on each hit.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

class PlayerHealthBar : public Behaviour {
    TT_COMPONENT(PlayerHealthBar)
    void ListFields(FieldTable& t) override;
    Ref<Image> fill;
    Ref<Image> hitFlash;  // optional full-screen tint
    float flashSeconds = 0.25f;

    void Update() override;

private:
    int lastHealth_ = -1;
    float flashLeft_ = 0;
};
