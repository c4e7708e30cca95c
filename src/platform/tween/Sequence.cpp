/*
 * Forwards the building calls to the shared TweenPool under the sequence's id and returns the
 * handle for chaining; Append and Join differ only in the flag that later decides the tween's
 * start.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenPool.h"

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    TweenPool::Get().AddTween(id_, tween.Id(), false);
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    TweenPool::Get().AddTween(id_, tween.Id(), true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    TweenPool::Get().AddInterval(id_, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    TweenPool::Get().AddCallback(id_, std::move(callback));
    return *this;
}
