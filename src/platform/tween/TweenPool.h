#pragma once
// The records behind tween and sequence handles, and the stepping of them.
// Internal to the tween library: game code uses Tweens, TweenHandle and SequenceHandle.
//
// Records live in a deque so a record stays put while user callbacks create new
// ones, and dead records are only recycled once no callback is running, so a
// callback may kill anything (itself included) at any time.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/tween/Tween.h"

enum class ChannelStep { Begin, Apply, End };
// Begin reads the start value, Apply writes the value at an eased progress, End writes the end value.
using TweenChannel = std::function<void(ChannelStep, float)>;

class TweenPool {
  public:
    static TweenPool& Get();

    // A value tween, or a plain timer when `channel` is empty.
    TweenId CreateTween(TweenChannel channel, float duration);
    TweenId CreateSequence();

    bool IsActive(TweenId id) const;
    bool IsPlaying(TweenId id) const;
    void SetDelay(TweenId id, float seconds);
    void SetUnscaled(TweenId id, bool unscaled);
    void SetTarget(TweenId id, Ref<Object> target);
    void SetOnUpdate(TweenId id, std::function<void()> callback);
    void SetOnComplete(TweenId id, std::function<void()> callback);
    void SetPaused(TweenId id, bool paused);
    void SetEase(TweenId id, Ease ease);
    void SetLoops(TweenId id, int loops);
    void Kill(TweenId id, bool complete);

    void AddTween(TweenId sequence, TweenId tween, bool join);
    void AddInterval(TweenId sequence, float seconds);
    void AddCallback(TweenId sequence, std::function<void()> callback);

    void KillTarget(const Ref<Object>& target, bool complete);
    void KillAll();
    int ActiveCount() const;
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

  private:
    enum class Kind : uint8_t { Tween, Sequence };
    enum class State : uint8_t { Free, Alive, Dead };

    struct Item {
        enum class Type : uint8_t { Tween, Interval, Callback };
        Type type = Type::Interval;
        bool join = false;
        TweenId tween;
        float interval = 0;
        std::function<void()> callback;
        // Placed on the sequence's timeline when it starts.
        double start = 0;
        double end = 0;
        bool done = false;
    };

    struct Record {
        uint32_t generation = 0;
        State state = State::Free;
        Kind kind = Kind::Tween;
        bool unscaled = false;
        bool paused = false;
        bool started = false;
        bool hasTarget = false;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        float delay = 0;
        float duration = 0;
        uint32_t parent = TweenId::kNone;
        uint64_t born = 0;   // the Update call it was created in, so it waits for the next
        double elapsed = 0;  // own time since creation, delay included (top level only)
        Ref<Object> target;
        TweenChannel channel;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        // Sequences only.
        std::vector<Item> items;
        double position = 0;  // time on the timeline
        double length = 0;
    };

    // Counts callers that may be inside user callbacks; the last one out recycles dead records.
    struct Busy {
        explicit Busy(TweenPool& pool) : pool(pool) { ++pool.busy_; }
        ~Busy() {
            if (--pool.busy_ == 0) pool.Recycle();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenPool& pool;
    };

    TweenId Allocate(Kind kind);
    Record* Find(TweenId id);
    const Record* Find(TweenId id) const;
    Record* EditableSequence(TweenId id);
    bool Alive(uint32_t index) const { return records_[index].state == State::Alive; }
    static bool TargetAlive(const Record& r) { return !r.hasTarget || static_cast<bool>(r.target); }
    void MarkDead(uint32_t index);
    void Recycle();

    // Moves a record to `time` on its own clock (delay included); `toEnd` jumps to its end.
    void GoTo(uint32_t index, double time, bool toEnd);
    void GoToTween(uint32_t index, double time, bool toEnd);
    void GoToSequence(uint32_t index, double time, bool toEnd);
    // Plays the timeline up to `position`, one event at a time so everything happens in order.
    // Returns false when the sequence died on the way.
    bool PlayTimeline(uint32_t index, double position);
    void LayOut(Record& sequence);

    std::deque<Record> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live records in creation order, the order they step in
    int busy_ = 0;
    int dead_ = 0;
    uint64_t updates_ = 0;
    bool updating_ = false;
};
