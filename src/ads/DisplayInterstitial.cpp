#include "ads/DisplayInterstitial.h"

#include <nlohmann/json.hpp>

#include <string>

#include "ads/AdsCallerViaRemote.h"
#include "ads/AdsController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void DisplayInterstitial::Start() {
    AdsCallerViaRemote* caller = AdsCallerViaRemote::Instance.Get();
    const int interval = caller ? caller->GetInt("autoAdBreak_Time") : 0;
    // A missing, zero or negative interval would mean an advert every few seconds.
    if (interval <= 0) {
        if (caller) Debug::LogWarning("autoAdBreak_Time " + std::to_string(interval) + " is not above 0; 30 s used");
        getTimerValueFromRemote = kDefaultInterval;
    } else {
        getTimerValueFromRemote = static_cast<float>(interval);
    }
    isAutoAdEnable = caller && caller->GetInt("autoAd_Enable_1") == 1;
    StartRoutine();
}

void DisplayInterstitial::OnEnable() {
    if (started()) StartRoutine();
}

void DisplayInterstitial::OnDisable() {
    StopCoroutine(adRoutine);
    adRoutine = {};
    if (adCountDownPanel) adCountDownPanel->SetActive(false);
}

void DisplayInterstitial::StartRoutine() {
    StopCoroutine(adRoutine);
    waited_ = 0;
    adRoutine = StartCoroutine(TimerRoutine());
}

void DisplayInterstitial::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("getTimerValueFromRemote", getTimerValueFromRemote);
    t("isAutoAdEnable", isAutoAdEnable);
    t("canShowAutoAd", canShowAutoAd);
    t.Show("waited", waited_);
    t.Copied(adCountDownPanel);
    t.Copied(countDownText);
    t.Copied(adRoutine);
}

// The game runs and no advert is on screen: the next break is counted from the end of the last.
bool DisplayInterstitial::Running() const {
    const bool advertUp = AdsController::Instance && AdsController::Instance->FullScreenAdShowing();
    return isAutoAdEnable && canShowAutoAd && Time::timeScale > 0 && !advertUp;
}

Routine DisplayInterstitial::TimerRoutine() {
    for (;;) {
        // Real seconds, but only those in which the game runs.
        waited_ = 0;
        while (waited_ < getTimerValueFromRemote) {
            co_await NextFrame{};
            if (Running()) waited_ += Time::unscaledDeltaTime;
        }
        if (adCountDownPanel) adCountDownPanel->SetActive(true);
        bool interrupted = false;
        for (int n = 3; n >= 0 && !interrupted; --n) {
            if (countDownText) countDownText->text = std::to_string(n);
            co_await WaitForSecondsRealtime{1};
            interrupted = !Running();
        }
        if (adCountDownPanel) adCountDownPanel->SetActive(false);
        // Paused during the count: no advert over the pause panel; the wait starts again.
        if (interrupted) continue;
        if (AdsCallerViaRemote::Instance) AdsCallerViaRemote::Instance->ShowInterstitialViaRemoteCheckAutoAd("autoAd_Enable_1");
    }
}
