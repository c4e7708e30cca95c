#pragma once
// One pointer's drag as a screen region sees it: owned by the pointer that pressed first (a
// second finger neither takes it over nor makes it jump), each movement reported for the frame
// it happened in only, so a finger held still gives nothing.
#include "platform/core/Time.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiEvents.h"

class PointerDrag {
public:
    bool active() const { return active_; }

    // Takes the press if no other pointer holds the drag.
    bool Begin(const PointerEventData& data) {
        if (active_) return false;
        active_ = true;
        pointer_ = data.pointerId;
        last_ = data.position;
        step_ = Vector2::zero();
        return true;
    }
    // The movement of the owning pointer; other pointers are ignored.
    void Move(const PointerEventData& data) {
        if (!active_ || data.pointerId != pointer_) return;
        if (frame_ != Time::frameCount) step_ = Vector2::zero();
        step_ += data.position - last_;
        last_ = data.position;
        frame_ = Time::frameCount;
    }
    void End(const PointerEventData& data) {
        if (active_ && data.pointerId == pointer_) Cancel();
    }
    void Cancel() {
        active_ = false;
        step_ = Vector2::zero();
    }
    // The movement in this frame, in pixels.
    Vector2 step() const { return active_ && frame_ == Time::frameCount ? step_ : Vector2::zero(); }

private:
    bool active_ = false;
    int pointer_ = 0;
    Vector2 last_;
    Vector2 step_;
    int frame_ = -1;
};
