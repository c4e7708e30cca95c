/*
 * Runs the click listeners on a left-button click, provided the button is interactable at that
 * moment.
 */
#include "platform/ui/Button.h"

#include "platform/core/FieldTable.h"

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::ListFields(FieldTable& t) {
    Selectable::ListFields(t);
    t.Copied(onClick);
}
