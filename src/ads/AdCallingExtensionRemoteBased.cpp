/*
 * Hooks a button press to an advert request and a funnel record. Awake adds a click listener to
 * the Button on the same object, and each click runs ShowInterstitialAd, which passes the
 * placement's name to AdsCallerViaRemote and then logs the step. Without a Button, only a warning
 * is logged.
 */
#include "ads/AdCallingExtensionRemoteBased.h"

#include <nlohmann/json.hpp>

#include <string>

#include "ads/AdsCallerViaRemote.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

void AdCallingExtensionRemoteBased::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) {
        Debug::LogWarning(gameObject()->name + ": AdCallingExtensionRemoteBased needs a button on its object");
        return;
    }
    // The button's own action may already have closed the page: the advert still belongs to the press.
    Ref<AdCallingExtensionRemoteBased> self(this);
    button->onClick.AddListener([self] {
        if (self) self->ShowInterstitialAd();
    });
}

void AdCallingExtensionRemoteBased::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("placement", [this] { return std::string(AdPlacementName(placement)); });
    t("stepNumber", stepNumber);
    t.Show("screenName", [this] { return ScreenNameText(screenName); });
    t.Copied(placement);
    t.Copied(screenName);
}

void AdCallingExtensionRemoteBased::ShowInterstitialAd() {
    if (AdsCallerViaRemote::Instance)
        AdsCallerViaRemote::Instance->ShowInterstitialViaRemoteCheck(std::string(AdPlacementName(placement)));
    // Called on the class, not the instance, so the step is logged even when no AdsCallerViaRemote
    // exists.
    AdsCallerViaRemote::LogFunnel(stepNumber, screenName);
}
