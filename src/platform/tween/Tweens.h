#pragma once
// The tween library's entry points. The frame loop calls Update once per frame;
// everything here runs on the main thread.
#include <functional>
#include <type_traits>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class Tweens {
  public:
    // Tweens whatever `setter` writes from the value `getter` reads when the tween
    // starts to `end` over `duration` seconds, ease OutQuad unless set. The getter's
    // type picks the kind: float, int (rounded to the nearest each step), Vector2,
    // Vector3 or Color. The last step writes `end` exactly.
    template <class Getter, class Setter>
    static TweenHandle To(Getter&& getter, Setter&& setter,
                          std::type_identity_t<std::remove_cvref_t<std::invoke_result_t<Getter&>>> end,
                          float duration) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's type");
        return Make(std::function<T()>(std::forward<Getter>(getter)),
                    std::function<void(T)>(std::forward<Setter>(setter)), end, duration);
    }

    // Calls `callback` after `seconds` (scaled time unless ignoreTimeScale).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   bool ignoreTimeScale = false);
    static SequenceHandle Sequence();

    // Kills every tween and sequence whose target is `target`.
    static void Kill(const Ref<Object>& target, bool complete = false);
    // Stops everything without callbacks (scene changes, tests).
    static void KillAll();
    // Tweens and sequences still running, those inside sequences included.
    static int ActiveCount();

    // Advances every tween by the time its update mode follows. Tweens created
    // during this call start on the next one.
    static void Update(float scaledDeltaTime, float unscaledDeltaTime);

  private:
    static TweenHandle Make(std::function<float()> getter, std::function<void(float)> setter, float end,
                            float duration);
    static TweenHandle Make(std::function<int()> getter, std::function<void(int)> setter, int end,
                            float duration);
    static TweenHandle Make(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                            float duration);
    static TweenHandle Make(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                            float duration);
    static TweenHandle Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                            float duration);
};
