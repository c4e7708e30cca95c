#pragma once
// Tween shortcuts for UI objects and transforms. Each tween names its object as its
// target, so it dies quietly with it. Ease and update mode are set on the returned handle.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

TweenHandle DOFade(Graphic* graphic, float endAlpha, float duration);
TweenHandle DOFade(CanvasGroup* group, float endAlpha, float duration);
TweenHandle DOColor(Graphic* graphic, Color endColor, float duration);
TweenHandle DOFillAmount(Image* image, float endAmount, float duration);
TweenHandle DOScale(Transform* transform, Vector3 endScale, float duration);
TweenHandle DOScale(Transform* transform, float endScale, float duration);
TweenHandle DOLocalMove(Transform* transform, Vector3 endPosition, float duration);
TweenHandle DOAnchorPos(RectTransform* rect, Vector2 endPosition, float duration);
