#pragma once
// On a menu button: each press asks for the step's interstitial (its placement's remote value
// picks the network, under the interstitial cool-down) and logs the step in the funnel.
#include "platform/core/Component.h"
#include "shared/AdPlacement.h"
#include "shared/GameTypes.h"

class AdCallingExtensionRemoteBased : public Behaviour {
    TT_COMPONENT(AdCallingExtensionRemoteBased)
    void ListFields(FieldTable& t) override;
    AdPlacement placement = AdPlacement::menu_ad_5;
    int stepNumber = 0;
    ScreenName screenName = ScreenName::Menu_GA;

    void Awake() override;

    void ShowInterstitialAd();
};
