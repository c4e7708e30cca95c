#pragma once
// Turns a placement's remote value into an advert: "1" the MAX network, "2" AdMob, anything
// else none. Keeps the cool-down between interstitials, schedules the app-open adverts, reads
// the remote whole-number switches and passes funnel steps on. Kept for the whole run on the
// facade's object; callers test Instance (a start straight into a scene has none).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/services/FunnelService.h"
#include "shared/GameTypes.h"

class AdsCallerViaRemote : public Behaviour {
    TT_COMPONENT(AdsCallerViaRemote)
    void ListFields(FieldTable& t) override;
    using Callback = std::function<void()>;
    static inline Ref<AdsCallerViaRemote> Instance;

    float cooldown = 1.5f;
    double lastTime = 0;
    // Designers' switch: the network of every placement forced to mediationType's.
    bool isDebug = false;
    AdMediationType mediationType = AdMediationType::Admob;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool CallOperation(std::string_view name) override;

    void ShowInterstitialViaRemoteCheck(const std::string& key);
    void ShowInterstitialViaRemoteCheckAutoAd(const std::string& key);
    void ShowInterstitialWithoutRemoteSettings(const std::string& network);
    // True when a banner was asked for.
    bool ShowBannerViaRemote(const std::string& key, int bannerIndex);
    void ShowMrecBannerViaRemote(const std::string& key);
    void HideMrecBanner();
    void ShowRewardedAdViaRemoteCheck(const std::string& key, Callback onComplete, Callback onfail);
    void ShowRewardedORInterstitialViaRemote(const std::string& rwdPlacement, const std::string& interPlacement,
                                             Callback onCompl, Callback onFail);
    int GetInt(const std::string& key) const;
    bool AdOnthisButtonIsEnable(const std::string& key) const;
    void ShowAppOpenOnGameLaunch();
    void ShowAppOpenAfterInterstitialClosed();
    void ShowAppOpenOnForeGround();
    void ShowAppOpenAfterAdClosedWithDelay(const std::string& placement);
    bool IsFireBaseInitialized() const;
    std::string GetDataFromRemote(const std::string& placement) const;
    bool CooldownReady();

    static void LogFunnel(int stepnumber, const std::string& stepName,
                          ProgressionStatus status = ProgressionStatus::Complete);
    static void LogFunnel(int stepnumber, ScreenName stepName, ProgressionStatus status = ProgressionStatus::Complete) {
        LogFunnel(stepnumber, ScreenNameText(stepName), status);
    }

  private:
    // Which of the two debug mappings an operation uses.
    enum class DebugMap { Straight, Swapped };
    // The network text in force for a placement; nothing while the placement table is not ready.
    std::optional<std::string> Network(const std::string& key, DebugMap map) const;
    void ShowInterstitial(const std::string& key, const std::string& network);
    Routine StartUp();
    Routine AppOpenAfterDelay(std::string placement);
    void Subscribe(bool on);

    std::vector<int> closedListeners_;
};
