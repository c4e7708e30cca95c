/*
 * Each shortcut pairs a getter and a setter for one property and hands them to TweenOn, which
 * starts the tween and binds it to its object. The caller gets the handle back for further
 * settings. No start value is passed in; the tween has the getter to read it from the object.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// A null object gives an inactive handle, so chained calls on it do nothing.
template <class T, class Getter, class Setter, class V>
TweenHandle TweenOn(T* target, Getter get, Setter set, V end, float duration) {
    if (!target) return {};
    // Both lambdas hold a plain pointer to the object, so the SetTarget call below is what keeps
    // the tween from outliving it. V comes from the end value, so that value's type must suit the
    // setter.
    TweenHandle h = Tweens::To([target, get] { return get(*target); },
                               [target, set](V v) { set(*target, v); }, end, duration);
    h.SetTarget(Ref<Object>(target));
    return h;
}
}  // namespace

// Writes only the alpha channel and leaves red, green and blue as they are at that moment. DOColor
// writes all four channels, so running both on one graphic makes them compete for alpha.
TweenHandle DOFade(Graphic* g, float endAlpha, float duration) {
    return TweenOn(
        g, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; }, endAlpha,
        duration);
}

TweenHandle DOFade(CanvasGroup* cg, float endAlpha, float duration) {
    return TweenOn(
        cg, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; }, endAlpha,
        duration);
}

TweenHandle DOColor(Graphic* g, Color endColor, float duration) {
    return TweenOn(
        g, [](Graphic& x) { return x.color; }, [](Graphic& x, Color c) { x.color = c; }, endColor, duration);
}

TweenHandle DOFillAmount(Image* img, float endAmount, float duration) {
    return TweenOn(
        img, [](Image& x) { return x.fillAmount(); }, [](Image& x, float a) { x.SetFillAmount(a); },
        endAmount, duration);
}

TweenHandle DOScale(Transform* t, Vector3 endScale, float duration) {
    return TweenOn(
        t, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vector3 s) { x.SetLocalScale(s); },
        endScale, duration);
}

TweenHandle DOScale(Transform* t, float endScale, float duration) {
    return DOScale(t, Vector3(endScale, endScale, endScale), duration);
}

TweenHandle DOLocalMove(Transform* t, Vector3 endPosition, float duration) {
    return TweenOn(
        t, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, Vector3 p) { x.SetLocalPosition(p); }, endPosition, duration);
}

// Only the anchored position field is written here; the object is laid out again when
// UiScene::Refresh next walks it.
TweenHandle DOAnchorPos(RectTransform* rt, Vector2 endPosition, float duration) {
    return TweenOn(
        rt, [](RectTransform& x) { return x.anchoredPosition; },
        [](RectTransform& x, Vector2 p) { x.anchoredPosition = p; }, endPosition, duration);
}
