/*
 * Each pointer event starts one tween towards a multiple of the resting scale, and ScaleTo ends
 * the previous tween first.
 */
#pragma once
// A springy scale on a button: it swells under the pointer, dips when pressed, springs back.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiEvents.h"

class ButtonAnimation : public Behaviour,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler {
    TT_COMPONENT(ButtonAnimation)
    void ListFields(FieldTable& t) override;
    ButtonAnimation() = default;

    // The resting scale, replaced in Start by the button's own; working from it keeps repeated
    // hovers from adding up.
    Vector3 originalScale{1, 1, 1};
    float hoverScale = 1.1f;
    float clickScale = 0.9f;
    // Seconds for entering and leaving; press and release use fixed times of 0.1 and 0.15.
    float duration = 0.2f;

    void Start() override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

private:
    void ScaleTo(Vector3 scale, float seconds, Ease ease);
    TweenHandle tween_;
};
