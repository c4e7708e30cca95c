#include "menus/ButtonAnimation.h"

#include "platform/core/FieldTable.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiTweens.h"

void ButtonAnimation::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(originalScale);
    t.Copied(hoverScale);
    t.Copied(clickScale);
    t.Copied(duration);
}

void ButtonAnimation::Start() { originalScale = transform()->localScale(); }

void ButtonAnimation::OnPointerEnter(PointerEventData&) { ScaleTo(originalScale * hoverScale, duration, Ease::OutBack); }
void ButtonAnimation::OnPointerExit(PointerEventData&) { ScaleTo(originalScale, duration, Ease::OutBack); }
void ButtonAnimation::OnPointerDown(PointerEventData&) { ScaleTo(originalScale * clickScale, 0.1f, Ease::InBack); }
void ButtonAnimation::OnPointerUp(PointerEventData&) { ScaleTo(originalScale * hoverScale, 0.15f, Ease::OutBack); }

void ButtonAnimation::ScaleTo(Vector3 scale, float seconds, Ease ease) {
    // The newest pointer event wins; an older scale must not finish on top of it.
    tween_.Kill();
    // Menus scale their buttons while the game is paused too.
    tween_ = DOScale(transform(), scale, seconds).SetEase(ease).SetUpdate(true);
}
