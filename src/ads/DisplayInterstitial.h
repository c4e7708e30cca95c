#pragma once
// Automatic interstitials during play: every autoAdBreak_Time seconds (remote) a "3, 2, 1, 0"
// panel counts down and an interstitial follows. On only when autoAd_Enable_1 reads 1. The
// interval counts only while the game runs and no advert is up: a paused game never gets one.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/ui/Text.h"

class DisplayInterstitial : public Behaviour {
    TT_COMPONENT(DisplayInterstitial)
    void ListFields(FieldTable& t) override;
    static constexpr float kDefaultInterval = 30;

    Ref<GameObject> adCountDownPanel;
    Ref<Text> countDownText;
    float getTimerValueFromRemote = kDefaultInterval;
    bool isAutoAdEnable = false;
    bool canShowAutoAd = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CanShowAutoAD(bool status) { canShowAutoAd = status; }

  private:
    bool Running() const;
    Routine TimerRoutine();
    void StartRoutine();

    CoroutineHandle adRoutine;
    float waited_ = 0;
};
