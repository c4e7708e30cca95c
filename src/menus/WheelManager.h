#pragma once
// The spin-wheel panel: eight prize sectors of 100 to 800 coins, one free spin on the first
// visit and a spin for a rewarded advert after that.
#include "menus/SpinWheel.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class WheelManager : public Behaviour {
    TT_COMPONENT(WheelManager)
    void ListFields(FieldTable& t) override;

    SpinWheel wheel{8};
    int Coins = 300;  // the panel's copy of the balance
    Ref<Text> text;
    Ref<GameObject> win;
    Ref<Text> winT;
    Ref<Button> spinBtn, spinBtnWithRewarded;
    Ref<GameObject> adNotAvailablePanel;

    void Start() override;
    void OnEnable() override;

    void Spin();
    void SpinAfterVideo();
    void OkWin();
    void UpdateText();

private:
    void Pay(int reward);
    void ShowSpinButtons();
};
