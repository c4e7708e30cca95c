/*
 * Wraps typed getter and setter pairs into the untyped channels that TweenPool steps, and forwards
 * the library's other calls to that pool. Each Make overload fixes the value type and hands over
 * to MakeTween, which packs the pair, the end value and room for a start value into one closure.
 * The pool drives that closure with Begin, Apply and End and never sees the value type.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/TweenPool.h"

namespace {
// The float and int versions must stay above MakeTween: built-in types get no argument-dependent
// lookup, so the template finds only what is declared before it.
float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
// Works in double, which holds any int exactly, so b - a cannot overflow. Halves round away from
// zero: 0 to 10 at 0.25 gives 2.5 and writes 3.
int Interpolate(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * static_cast<double>(t)));
}
Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Interpolate(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

template <class T>
TweenHandle MakeTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // Checked up front because calling an empty std::function throws, which would only surface
    // once the tween is stepped.
    if (!getter || !setter) {
        Debug::LogError("Tweens::To needs both a getter and a setter; no tween was made");
        return {};
    }
    // Unclamped on purpose: the Back eases overshoot the end value and come back.
    TweenChannel channel = [getter = std::move(getter), setter = std::move(setter), start = T{}, end](
                               ChannelStep step, float eased) mutable {
        switch (step) {
            case ChannelStep::Begin:
                // Read at Begin, not at creation; the closure is mutable so it can keep the value
                // for the Apply steps.
                start = getter();
                break;
            case ChannelStep::Apply:
                setter(Interpolate(start, end, eased));
                break;
            case ChannelStep::End:
                // Bypasses Interpolate, so rounding error or the ease cannot leave the value off
                // the end.
                setter(end);
                break;
        }
    };
    return TweenHandle(TweenPool::Get().CreateTween(std::move(channel), duration));
}
}  // namespace

TweenHandle Tweens::Make(std::function<float()> getter, std::function<void(float)> setter, float end,
                         float duration) {
    return MakeTween(std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::Make(std::function<int()> getter, std::function<void(int)> setter, int end,
                         float duration) {
    return MakeTween(std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::Make(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                         float duration) {
    return MakeTween(std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::Make(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                         float duration) {
    return MakeTween(std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                         float duration) {
    return MakeTween(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // With no channel the record only keeps time, and the completion callback is the whole effect.
    TweenHandle call(TweenPool::Get().CreateTween(nullptr, seconds));
    return call.SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

SequenceHandle Tweens::Sequence() {
    return SequenceHandle(TweenPool::Get().CreateSequence());
}

void Tweens::Kill(const Ref<Object>& target, bool complete) {
    TweenPool::Get().KillTarget(target, complete);
}
void Tweens::KillAll() {
    TweenPool::Get().KillAll();
}
int Tweens::ActiveCount() {
    return TweenPool::Get().ActiveCount();
}

void Tweens::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    TweenPool::Get().Update(scaledDeltaTime, unscaledDeltaTime);
}
