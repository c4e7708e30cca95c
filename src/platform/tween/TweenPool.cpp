/*
 * Keeps tweens and sequences as records in reusable slots. Update walks order_, skips records that
 * a sequence owns, adds the time step to elapsed and hands the total to GoTo, which sets a tween's
 * value through its channel or plays a sequence's timeline up to that point. Channels and
 * callbacks may kill or create tweens, so the code checks Alive before going on, and a finished
 * record is only marked Dead. Recycle later clears it and gives the slot a new generation, which
 * makes old ids fail in Find.
 */
#include "platform/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace {
float NonNegative(float seconds) {
    return seconds > 0 ? seconds : 0.0f;
}  // also turns NaN into 0
}  // namespace

TweenPool& TweenPool::Get() {
    static TweenPool pool;
    return pool;
}

TweenId TweenPool::Allocate(Kind kind) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
        // Recycling then never allocates.
        free_.reserve(records_.size());
    }
    Record& r = records_[index];
    uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.state = State::Alive;
    r.kind = kind;
    // A record made by a callback during pass 7 gets 7 and waits for pass 8, so it does not
    // receive time that passed before it existed.
    r.born = updating_ ? updates_ : 0;
    order_.push_back(index);
    return {index, generation};
}

TweenId TweenPool::CreateTween(TweenChannel channel, float duration) {
    TweenId id = Allocate(Kind::Tween);
    Record& r = records_[id.index];
    r.channel = std::move(channel);
    r.duration = NonNegative(duration);
    return id;
}

TweenId TweenPool::CreateSequence() {
    return Allocate(Kind::Sequence);
}

// The setters rely on null for an empty handle (kNone is past the end), an id from an earlier use
// of the slot, and a record that is Dead but not recycled yet.
TweenPool::Record* TweenPool::Find(TweenId id) {
    if (id.index >= records_.size()) return nullptr;
    Record& r = records_[id.index];
    return (r.generation == id.generation && r.state == State::Alive) ? &r : nullptr;
}

const TweenPool::Record* TweenPool::Find(TweenId id) const {
    return const_cast<TweenPool*>(this)->Find(id);
}

bool TweenPool::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

bool TweenPool::IsPlaying(TweenId id) const {
    const Record* r = Find(id);
    return r && !r->paused;
}

void TweenPool::SetDelay(TweenId id, float seconds) {
    if (Record* r = Find(id)) r->delay = NonNegative(seconds);
}

void TweenPool::SetUnscaled(TweenId id, bool unscaled) {
    if (Record* r = Find(id)) r->unscaled = unscaled;
}

void TweenPool::SetTarget(TweenId id, Ref<Object> target) {
    if (Record* r = Find(id)) {
        // A handle that once named an object counts, so a target destroyed already is caught too.
        r->hasTarget = target.Life() != nullptr;
        r->target = std::move(target);
    }
}

void TweenPool::SetOnUpdate(TweenId id, std::function<void()> callback) {
    if (Record* r = Find(id)) r->onUpdate = std::move(callback);
}

void TweenPool::SetOnComplete(TweenId id, std::function<void()> callback) {
    if (Record* r = Find(id)) r->onComplete = std::move(callback);
}

void TweenPool::SetPaused(TweenId id, bool paused) {
    if (Record* r = Find(id)) r->paused = paused;
}

void TweenPool::SetEase(TweenId id, Ease ease) {
    if (Record* r = Find(id)) r->ease = ease;
}

void TweenPool::SetLoops(TweenId id, int loops) {
    if (Record* r = Find(id)) r->loops = loops < 0 ? -1 : std::max(loops, 1);
}

// Completing goes through GoTo with toEnd set, so even a tween still in its delay begins and ends
// within this call. The infinite time never becomes a position, because toEnd decides first.
// Without complete no callback runs.
void TweenPool::Kill(TweenId id, bool complete) {
    if (!Find(id)) return;
    Busy busy(*this);
    if (complete)
        GoTo(id.index, std::numeric_limits<double>::infinity(), true);
    else
        MarkDead(id.index);
}

TweenPool::Record* TweenPool::EditableSequence(TweenId id) {
    Record* r = Find(id);
    if (!r || r->kind != Kind::Sequence) return nullptr;
    // LayOut has fixed the item times by now, and PlayTimeline may be looping over the items while
    // a callback runs.
    if (r->started) {
        Debug::LogWarning(
            "Tween sequence: a sequence cannot change once it has started; the addition is ignored");
        return nullptr;
    }
    return r;
}

