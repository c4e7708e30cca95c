/*
 * Computes the easing curves and passes handle calls on to the shared TweenPool. The tween_detail
 * functions stand between the TweenControl template and the pool, so Tween.h needs no include of
 * TweenPool.h. The pool looks the id up on each call, which is why a stale handle has no effect.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/TweenPool.h"

namespace {
// The usual overshoot of the Back eases (about 10%).
constexpr float kBack = 1.70158f;
// Larger because InOutBack halves the height of each curve; with this factor its dip is still
// about 10%.
constexpr float kBackInOut = kBack * 1.525f;

float Cube(float x) {
    return x * x * x;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(1.0f - t);
        case Ease::InBack:
            // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            // Shifts the second half to run from -1 to 0; at v = -1 it gives 0.5, where the first
            // half ends.
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
        }
    }
    return t;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    TweenPool::Get().SetEase(id_, ease);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
    TweenPool::Get().SetLoops(id_, loops);
    return *this;
}

namespace tween_detail {
bool IsActive(TweenId id) {
    return TweenPool::Get().IsActive(id);
}
bool IsPlaying(TweenId id) {
    return TweenPool::Get().IsPlaying(id);
}
void SetDelay(TweenId id, float seconds) {
    TweenPool::Get().SetDelay(id, seconds);
}
void SetUnscaled(TweenId id, bool unscaled) {
    TweenPool::Get().SetUnscaled(id, unscaled);
}
void SetTarget(TweenId id, Ref<Object> target) {
    TweenPool::Get().SetTarget(id, std::move(target));
}
void SetOnUpdate(TweenId id, std::function<void()> callback) {
    TweenPool::Get().SetOnUpdate(id, std::move(callback));
}
void SetOnComplete(TweenId id, std::function<void()> callback) {
    TweenPool::Get().SetOnComplete(id, std::move(callback));
}
void SetPaused(TweenId id, bool paused) {
    TweenPool::Get().SetPaused(id, paused);
}
void Kill(TweenId id, bool complete) {
    TweenPool::Get().Kill(id, complete);
}
}  // namespace tween_detail
