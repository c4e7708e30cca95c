#pragma once
// The advert facade: every advert the game asks for goes through here. It holds the
// ad-free flag ("AdsRemoved"), chooses between the networks for the "_All" operations,
// runs the "advert in 3, 2, 1" overlay before full-screen adverts and covers the banners
// while one is on screen. Kept for the whole run with its back-ends on the same object.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/GameTypes.h"

class AdmobManager;
class MaxMediation;

struct _loadingAdStuff {
    bool ShowLoadingBar = false;
    bool ShowWhenLoaded = true;
    bool ShowBackground = true;
    bool PauseTimeScale = true;
    int _CountdownTime = 3;
    Ref<GameObject> _Timer_Panel, _FullScreenBackGround, LoadingType_Integer, LoadingType_Bar,
        BlackBackgroundImageForBanners;
    Ref<Text> _CountdownDisplay;
    Ref<Image> Loading_Bar;
};

class AdsController : public Behaviour {
    TT_COMPONENT(AdsController)
    void ListFields(FieldTable& t) override;
    using Callback = std::function<void()>;
    static inline Ref<AdsController> Instance;

    bool TestMode = true;
    // Advert and remote-configuration chatter goes to the log only while this is on.
    bool DebugMode = false;
    Ref<AdmobManager> _admobManager;
    Ref<MaxMediation> _maxMediation;
    std::vector<AdNetwork> adPriority{AdNetwork::AdMob, AdNetwork::Max};
    // The placement whose remote value picks the network of the menu's rewarded buttons.
    std::string menuRewardedPlacement = "rewarded_on_gp_btns_enable_1";
    _loadingAdStuff _LoadingAdStuff;
    bool _adsRemoved = false;
    bool ShowLoadingBar_Defualt = false, ShowWhenLoaded_Defualt = true, ShowBackground_Defualt = true,
         PauseTimeScale_Defualt = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool CallOperation(std::string_view name) override;

    // Banners (slot 3 is the medium rectangle).
    void ShowBannerAd_Admob(int index);
    void HideBannerAd_Admob(int index);
    void HideAllBanners_Admob();
    void DestroyBannerAd_Admob(int index);
    void ShowBannerAd_Max(int index);
    void HideBannerAd_Max(int index);
    void HideAllBanners_Max();
    void ShowDebugger_Max();
    void HideAllBanners_ALL();
    // The pause, complete and fail panels' rectangle, on whichever network shows it.
    void HideMediumRectangle();
    void HideActiveBanners_All();
    void ShowActiveBanners_All();
    void SetDefaultLoadingValues();
    void RemoveAds();
    void scenechange();

    // Full-screen, slot 0. Rewarded requests call `failed` whenever no advert opens.
    void ShowInterstitialAd_Admob();
    void ShowInterstitialAd_Loading_Admob();
    void ShowInterstitialAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                 bool showbackground, bool pausetimescale);
    void ShowRewardedAd_Admob(Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Admob(Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded, bool showbackground,
                                             bool pausetimescale, Callback reward, Callback failed = {});
    void ShowRewardedInterstitialAd_Admob(Callback reward, Callback failed = {});
    void ShowRewardedInterstitial_Loading_Admob(Callback reward, Callback failed = {});
    void ShowInterstitialAd_Max();
    void ShowInterstitialAd_Loading_Max();
    void ShowRewardedAd_Max(Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Max(Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_Max_Custom(bool showloadingbar, bool showwhenloaded, bool showbackground,
                                           bool pausetimescale, Callback reward, Callback failed = {});
    void ShowInterstitialAd_All();
    void ShowInterstitialAd_Loading_All();
    void ShowInterstitialAd_Loading_All_Custom(bool showloadingbar, bool showwhenloaded, bool showbackground,
                                               bool pausetimescale);
    void ShowRewardedAd_All(Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_All(Callback reward, Callback failed = {});
    void ShowRewardedAd_Loading_All_Custom(bool showloadingbar, bool showwhenloaded, bool showbackground,
                                           bool pausetimescale, Callback reward, Callback failed = {});

    // A rewarded advert for a placement on the network its remote value names ("2" AdMob);
    // any other value means no advert for it, and `failed` runs.
    void ShowRewardedAd_Placement(const std::string& placement, Callback reward, Callback failed);

    // The menu's rewarded buttons: the network menuRewardedPlacement's remote value names.
    void ShowRewardedAd_Menu(Callback reward, Callback failed) {
        ShowRewardedAd_Placement(menuRewardedPlacement, std::move(reward), std::move(failed));
    }

    bool CountdownRunning() const { return countdownRunning_; }
    // A full-screen advert of either network is on screen.
    bool FullScreenAdShowing() const { return fullScreenShowing_; }

    static void PrintStatus(const std::string& text, bool errorLog = false);

  private:
    // One "advert in N" overlay: what to load first, when an advert is ready, what to do at 0.
    struct Countdown {
        Callback requestLoads;
        std::function<bool()> ready;
        bool checkAtStart = true;
        Callback finalCall;
    };
    bool AdsRemovedRefuses();
    void UseOptions(bool showloadingbar, bool showwhenloaded, bool showbackground, bool pausetimescale);
    bool StartCountdown(Countdown countdown);
    Routine RunCountdown(Countdown countdown);
    void ShowCover(bool on);
    void AdmobRewardedRoutine(int index, Callback reward, Callback failed);
    bool AdmobRewardedCountdown(int index, Callback reward, Callback failed);
    bool AdmobReady(bool rewarded) const;
    bool MaxReady(bool rewarded) const;
    void MaxRewardedRoutine(int index, Callback reward, Callback failed);
    void SubscribeBackEnds(bool on);

    bool countdownRunning_ = false;
    bool fullScreenShowing_ = false;
    std::vector<int> listeners_, maxListeners_;
};
