#pragma once
// Holds the last picture on screen when every other camera goes off (a level's closing
// fly-over ends with the player's cameras already switched off): it follows whichever camera
// draws last and takes over only while none does, so it costs no extra render.
#include "platform/core/Component.h"

class LastViewCamera : public Behaviour {
    TT_COMPONENT(LastViewCamera)
    void Awake() override;
    void LateUpdate() override;
};
