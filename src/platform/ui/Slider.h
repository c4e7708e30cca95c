#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider.
// fillRect (stretched from the start to the value) and handleRect (placed at the value)
// are children laid out by the slider; the value follows the pointer across the handle's
// parent (or the fill's parent, or the slider itself). onValueChanged runs whenever the
// value changes, also when a script sets it or the range moves under it.
#include "platform/core/EventList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    TT_COMPONENT(Slider)
    void ListFields(FieldTable& t) override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventList<float> onValueChanged;

    float value() const { return Clamped(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void FollowPointer(const PointerEventData& data);
    void UpdateVisuals();
    float value_ = 0;
    float shown_ = 0;  // the value the visuals and listeners last saw
};