void TweenPool::AddTween(TweenId sequence, TweenId tween, bool join) {
    Record* seq = EditableSequence(sequence);
    if (!seq) return;
    Record* child = Find(tween);
    if (!child) return;  // completed or killed already: nothing to place
    // elapsed is tested as well because a tween waiting in its delay has used up time but is not
    // started.
    if (child->kind != Kind::Tween || child->parent != TweenId::kNone || child->started ||
        child->elapsed > 0) {
        Debug::LogWarning(
            "Tween sequence: only a tween that has not started and is in no other sequence can be added");
        return;
    }
    child->parent = sequence.index;
    Item item;
    item.type = Item::Type::Tween;
    item.join = join;
    item.tween = tween;
    seq->items.push_back(std::move(item));
}

void TweenPool::AddInterval(TweenId sequence, float seconds) {
    if (Record* seq = EditableSequence(sequence)) {
        Item item;
        item.type = Item::Type::Interval;
        item.interval = NonNegative(seconds);
        seq->items.push_back(std::move(item));
    }
}

void TweenPool::AddCallback(TweenId sequence, std::function<void()> callback) {
    if (Record* seq = EditableSequence(sequence)) {
        Item item;
        item.type = Item::Type::Callback;
        item.callback = std::move(callback);
        seq->items.push_back(std::move(item));
    }
}

void TweenPool::KillTarget(const Ref<Object>& target, bool complete) {
    if (!target) return;
    Busy busy(*this);
    // Goes by index because completion callbacks can create tweens, which grows order_ during the
    // loop.
    for (size_t k = 0; k < order_.size(); ++k) {
        uint32_t index = order_[k];
        const Record& r = records_[index];
        if (r.state == State::Alive && r.hasTarget && r.target.Get() == target.Get())
            Kill({index, r.generation}, complete);
    }
}

void TweenPool::KillAll() {
    Busy busy(*this);
    for (uint32_t index : order_) MarkDead(index);
}

int TweenPool::ActiveCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [](const Record& r) { return r.state == State::Alive; }));
}

// Changes only the state and the count; callbacks and items stay until Recycle, since one may be
// running now and GoToTween calls onComplete after this. The early return keeps dead_ from
// counting a record twice.
void TweenPool::MarkDead(uint32_t index) {
    Record& r = records_[index];
    if (r.state != State::Alive) return;
    r.state = State::Dead;
    ++dead_;
    // Children of a sequence that stops early stop with it.
    for (const Item& item : r.items)
        if (item.type == Item::Type::Tween && Find(item.tween)) MarkDead(item.tween.index);
}

void TweenPool::Recycle() {
    // Releasing callbacks may run user destructors that kill more tweens; hold further recycling off.
    ++busy_;
    // A destructor may mark a record this walk has already passed, so the walk repeats until none
    // is Dead.
    while (dead_ > 0) {
        for (size_t k = 0; k < order_.size(); ++k) {
            const uint32_t index = order_[k];
            Record& r = records_[index];
            if (r.state != State::Dead) continue;
            // State and count are settled before anything is released, so dead_ stays right if a
            // destructor kills more tweens.
            r.state = State::Free;
            --dead_;
            ++r.generation;
            r.channel = nullptr;
            r.onUpdate = nullptr;
            r.onComplete = nullptr;
            r.items.clear();
            r.target.Reset();
        }
    }
    // A slot becomes reusable only once it has left order_, so it can never be listed twice.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](uint32_t index) {
                                    if (records_[index].state != State::Free) return false;
                                    free_.push_back(index);
                                    return true;
                                }),
                 order_.end());
    --busy_;
}

void TweenPool::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (updating_) {
        Debug::LogWarning("Tweens::Update was called from inside a tween callback; ignored");
        return;
    }
    Busy busy(*this);
    updating_ = true;
    ++updates_;
    // Tweens created by callbacks are appended to order_ and skipped by `born`.
    for (size_t k = 0; k < order_.size(); ++k) {
        uint32_t index = order_[k];
        Record& r = records_[index];
        if (r.state != State::Alive || r.parent != TweenId::kNone || r.born == updates_) continue;
        if (!TargetAlive(r)) {
            MarkDead(index);
            continue;
        }
        float dt = r.unscaled ? unscaledDeltaTime : scaledDeltaTime;
        // Zero, negative and NaN steps all stop here, so a tween on scaled time holds still,
        // without OnUpdate calls, while that step is 0.
        if (r.paused || !(dt > 0)) continue;
        r.elapsed += dt;
        GoTo(index, r.elapsed, false);
    }
    updating_ = false;
}

void TweenPool::GoTo(uint32_t index, double time, bool toEnd) {
    if (records_[index].kind == Kind::Sequence)
        GoToSequence(index, time, toEnd);
    else
        GoToTween(index, time, toEnd);
}

