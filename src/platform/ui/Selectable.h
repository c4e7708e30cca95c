#pragma once
// The base of the widgets a player presses (buttons, toggles, sliders, text fields):
// interactable or not, and a colour per state that tints the target graphic, fading
// over colors.fadeDuration (real time, so paused menus still respond).
//
// Pressed shows while the pointer that pressed is down and over it; Highlighted while a
// pointer is over it; Disabled when not interactable (its own flag, its canvas groups,
// or the component being off). The selected state looks normal unless selectedColor is
// set, so a button does not stay lit on touch screens after a tap.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvents.h"

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor = Color::white();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    TT_COMPONENT(Selectable)
    void ListFields(FieldTable& t) override;
    Selectable() = default;

    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the graphic on the same object when left empty

    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_ > 0; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    // Jumps the tint to the current state (no fade).
    void SnapTint();

  private:
    Color StateColor() const;
    int pointerInside_ = 0;  // pointers over it (mouse and fingers)
    bool pointerDown_ = false;
    bool selected_ = false;
    Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
    float fadeT_ = 1;
};
