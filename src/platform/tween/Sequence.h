#pragma once
// A timeline of tweens, pauses and callbacks that plays as one. Build it right
// after creating it: it is laid out when it starts and no longer changes.
#include <functional>

#include "platform/tween/Tween.h"

class SequenceHandle : public TweenControl<SequenceHandle> {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenId id) : TweenControl(id) {}

    // Adds the tween (its delay included) after everything added so far. The tween
    // must not have started and must not be in another sequence.
    SequenceHandle& Append(TweenHandle tween);
    // Starts the tween together with the last thing added.
    SequenceHandle& Join(TweenHandle tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
};
