#pragma once
// Buttons over the music player: next, previous, shuffle and stop, with the track's name.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class BGMPlayer : public Behaviour {
    TT_COMPONENT(BGMPlayer)
    void ListFields(FieldTable& t) override;
    int currentBGMIndex = 0;
    Ref<Text> musicTextBar;

    void OnEnable() override;

    void NextBGM();
    void PreviousBGM();
    void PlayBGM(int index);
    void PlayRandomBGM();
    void StopBGMNOW();

private:
    void Step(int by);
};