void TweenPool::GoToTween(uint32_t index, double time, bool toEnd) {
    Record& r = records_[index];
    if (!TargetAlive(r)) {
        MarkDead(index);
        return;
    }
    // time includes the delay: with a delay of 0.5 and a duration of 2 the end comes at 2.5.
    if (!toEnd && time < r.delay) return;
    if (!r.started) {
        // Set before the call so that a Kill(true) from inside the channel does not begin the
        // tween again.
        r.started = true;
        if (r.channel) r.channel(ChannelStep::Begin, 0.0f);
        if (!Alive(index)) return;
    }
    const double t = time - r.delay;
    // A duration of 0 ends at once even with endless loops, which also keeps a zero divisor from
    // the code below. Three loops of 2 seconds end at t = 6.
    const bool finished =
        toEnd || r.duration <= 0 || (r.loops > 0 && t >= static_cast<double>(r.duration) * r.loops);
    if (finished) {
        if (r.channel) r.channel(ChannelStep::End, 1.0f);
        if (Alive(index) && r.onUpdate) r.onUpdate();
        if (!Alive(index)) return;  // killed by its own callback: no completion
        // Dead before onComplete, so the handle already reads inactive there and a Kill from the
        // callback cannot complete it twice.
        MarkDead(index);
        if (r.onComplete) r.onComplete();
        return;
    }
    // With a duration of 2, t = 5 is 1 second into the third loop and gives progress 0.5.
    const double local = r.loops == 1 ? t : std::fmod(t, static_cast<double>(r.duration));
    if (r.channel) r.channel(ChannelStep::Apply, Evaluate(r.ease, static_cast<float>(local / r.duration)));
    if (Alive(index) && r.onUpdate) r.onUpdate();
}

void TweenPool::GoToSequence(uint32_t index, double time, bool toEnd) {
    Record& seq = records_[index];
    if (!TargetAlive(seq)) {
        MarkDead(index);
        return;
    }
    if (!toEnd && time < seq.delay) return;
    if (!seq.started) {
        seq.started = true;
        LayOut(seq);
    }
    const double position = toEnd ? seq.length : std::min(time - seq.delay, seq.length);
    if (!PlayTimeline(index, position)) return;
    if (seq.onUpdate) seq.onUpdate();
    // An empty sequence has length 0 and so completes on its first step.
    if (!Alive(index) || seq.position < seq.length) return;
    MarkDead(index);
    if (seq.onComplete) seq.onComplete();
}

// Appended items start at the latest end so far, joined tweens at the start of the item before.
// Append 2 s, Join 3 s, Append 1 s gives 0-2, 0-3 and 3-4, length 4.
void TweenPool::LayOut(Record& seq) {
    double end = 0;
    double lastStart = 0;
    for (Item& item : seq.items) {
        double length = 0;
        if (item.type == Item::Type::Tween) {
            if (Record* child = Find(item.tween)) {
                if (child->loops < 0) {
                    Debug::LogWarning(
                        "Tween sequence: an endlessly looping tween plays once inside a sequence");
                    // A count of -1 would subtract the duration from the length below.
                    child->loops = 1;
                }
                length = child->delay + static_cast<double>(child->duration) * child->loops;
            } else {
                item.done = true;
            }
        } else if (item.type == Item::Type::Interval) {
            length = item.interval;
            item.done = true;  // nothing happens in a pause
        }
        item.start = (item.join && item.type == Item::Type::Tween) ? lastStart : end;
        item.end = item.start + length;
        lastStart = item.start;
        end = std::max(end, item.end);
    }
    seq.length = end;
}

// Moves from the stored position to the new one, stopping at item starts and ends. With A at 0-1,
// a callback at 1 and B at 1-2, going from 0.9 to 1.5 stops at 1: A ends, the callback runs, B
// begins, then B gets 0.5. Returns false once the sequence is no longer alive.
bool TweenPool::PlayTimeline(uint32_t index, double position) {
    Record& seq = records_[index];
    double p = seq.position;
    for (;;) {
        // Everything due at p, in the order it was added.
        for (Item& item : seq.items) {
            if (item.done || item.start > p) continue;
            if (item.type == Item::Type::Callback) {
                // Marked before the call, so completing the sequence from inside its callback does
                // not run it again.
                item.done = true;
                if (item.callback) item.callback();
            } else if (!Find(item.tween)) {
                item.done = true;  // killed on its own, or its target is gone
            } else {
                const bool ends = p >= item.end;
                item.done = ends;
                // The child gets the time since its own start, delay included, matching the length
                // LayOut gave it.
                GoTo(item.tween.index, ends ? item.end - item.start : p - item.start, ends);
            }
            if (!Alive(index)) return false;
        }
        if (p >= position) break;
        // Step to the next start or end inside this update, so a long frame keeps the order.
        double next = position;
        for (const Item& item : seq.items) {
            if (item.done) continue;
            const double at = item.start > p ? item.start : item.end;
            // Only times past p count, so each step moves forward and the loop ends.
            if (at > p) next = std::min(next, at);
        }
        p = next;
        seq.position = p;
    }
    return true;
}
