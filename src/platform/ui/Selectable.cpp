/*
 * Reduces pointer and selection events to a few flags, derives one state from them on demand, and
 * tints the target graphic to match. The event handlers only record what happened; Update compares
 * the colour of the present state with the one being faded to and starts a new fade when they
 * differ, so a change to interactable or colors is picked up without a notification. OnEnable
 * jumps straight to the right tint, and OnDisable forgets the flags.
 */
#include "platform/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

void Selectable::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t.Show([this](Fields& out) {
        static constexpr const char* kStates[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
        out["interactable"] = IsInteractable();
        out["state"] = kStates[static_cast<int>(currentSelectionState())];
    });
    t.Copied(interactable);
    t.Copied(colors);
    t.Copied(targetGraphic);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the precedence. A press dragged off the widget keeps pointerDown_ but
// stops showing Pressed, and shows it again if the pointer returns before release.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && isPointerInside()) return SelectionState::Pressed;
    if (isPointerInside()) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::StateColor() const {
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SnapTint() {
    // Setting both ends and the finished fraction together keeps the next Update from starting a
    // fade.
    fadeFrom_ = fadeTo_ = StateColor();
    fadeT_ = 1;
    if (Graphic* g = targetGraphic.Get()) g->transitionTint = fadeTo_;
}

void Selectable::OnEnable() {
    SnapTint();
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not come back highlighted, pressed or selected when enabled
    // again.
    pointerInside_ = 0;
    pointerDown_ = false;
    selected_ = false;
    if (Graphic* g = targetGraphic.Get()) g->transitionTint = Color::white();
}

void Selectable::Update() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    const Color want = StateColor();
    if (!(want == fadeTo_)) {
        // Starts from the tint now on the graphic, not the old target, so interrupting a fade does
        // not make the colour jump.
        fadeFrom_ = g->transitionTint;
        fadeTo_ = want;
        fadeT_ = 0;
    }
    if (fadeT_ >= 1) {
        g->transitionTint = fadeTo_;
        return;
    }
    // With a fade of 0.1 s, a frame of 0.02 s adds 0.2. A duration of zero or less finishes at
    // once, without dividing by it.
    fadeT_ = colors.fadeDuration > 0 ? fadeT_ + Time::unscaledDeltaTime / colors.fadeDuration : 1;
    g->transitionTint = Color::Lerp(fadeFrom_, fadeTo_, fadeT_);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++pointerInside_;
}
void Selectable::OnPointerExit(PointerEventData&) {
    // An exit can arrive after OnDisable has zeroed the count, which must not go negative.
    if (pointerInside_ > 0) --pointerInside_;
}
void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& data) {
    // Release is accepted even when not interactable, so a widget switched off during a press does
    // not stay down.
    if (data.button == PointerButton::Left) pointerDown_ = false;
}
void Selectable::OnSelect() {
    selected_ = true;
}
void Selectable::OnDeselect() {
    selected_ = false;
}
