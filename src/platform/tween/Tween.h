#pragma once
// Tweens: values driven from where they are to an end value over time, with
// easing. Handles are weak: once a tween has completed or was killed, its handle
// reads inactive and every call on it does nothing.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Object.h"

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack
};

// Eased progress for t in [0, 1] (clamped); exactly 0 at 0 and 1 at 1. The Back
// kinds overshoot in between.
float Evaluate(Ease ease, float t);

// Which slot of the tween pool a handle names; a slot's generation changes when it is reused.
struct TweenId {
    static constexpr uint32_t kNone = UINT32_MAX;
    uint32_t index = kNone;
    uint32_t generation = 0;
};

namespace tween_detail {
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
void SetDelay(TweenId id, float seconds);
void SetUnscaled(TweenId id, bool unscaled);
void SetTarget(TweenId id, Ref<Object> target);
void SetOnUpdate(TweenId id, std::function<void()> callback);
void SetOnComplete(TweenId id, std::function<void()> callback);
void SetPaused(TweenId id, bool paused);
void Kill(TweenId id, bool complete);
}  // namespace tween_detail

// What tweens and sequences have in common; the setters chain.
template <class Self>
class TweenControl {
  public:
    // Seconds to wait before starting; the start value is read when the wait is over.
    Self& SetDelay(float seconds) { return Do(tween_detail::SetDelay, seconds); }
    // true: run on unscaled time, so it keeps going while the game is paused. Ignored
    // for a tween inside a sequence, where the sequence's setting holds.
    Self& SetUpdate(bool unscaled) { return Do(tween_detail::SetUnscaled, unscaled); }
    // Once the target is destroyed the tween is killed silently, without callbacks.
    Self& SetTarget(Ref<Object> target) { return Do(tween_detail::SetTarget, std::move(target)); }
    // Called after every step that changed the value, including the last one.
    Self& OnUpdate(std::function<void()> callback) {
        return Do(tween_detail::SetOnUpdate, std::move(callback));
    }
    Self& OnComplete(std::function<void()> callback) {
        return Do(tween_detail::SetOnComplete, std::move(callback));
    }
    Self& Pause() { return Do(tween_detail::SetPaused, true); }
    Self& Play() { return Do(tween_detail::SetPaused, false); }

    // complete = true: jump to the end first (end value set, callbacks run); otherwise just stop.
    void Kill(bool complete = false) { tween_detail::Kill(id_, complete); }
    bool IsActive() const { return tween_detail::IsActive(id_); }
    // Active and not paused.
    bool IsPlaying() const { return tween_detail::IsPlaying(id_); }

    TweenId Id() const { return id_; }

  protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : id_(id) {}

    template <class Fn, class Arg>
    Self& Do(Fn fn, Arg&& arg) {
        fn(id_, std::forward<Arg>(arg));
        return static_cast<Self&>(*this);
    }

    TweenId id_;
};

class TweenHandle : public TweenControl<TweenHandle> {
  public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenControl(id) {}

    TweenHandle& SetEase(Ease ease);
    // Restarts from the start value `loops` times in all; -1 repeats until killed.
    TweenHandle& SetLoops(int loops);
};
