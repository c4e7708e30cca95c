#pragma once
// Reports play time to analytics at 3, 6 and 10 minutes (game time, so a paused game does
// not count), each once.
#include "platform/core/Component.h"

class PlaytimeTracker : public Behaviour {
    TT_COMPONENT(PlaytimeTracker)
    void ListFields(FieldTable& t) override;

    float playTime = 0;
    bool sent3Min = false, sent6Min = false, sent10Min = false;

    void Update() override;
};
