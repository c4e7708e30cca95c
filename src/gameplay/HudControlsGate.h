#pragma once
// Keeps the in-play controls (vehicle buttons, control canvases, pause) off the screen while
// the level is not the player's to steer: over a cutscene and once it is won or lost. What
// the game switched on meanwhile comes back when play resumes.
#include <vector>

#include "platform/core/Component.h"

class HudControlsGate : public Behaviour {
    TT_COMPONENT(HudControlsGate)
    void ListFields(FieldTable& t) override;
    std::vector<Ref<GameObject>> alsoHide;  // controls the gameplay manager does not hold

    void LateUpdate() override;

    bool holding() const { return holding_; }

private:
    static bool PlayPaused();
    std::vector<Ref<GameObject>> Controls() const;

    std::vector<Ref<GameObject>> hidden_;  // switched off by the gate, to come back
    bool holding_ = false;
};
