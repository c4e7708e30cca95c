/*
 * Runs the AdMob adverts: banners, interstitials, rewarded, rewarded interstitials and app-open.
 * Start fills the id lists and sizes the slot lists, then the memory check and consent lead to
 * StartSdk, which begins the preloading. Full-screen adverts go round a loop: load into a slot,
 * show, and reload from FullScreenEnded when the advert closes or fails to show. Slot lists of one
 * format share an index, and SDK callbacks find their slot again by that index. CanShowAppOpen is
 * shared by the full-screen formats and keeps app-open adverts from loading or showing over
 * another one.
 */
#include "ads/AdmobManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdSlots.h"
#include "ads/AdsCallerViaRemote.h"
#include "ads/AdsController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AdMobSdk.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/Device.h"
#include "platform/services/EventLoggerService.h"
#include "platform/services/FunnelService.h"
#include "platform/services/ImpressionService.h"
#include "platform/services/ServiceHub.h"
#include "remote/FirebaseRemoteConfigHandler.h"

namespace {
// The same name goes to ExpectDefaultsFrom in Awake and DefaultsFilled in
// OfferDefaultsToRemoteConfig, so the two calls can be matched.
constexpr const char* kBackEnd = "AdMob";
// Seconds between two requests in Preload.
constexpr float kPreloadGap = 2.0f;

// The network's published test units.
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kTestAppOpen = "ca-app-pub-3940256099942544/9257395921";

// Banner and collapsible both end at the standard banner size through the final return. The switch
// has no default, so a compiler's switch warning can point out a size added later and left out
// here.
AdMobAdSize SizeOf(BannerAdSize size) {
    switch (size) {
        case BannerAdSize::MediumRectangle: return AdMobAdSize::MediumRectangle();
        case BannerAdSize::IABBanner: return AdMobAdSize::IABBanner();
        case BannerAdSize::Leaderboard: return AdMobAdSize::Leaderboard();
        case BannerAdSize::adaptiveSize:
            return AdMobAdSize::CurrentOrientationAnchoredAdaptive(AdMobAdSize::kFullWidth);
        case BannerAdSize::adaptiveCustomSize_500: return AdMobAdSize::CurrentOrientationAnchoredAdaptive(500);
        case BannerAdSize::Banner:
        case BannerAdSize::collapsible: break;
    }
    return AdMobAdSize::Banner();
}

// Tells HideActiveBanners which banners sit along the top edge: TopLeft counts, a bottom or
// centred position does not.
bool IsTop(AdMobAdPosition p) {
    return p == AdMobAdPosition::Top || p == AdMobAdPosition::TopLeft || p == AdMobAdPosition::TopRight;
}

}  // namespace

// What each format is called in logs and analytics.
struct AdMobFormatFacts {
    const char* title;
    // Printed by LoadSlot when the slot's loading flag is already set. The banner row leaves it
    // empty because banners do not go through LoadSlot.
    const char* alreadyLoading;
    // Sent as the ad_format parameter of the ad_impression event.
    const char* adFormat;
    // Type and network name that ReportRevenue passes to the funnel. Both rewarded formats share
    // one type, so the network name is what tells them apart there.
    FunnelAdType gaType;
    const char* gaNetwork;
    // Becomes adType in the impression record. It is not the row number: the interstitial is row 0
    // with type 2, the banner row 4 with type 1.
    int solarType;
};

// Looks a row up by the integer value of Format, with no range check. The rows must therefore stay
// in the order of Format's values, and a new format needs its row here before it is used.
static AdMobFormatFacts FactsOf(int format) {
    static const AdMobFormatFacts facts[] = {
        {"Interstitial", "_Already Loading Interstitial", "Interstitial Ad", FunnelAdType::Interstitial, "ADMOB", 2},
        {"Rewarded", "_RewardedAdUnit Already Loading", "Rewarded Ad", FunnelAdType::RewardedVideo, "ADMOB", 3},
        {"RewardedInterstitial", "_RewardedInterstitalAdUnit is loading", "RewardedInterstitial Ad",
         FunnelAdType::RewardedVideo, "ADMOB Rewarded Interstitial", 4},
        {"AppOpen", "isLoadingAppopenAd = true", "Appopen Ad", FunnelAdType::AppOpen, "ADMOB", 5},
        {"Banner", "", "Banner", FunnelAdType::Banner, "ADMOB", 1},
    };
    return facts[format];
}

// Writes only while an AdsController exists with DebugMode on; the second argument is ignored.
// Problems that should show without debug mode go through Debug::LogWarning instead. It uses no
// member state, so callbacks can call it without touching the component.
void AdmobManager::PrintStatus(const std::string& text, bool /*errorLog*/) {
    if (AdsController::Instance && AdsController::Instance->DebugMode) Debug::Log("###ADMOB### " + text + " ###ADMOB###");
}

// ---- lifecycle ---------------------------------------------------------------------------

void AdmobManager::Awake() {
    // Announces that this back-end will supply default ids. The conditions are the ones
    // OfferDefaultsToRemoteConfig checks before it calls DefaultsFilled; change both together, or
    // an announcement can be left without its answer.
    if (_UseRemoteConfig && !_TestMode && FirebaseRemoteConfigHandler::Instance)
        FirebaseRemoteConfigHandler::Instance->ExpectDefaultsFrom(kBackEnd);
}

void AdmobManager::Start() {
    AdMobSdk::SetiOSAppPauseOnBackground(true);
    // The callbacks below change slot lists and flags without a lock, so they rely on the events
    // arriving on the main thread.
    AdMobSdk::SetRaiseAdEventsOnMainThread(true);
    // Must come before MemoryCheckAndConsent, which may start the SDK at once: the load methods
    // index lists that are sized here.
    FillIds();
    OfferDefaultsToRemoteConfig();
    Ref<AdmobManager> self(this);
    appStateListener_ = AppStateNotifier::AppStateChanged().AddListener([self](AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
    MemoryCheckAndConsent();
    // lowRam is decided in the call just above. On such a device CanRequest refuses every load, so
    // LaunchAppOpen would poll for an advert that never comes.
    if (!lowRam) StartCoroutine(LaunchAppOpen());
}

void AdmobManager::OnEnable() {
    Ref<AdmobManager> self(this);
    // The subscription lasts while the component is enabled. OnDisable gives the stored handle
    // back, so switching the component off and on does not leave two handlers running.
    remoteUpdatedListener_ = FirebaseRemoteConfigHandler::RemoteConfigUpdated.Subscribe([self] {
        if (self) self->RemoteConfigUpdate();
    });
}

void AdmobManager::OnDisable() { FirebaseRemoteConfigHandler::RemoteConfigUpdated.Unsubscribe(remoteUpdatedListener_); }

void AdmobManager::OnDestroy() {
    // A negative handle stands for no listener, as when the object is destroyed before Start has
    // run.
    if (appStateListener_ >= 0) AppStateNotifier::AppStateChanged().RemoveListener(appStateListener_);
    for (auto& view : _bannerViews)
        if (view) view->Destroy();
}

void AdmobManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        out["_TestMode"] = _TestMode;
        out["_UseRemoteConfig"] = _UseRemoteConfig;
        out["deviceRam"] = deviceRam;
        out["lowRam"] = lowRam;
        out["sdkStarted"] = sdkStarted_;
        out["_BannerAdId"] = _BannerAdId;
        out["InterstitialAdId"] = InterstitialAdId;
        out["RewardedAdId"] = RewardedAdId;
        out["RewardedInterstitialAdId"] = RewardedInterstitialAdId;
        out["_AppOpenAdId"] = _AppOpenAdId;
        out["_bannerLoaded"] = _bannerLoaded;
        out["_bannerShowing"] = _bannerShowing;
        // Readiness is asked of the adverts at the moment of listing, not read from a stored flag,
        // because an advert that has loaded can still refuse to show.
        std::vector<bool> ready;
        for (int i = 0; i < static_cast<int>(InterstitialAdId.size()); ++i) ready.push_back(InterstitialReady(i));
        out["interstitialReady"] = ready;
        ready.clear();
        for (int i = 0; i < RewardedSlotCount(); ++i) ready.push_back(RewardedReady(i));
        out["rewardedReady"] = ready;
        out["appOpenLoaded"] = _appOpenAd != nullptr;
        out["CanShowAppOpen"] = CanShowAppOpen;
    });
    t.Copied(FullScreenAd_Shown);
    t.Copied(FullScreenAd_Closed);
    t.Copied(OnInterstitialClosed);
    t.Copied(_UseMediation);
    t.Copied(_ExtraErrorLogs);
    t.Copied(_UseRemoteConfig);
    t.Copied(_TestMode);
    t.Copied(StopShowingAdsOnLowEndDevices);
    t.Copied(minRamSize_GB);
    t.Copied(deviceRam);
    t.Copied(lowRam);
    t.Copied(Advanced);
    t.Copied(_BannerAdUnit);
    t.Copied(_InterstitialAdUnit);
    t.Copied(_RewardedAdUnit);
    t.Copied(_RewardedInterstitalAdUnit);
    t.Copied(_AppOpenAdUnit);
    t.Copied(_BannerAdId);
    t.Copied(InterstitialAdId);
    t.Copied(RewardedAdId);
    t.Copied(RewardedInterstitialAdId);
    t.Copied(_AppOpenAdId);
    t.Copied(_bannerViews);
    t.Copied(_bannerLoaded);
    t.Copied(_bannerShowing);
    t.Copied(_bannerShowingForAllADs);
    t.Copied(_interstitialAd);
    t.Copied(_rewardedAd);
    t.Copied(_rewardedInterstitialAd);
    t.Copied(isLoadingInterstitialAd);
    t.Copied(isLoadingRewardedAd);
    t.Copied(isLoadingRewardedInterstitialAd);
    t.Copied(_appOpenAd);
    t.Copied(TIMEOUT);
    t.Copied(_expireTime);
    t.Copied(isShowingAppopen);
    t.Copied(isLoadingAppopenAd);
    t.Copied(CanShowAppOpen);
    t.Copied(CanShowAppOpenAtStartup);
    t.Copied(bannerRetrySeconds);
}

// Builds the ids in use from the configured units and resets the slots. In test mode each unit
// gets its format's test id, so the number of slots stays the same: three interstitial units still
// give three slots. A unit with a blank id also keeps its slot, so the indexes callers use do not
// shift.
void AdmobManager::FillIds() {
    auto fill = [this](std::vector<std::string>& ids, const std::vector<_AdUnit>& units, const char* test) {
        ids.clear();
        for (const auto& unit : units) ids.push_back(_TestMode ? test : TrimId(unit.ANDROID));
    };
    _BannerAdId.clear();
    for (const auto& unit : _BannerAdUnit) _BannerAdId.push_back(_TestMode ? kTestBanner : TrimId(unit.ANDROID));
    fill(InterstitialAdId, _InterstitialAdUnit, kTestInterstitial);
    fill(RewardedAdId, _RewardedAdUnit, kTestRewarded);
    fill(RewardedInterstitialAdId, _RewardedInterstitalAdUnit, kTestRewardedInterstitial);
    _AppOpenAdId = _TestMode ? kTestAppOpen : TrimId(_AppOpenAdUnit.ANDROID);

    // Every list of a format gets the length of its id list. That is why one range check against
    // the ids is enough in LoadSlot before it indexes the adverts and the loading flags.
    const size_t banners = _BannerAdId.size();
    _bannerViews.assign(banners, nullptr);
    _bannerLoaded.assign(banners, false);
    _bannerShowing.assign(banners, false);
    _bannerShowingForAllADs.assign(banners, false);
    _interstitialAd.assign(InterstitialAdId.size(), nullptr);
    isLoadingInterstitialAd.assign(InterstitialAdId.size(), false);
    _rewardedAd.assign(RewardedAdId.size(), nullptr);
    isLoadingRewardedAd.assign(RewardedAdId.size(), false);
    _rewardedInterstitialAd.assign(RewardedInterstitialAdId.size(), nullptr);
    isLoadingRewardedInterstitialAd.assign(RewardedInterstitialAdId.size(), false);
}

namespace {
// Builds the remote config key of one slot: format "Banner" and index 0 give
// "Admob_Banner_0_ANDROID". Offering defaults and reading values back both use it, so a changed
// key must also change on the dashboard.
std::string Key(const char* format, size_t index) {
    return std::string("Admob_") + format + "_" + std::to_string(index) + "_ANDROID";
}
}  // namespace

// Hands the configured ids to the remote config handler as defaults, one key for each slot. It
// reads the units and not the ids in use, and does nothing in test mode, so test ids never enter
// the dictionary.
void AdmobManager::OfferDefaultsToRemoteConfig() {
    if (!_UseRemoteConfig || _TestMode || !FirebaseRemoteConfigHandler::Instance) return;
    auto& dict = FirebaseRemoteConfigHandler::Instance->dict;
    for (size_t i = 0; i < _BannerAdUnit.size(); ++i) dict[Key("Banner", i)] = TrimId(_BannerAdUnit[i].ANDROID);
    for (size_t i = 0; i < _InterstitialAdUnit.size(); ++i)
        dict[Key("Interstitial", i)] = TrimId(_InterstitialAdUnit[i].ANDROID);
    for (size_t i = 0; i < _RewardedAdUnit.size(); ++i) dict[Key("Rewarded", i)] = TrimId(_RewardedAdUnit[i].ANDROID);
    for (size_t i = 0; i < _RewardedInterstitalAdUnit.size(); ++i)
        dict[Key("RewardedInterstital", i)] = TrimId(_RewardedInterstitalAdUnit[i].ANDROID);
    dict["Admob_AppOpen_ANDROID"] = TrimId(_AppOpenAdUnit.ANDROID);
    DictUpdated = true;
    // Comes last, once every key is in the dictionary, because it reports this back-end's defaults
    // as complete.
    FirebaseRemoteConfigHandler::Instance->DefaultsFilled(kBackEnd);
}

// Takes remote ids for the slots that exist; it never adds or removes one, since each loop stops
// at the shorter of the two lists. An advert already loaded stays as it is, and the new id counts
// from the slot's next load. Test mode is left out so that live ids cannot replace the test ids.
void AdmobManager::RemoteConfigUpdate() {
    if (!_UseRemoteConfig || _TestMode || !FirebaseRemoteConfigHandler::Instance) return;
    auto* handler = FirebaseRemoteConfigHandler::Instance.Get();
    // A blank or padded dashboard value must not replace an id that works.
    auto take = [handler](const std::string& key, std::string& inUse, std::string& android) {
        // Copied before either string is changed, so both lookups below get the same fallback.
        const std::string fallback = TrimId(android);
        const std::string remote = TrimId(handler->AddOrUpdateKey(key, inUse, fallback));
        // For example, a remote value of "  " trims to nothing and the current id stays, while "
        // abc " is stored as "abc".
        if (!remote.empty()) inUse = remote;
        // The configured unit is updated as well as the id in use, so a later FillIds would build
        // from the remote value and not go back to the old one.
        const std::string stored = TrimId(handler->AddOrUpdateKey(key, android, fallback));
        if (!stored.empty()) android = stored;
    };
    for (size_t i = 0; i < _BannerAdUnit.size() && i < _BannerAdId.size(); ++i)
        take(Key("Banner", i), _BannerAdId[i], _BannerAdUnit[i].ANDROID);
    for (size_t i = 0; i < _InterstitialAdUnit.size() && i < InterstitialAdId.size(); ++i)
        take(Key("Interstitial", i), InterstitialAdId[i], _InterstitialAdUnit[i].ANDROID);
    for (size_t i = 0; i < _RewardedAdUnit.size() && i < RewardedAdId.size(); ++i)
        take(Key("Rewarded", i), RewardedAdId[i], _RewardedAdUnit[i].ANDROID);
    for (size_t i = 0; i < _RewardedInterstitalAdUnit.size() && i < RewardedInterstitialAdId.size(); ++i)
        take(Key("RewardedInterstital", i), RewardedInterstitialAdId[i], _RewardedInterstitalAdUnit[i].ANDROID);
    take("Admob_AppOpen_ANDROID", _AppOpenAdId, _AppOpenAdUnit.ANDROID);
    PrintStatus("Remote Config AssignRemoteConfigValues assigned");
}

// ---- consent and start -------------------------------------------------------------------

void AdmobManager::MemoryCheckAndConsent() {
    deviceRam = Device::SystemMemoryMB();
    // Memory is in MB and the limit in GB: a limit of 2 gives 2048, so 1900 MB turns adverts off
    // and exactly 2048 MB keeps them. The early return also skips the consent form and the SDK
    // start, which would serve no purpose here.
    if (StopShowingAdsOnLowEndDevices && deviceRam < minRamSize_GB * 1024) {
        lowRam = true;
        Debug::Log("AdMob adverts are off on this device: " + std::to_string(deviceRam) + " MB is below " +
                   std::to_string(minRamSize_GB) + " GB");
        return;
    }
    GatherConsent(nullptr);
}

// Settles consent once, then starts the SDK. If adverts may already be requested, it starts at
// once and shows no form; otherwise it updates the consent information and then shows the form if
// one is required. StartSdk is reached after an error or a refusal too, because consent is checked
// again before anything is loaded. A repeated call runs its onComplete immediately, even while the
// first is still waiting for an answer.
void AdmobManager::GatherConsent(std::function<void()> onComplete) {
    // A failed remote fetch or a second caller must not ask the person twice.
    if (consentStarted_) {
        CallIfSet(onComplete);
        return;
    }
    consentStarted_ = true;
    const bool couldRequest = ConsentInformation::CanRequestAds();
    if (couldRequest) {
        StartSdk();
        PrintStatus("Adverts could be requested at start: consent was already settled.");
        CallIfSet(onComplete);
        return;
    }
    PrintStatus("Gathering consent.");
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    // This is the TestMode of AdsController, not this class's own _TestMode, which chooses the ad
    // unit ids. It makes the consent service treat the device as being in the EEA, so the form can
    // be tried elsewhere.
    if (AdsController::Instance && AdsController::Instance->TestMode)
        request.consentDebugSettings = ConsentDebugSettings{DebugGeography::EEA, {}};
    Ref<AdmobManager> self(this);
    ConsentInformation::Update(request, [self, onComplete](const std::optional<FormError>& error) {
        if (!self) return;
        if (error) {
            self->StartSdk();
            Debug::LogWarning("Consent information update failed: " + error->message);
            CallIfSet(onComplete);
            return;
        }
        PrintStatus("Consent information updated successfully.");
        ConsentForm::LoadAndShowConsentFormIfRequired([self, onComplete](const std::optional<FormError>& formError) {
            if (!self) return;
            if (formError) {
                self->StartSdk();
                Debug::LogWarning("Consent form handling failed:  " + formError->message);
            } else {
                PrintStatus("Consent form handled successfully.");
                self->StartSdk();
                if (ConsentInformation::CanRequestAds()) PrintStatus("Consent obtained. Initializing ads...");
                else Debug::Log("Consent not obtained. Ads cannot be requested.");
            }
            CallIfSet(onComplete);
        });
    });
    PrintStatus("Adverts could not be requested at start: asking for consent.");
}

void AdmobManager::OpenPrivacyOptions() {
    ConsentForm::ShowPrivacyOptionsForm([](const std::optional<FormError>& error) {
        if (error) Debug::LogWarning("Failed to show consent privacy form with error: " + error->message);
        else PrintStatus("Privacy form opened successfully.");
    });
}

void AdmobManager::ResetConsentInformation() {
    ConsentInformation::Reset();
    // Has to be cleared before the call below, or GatherConsent would take it for a second caller
    // and return without asking.
    consentStarted_ = false;
    GatherConsent(nullptr);
}

// The common gate for every load. Consent is read afresh on each call and not remembered, so a
// changed answer takes effect with the next request. The argument only names the format in the
// log.
bool AdmobManager::CanRequest(const char* what) const {
    if (lowRam) {
        PrintStatus(std::string("LowRAM so returning: ") + what);
        return false;
    }
    if (!ConsentInformation::CanRequestAds()) {
        PrintStatus(std::string("Consent not obtained. Ads cannot be requested: ") + what);
        return false;
    }
    return true;
}

void AdmobManager::StartSdk() {
    if (sdkStarted_) return;
    // Set before Initialize, whose result arrives later through a callback, so a second call made
    // in the meantime cannot initialize twice.
    sdkStarted_ = true;
    if (!_TestMode) AdMobSdk::SetRequestConfiguration({false, false, {}});
    Ref<AdmobManager> self(this);
    AdMobSdk::Initialize([self](const std::optional<InitializationStatus>& status) {
        if (!self) return;
        if (!status) {
            Debug::LogWarning("AdMob initialization failed");
            return;
        }
        if (self->_UseMediation)
            for (const auto& [name, adapter] : status->adapterStatusMap)
                PrintStatus("Adapter: " + name +
                            (adapter.initializationState == AdapterState::Ready ? " is initialized." : " not ready."));
        PrintStatus("AdMob initialization completed.");
        // Nothing is requested until the person's consent allows it.
        if (!ConsentInformation::CanRequestAds()) return;
        // The slots load one after another over several seconds, while the app-open advert is
        // requested straight away because LaunchAppOpen may be waiting for it.
        self->StartCoroutine(self->Preload());
        self->LoadAppOpenAd();
    });
}

// Spreads the first requests out instead of sending them together. With two interstitials and one
// rewarded slot they go out at about 0, 2 and 4 seconds. It does not wait for an answer, so a slow
// or failed load does not hold up the next slot.
Routine AdmobManager::Preload() {
    for (int i = 0; i < static_cast<int>(InterstitialAdId.size()); ++i) {
        RequestAndLoadInterstitialAd(i);
        co_await WaitForSecondsRealtime{kPreloadGap};
    }
    for (int i = 0; i < RewardedSlotCount(); ++i) {
        RequestAndLoadRewardedAd(i);
        co_await WaitForSecondsRealtime{kPreloadGap};
    }
    for (int i = 0; i < RewardedInterstitialSlotCount(); ++i) {
        RequestAndLoadRewarded_InterstitalAd(i);
        co_await WaitForSecondsRealtime{kPreloadGap};
    }
}

// Looks once a second for the first app-open advert and then decides a single time whether to show
// it. If the player has left the scene with build index 0 by then, the advert stays loaded for a
// later return to the foreground. The startup flag is cleared either way.
Routine AdmobManager::LaunchAppOpen() {
    while (!_appOpenAd) co_await WaitForSeconds{1};
    if (CanShowAppOpenAtStartup && SceneManager::GetActiveScene().buildIndex() == 0) ShowAppOpenAdIfAvailable();
    CanShowAppOpenAtStartup = false;
}

// ---- banners -----------------------------------------------------------------------------

bool AdmobManager::BannerSlot(int index, const char* what) const {
    if (SlotInRange(index, _BannerAdId.size())) return true;
    Debug::LogWarning(std::string("AdMob ") + what + ": no banner slot " + std::to_string(index));
    return false;
}

void AdmobManager::Show_BannerAd(int index) {
    PrintStatus("Show_BannerAd [" + std::to_string(index) + "] Called");
    if (!BannerSlot(index, "Show_BannerAd") || lowRam) return;
    const size_t i = static_cast<size_t>(index);
    if (_bannerShowing[i]) {
        PrintStatus("Already bannerShowing [" + std::to_string(index) + "] because _bannerShowing[" +
                    std::to_string(index) + "]==true");
        return;
    }
    // Records the wish before the view is looked at. There are three cases: a loaded view is
    // shown, a missing one is loaded, and one that is still loading needs nothing more, because
    // its loaded callback reads this flag.
    _bannerShowing[i] = true;
    if (_bannerViews[i] && _bannerLoaded[i]) {
        _bannerViews[i]->Show();
    } else if (!_bannerViews[i]) {
        LoadAndShow_BannerAd(index);
        PrintStatus("Banner Not Loaded at index " + std::to_string(index) + " so loading to Show");
    }
}

// Replaces the slot's view with a new one and starts its load. The loaded callback decides by
// _bannerShowing whether the banner appears, so calling this without setting that flag loads a
// banner that stays hidden.
void AdmobManager::LoadAndShow_BannerAd(int index) {
    PrintStatus("_Banner LoadAndShow called ");
    if (!BannerSlot(index, "LoadAndShow_BannerAd") || !CanRequest("banner")) return;
    const size_t i = static_cast<size_t>(index);
    if (_bannerViews[i]) _bannerViews[i]->Destroy();
    _bannerLoaded[i] = false;
    auto view = std::make_shared<AdMobBannerView>(_BannerAdId[i], SizeOf(_BannerAdUnit[i].adSize),
                                                  _BannerAdUnit[i]._AdPosition);
    _bannerViews[i] = view;
    Ref<AdmobManager> self(this);
    // A copy, because RemoteConfigUpdate may change the slot's id while this view lives; revenue
    // must be reported under the id that was really requested.
    const std::string unit = _BannerAdId[i];
    view->OnBannerAdLoaded.AddListener([self, index, unit] {
        // The load ends some time later. By then the component may be gone, the lists may have
        // been refilled, or Destroy_BannerAd may have emptied the slot, so all three are checked
        // before the view is touched.
        if (!self || !SlotInRange(index, self->_bannerViews.size())) return;
        const size_t s = static_cast<size_t>(index);
        auto& v = self->_bannerViews[s];
        if (!v) return;
        self->_bannerLoaded[s] = true;
        if (!self->_bannerShowing[s]) {
            v->Hide();
            PrintStatus("OnBannerAdLoaded Called Hide Because _bannerShowing[index] == false");
        } else {
            v->Show();  // hidden and asked for again while it was still loading
        }
        FunnelService::SubscribeAdMobImpressions(unit, *v);
    });
    view->OnBannerAdLoadFailed.AddListener([self, index](const AdMobError& error) {
        if (!self || !SlotInRange(index, self->_bannerLoaded.size())) return;
        self->_bannerLoaded[static_cast<size_t>(index)] = false;
        Debug::LogWarning("AdMob banner " + std::to_string(index) + " failed to load: " +
                          (self->_ExtraErrorLogs ? error.ToString() + " " + error.responseInfo : error.message));
        self->StartCoroutine(self->RetryBanner(index));
    });
    view->OnAdPaid.AddListener([self, unit](const AdMobAdValue& value) {
        if (self) self->ReportRevenue(Format::Banner, unit, value);
    });
    // Called last, with the listeners already attached, so that no result can arrive unheard.
    view->LoadAd({});
}

// Tries a failed banner again after bannerRetrySeconds. Another failure runs the callback that
// starts this routine, so the attempts go on at that interval while the banner is wanted and
// requests are allowed.
Routine AdmobManager::RetryBanner(int index) {
    co_await WaitForSecondsRealtime{bannerRetrySeconds};
    const size_t i = static_cast<size_t>(index);
    // Only a banner the game still wants on screen, and that nothing else reloaded meanwhile.
    if (SlotInRange(index, _bannerShowing.size()) && _bannerShowing[i] && !_bannerLoaded[i]) LoadAndShow_BannerAd(index);
}

void AdmobManager::Hide_BannerAd(int index) {
    if (!BannerSlot(index, "Hide_BannerAd")) return;
    const size_t i = static_cast<size_t>(index);
    _bannerShowing[i] = false;
    // Clearing this mark too keeps ShowActiveBanners from bringing back a banner that the game hid
    // while a full-screen advert was up.
    _bannerShowingForAllADs[i] = false;
    if (_bannerViews[i]) _bannerViews[i]->Hide();
}

// Unlike Hide_BannerAd, this gives the view up, so the next Show_BannerAd has to load a new one.
// Clearing the flags also stops a waiting RetryBanner from reloading it.
void AdmobManager::Destroy_BannerAd(int index) {
    if (!BannerSlot(index, "Destroy_BannerAd")) return;
    const size_t i = static_cast<size_t>(index);
    if (_bannerViews[i]) _bannerViews[i]->Destroy();
    _bannerViews[i] = nullptr;
    _bannerLoaded[i] = _bannerShowing[i] = _bannerShowingForAllADs[i] = false;
}

// Takes banners off the screen for a full-screen advert and marks the ones it hid.
// HideAllBannersWhenFullScreenAdShown wins over the top-only option, which applies only while an
// app-open advert is showing. With top-only in force and banners at Top and Bottom, the Top one
// goes and the Bottom one stays.
void AdmobManager::HideActiveBanners() {
    const bool onlyTop = !Advanced.HideAllBannersWhenFullScreenAdShown && Advanced.OnlyHideTopBannersWhenAppOpenShown &&
                         isShowingAppopen;
    if (!Advanced.HideAllBannersWhenFullScreenAdShown && !onlyTop) return;
    for (size_t i = 0; i < _bannerViews.size(); ++i) {
        if (!_bannerViews[i] || !_bannerShowing[i]) continue;
        if (onlyTop && !IsTop(_BannerAdUnit[i]._AdPosition)) continue;
        _bannerViews[i]->Hide();
        // With this off, a banner that finishes loading during the advert hides itself. It also
        // makes a second call skip this banner, so the mark below survives.
        _bannerShowing[i] = false;
        _bannerShowingForAllADs[i] = true;
    }
}

// Undoes HideActiveBanners for the marked banners only; those the game had already hidden stay
// hidden. Calling it with nothing marked changes nothing.
void AdmobManager::ShowActiveBanners() {
    for (size_t i = 0; i < _bannerViews.size(); ++i) {
        if (!_bannerShowingForAllADs[i]) continue;
        if (_bannerViews[i]) _bannerViews[i]->Show();
        _bannerShowing[i] = true;
        _bannerShowingForAllADs[i] = false;
    }
}

// ---- full-screen formats -------------------------------------------------------------------

template <class T>
void AdmobManager::LoadSlot(Format format, int index, std::vector<std::shared_ptr<T>>& ads,
                            std::vector<bool>& loading, const std::vector<std::string>& ids) {
    // Loads one advert into one slot, for the three formats that have slots. The caller must pass
    // lists that belong to the same format, and T must be that format's advert type, because the
    // callback chooses its lists again from T and format.
    const AdMobFormatFacts facts = FactsOf(static_cast<int>(format));
    if (!SlotInRange(index, ids.size())) {
        Debug::LogWarning(std::string("AdMob ") + facts.title + ": no slot " + std::to_string(index));
        return;
    }
    if (!CanRequest(facts.title)) return;
    const size_t i = static_cast<size_t>(index);
    if (loading[i]) {
        PrintStatus(facts.alreadyLoading);
        return;
    }
    // Cleared on a failed load and in FullScreenEnded, but not on success. While a loaded advert
    // waits in the slot, another request therefore stops at the check above and does not throw it
    // away.
    loading[i] = true;
    if (ads[i]) ads[i]->Destroy();
    ads[i] = nullptr;
    Ref<AdmobManager> self(this);
    const std::string unit = ids[i];
    T::Load(unit, {}, [self, format, index, unit](std::shared_ptr<T> ad, const std::optional<AdMobError>& error) {
        if (!self) return;
        // Looks the list up again through self. The ads and loading references belong to the
        // component, so capturing them would leave them dangling if it were destroyed before the
        // answer came.
        auto& slots = [&]() -> std::vector<std::shared_ptr<T>>& {
            if constexpr (std::is_same_v<T, AdMobInterstitialAd>) return self->_interstitialAd;
            else if constexpr (std::is_same_v<T, AdMobRewardedAd>) return self->_rewardedAd;
            else return self->_rewardedInterstitialAd;
        }();
        auto& flags = format == Format::Interstitial ? self->isLoadingInterstitialAd
                      : format == Format::Rewarded   ? self->isLoadingRewardedAd
                                                     : self->isLoadingRewardedInterstitialAd;
        if (!SlotInRange(index, slots.size())) return;
        const size_t s = static_cast<size_t>(index);
        if (!ad) {
            flags[s] = false;
            const AdMobFormatFacts f = FactsOf(static_cast<int>(format));
            Debug::LogWarning(std::string("AdMob ") + f.title + " " + std::to_string(index) + " failed to load: " +
                              (self->_ExtraErrorLogs && error ? error->ToString() + " " + error->responseInfo
                                                              : error ? error->message : "no advert"));
            return;
        }
        // Stored only once loading has succeeded, so a filled slot means a loaded advert; whether
        // it can still be shown is asked of CanShowAd.
        slots[s] = ad;
        if (format != Format::RewardedInterstitial) FunnelService::SubscribeAdMobImpressions(unit, *ad);
        self->WatchFullScreen(format, index, *ad);
        Debug::Log(std::string("AdMob ") + FactsOf(static_cast<int>(format)).title + " ad loaded at index " +
                    std::to_string(index));
    });
}

// Joins a loaded advert to the rest of the loop. It runs once for each advert, straight after
// loading, since every new advert object starts without these listeners. Closing and failing to
// show both end in FullScreenEnded, so the slot is refilled in either case. The index means
// nothing for the app-open advert, which passes 0.
void AdmobManager::WatchFullScreen(Format format, int index, AdMobFullScreenAd& ad) {
    Ref<AdmobManager> self(this);
    const std::string unit = ad.AdUnitId();
    ad.OnAdFullScreenContentClosed.AddListener([self, format, index] {
        if (self) self->FullScreenEnded(format, index, true);
    });
    ad.OnAdFullScreenContentFailed.AddListener([self, format, index](const AdMobError& error) {
        Debug::LogWarning("AdMob advert failed to show: " + error.message);
        if (self) self->FullScreenEnded(format, index, false);
    });
    ad.OnAdPaid.AddListener([self, format, unit](const AdMobAdValue& value) {
        if (self) self->ReportRevenue(format, unit, value);
    });
}

// Clears the state of the advert that has just ended, asks for its replacement and then tells the
// listeners. A failed show takes the same path with closedNormally false, so FullScreenAd_Closed
// is raised but OnInterstitialClosed is not.
void AdmobManager::FullScreenEnded(Format format, int index, bool closedNormally) {
    // Must come before the switch: LoadAppOpenAd returns at once while this is false, and the
    // app-open case below calls it.
    CanShowAppOpen = true;
    const size_t i = static_cast<size_t>(index);
    switch (format) {
        case Format::Interstitial:
            // The flag has been on since the load began. Without this line the request below would
            // be refused as already loading and the slot would not be refilled.
            if (SlotInRange(index, isLoadingInterstitialAd.size())) isLoadingInterstitialAd[i] = false;
            RequestAndLoadInterstitialAd(index);
            break;
        case Format::Rewarded:
            if (SlotInRange(index, isLoadingRewardedAd.size())) isLoadingRewardedAd[i] = false;
            RequestAndLoadRewardedAd(index);
            break;
        case Format::RewardedInterstitial:
            if (SlotInRange(index, isLoadingRewardedInterstitialAd.size())) isLoadingRewardedInterstitialAd[i] = false;
            RequestAndLoadRewarded_InterstitalAd(index);
            break;
        case Format::AppOpen:
            // Cleared before FullScreenAd_Closed is raised, so a listener no longer sees an
            // app-open advert on screen.
            isShowingAppopen = false;
            isLoadingAppopenAd = false;
            LoadAppOpenAd();
            break;
        case Format::Banner: break;
    }
    FullScreenAd_Closed.Raise();
    if (format == Format::Interstitial && closedNormally) OnInterstitialClosed.Raise();
}

template <class T>
void AdmobManager::ShowSlot(Format format, int index, std::vector<std::shared_ptr<T>>& ads,
                            std::vector<bool>& /*loading*/, std::function<void()> reward,
                            std::function<void()> failed) {
    // Shows the slot's advert or reports that it cannot. A bad index, low memory or an advert that
    // is not ready each call failed and return; only the last also asks for a load, so that a
    // later attempt may succeed.
    const AdMobFormatFacts facts = FactsOf(static_cast<int>(format));
    if (!SlotInRange(index, ads.size())) {
        Debug::LogWarning(std::string("AdMob ") + facts.title + ": no slot " + std::to_string(index));
        CallIfSet(failed);
        return;
    }
    if (lowRam) {
        PrintStatus(std::string("LowRAM: no ") + facts.title);
        CallIfSet(failed);
        return;
    }
    const size_t i = static_cast<size_t>(index);
    // A copy of the pointer, which keeps the advert alive through Show even if an event empties or
    // refills the slot in the meantime.
    std::shared_ptr<T> ad = ads[i];
    if (!ad || !ad->CanShowAd()) {
        CallIfSet(failed);
        if (format == Format::Interstitial) RequestAndLoadInterstitialAd(index);
        else if (format == Format::Rewarded) RequestAndLoadRewardedAd(index);
        else RequestAndLoadRewarded_InterstitalAd(index);
        PrintStatus(std::string(facts.title) + " ad at index " + std::to_string(index) +
                    " is not ready yet so Loading it");
        return;
    }
    // Blocks app-open adverts until FullScreenEnded, so one cannot appear over this advert when
    // the app returns to the foreground. The flag and the event both come before Show, so
    // listeners can clear the screen first.
    CanShowAppOpen = false;
    FullScreenAd_Shown.Raise();
    if constexpr (std::is_same_v<T, AdMobInterstitialAd>) {
        (void)reward;
        ad->Show();
    } else {
        // The reward is paid from the SDK's reward callback and not from the closing event, so
        // closing the advert early does not by itself pay out.
        ad->Show([reward](const AdMobReward&) { CallIfSet(reward); });
    }
}

// This and the wrappers below tie each format to its own advert, loading and id lists. The pairing
// matters because the templates cannot detect lists taken from different formats.
void AdmobManager::RequestAndLoadInterstitialAd(int index) {
    LoadSlot(Format::Interstitial, index, _interstitialAd, isLoadingInterstitialAd, InterstitialAdId);
}
void AdmobManager::ShowInterstitialAd(int index) {
    ShowSlot(Format::Interstitial, index, _interstitialAd, isLoadingInterstitialAd, nullptr, nullptr);
}
void AdmobManager::RequestAndLoadRewardedAd(int index) {
    LoadSlot(Format::Rewarded, index, _rewardedAd, isLoadingRewardedAd, RewardedAdId);
}
void AdmobManager::ShowRewardedAd(int index, std::function<void()> reward, std::function<void()> failed) {
    ShowSlot(Format::Rewarded, index, _rewardedAd, isLoadingRewardedAd, std::move(reward), std::move(failed));
}
void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int index) {
    LoadSlot(Format::RewardedInterstitial, index, _rewardedInterstitialAd, isLoadingRewardedInterstitialAd,
             RewardedInterstitialAdId);
}
void AdmobManager::ShowRewardedInterstitalAd(int index, std::function<void()> reward, std::function<void()> failed) {
    // Having no slots at all is treated as a normal set-up here: it gives a debug line instead of
    // the warning ShowSlot logs for a bad index. The caller still gets failed.
    if (_rewardedInterstitialAd.empty()) {
        PrintStatus("_RewardedInterstitalAdUnit is Null");
        CallIfSet(failed);
        return;
    }
    ShowSlot(Format::RewardedInterstitial, index, _rewardedInterstitialAd, isLoadingRewardedInterstitialAd,
             std::move(reward), std::move(failed));
}

// The order of the tests matters: the range check comes first, so a negative index is never cast
// and used, and an empty slot gives false before CanShowAd is called.
bool AdmobManager::InterstitialReady(int index) const {
    return SlotInRange(index, _interstitialAd.size()) && _interstitialAd[static_cast<size_t>(index)] &&
           _interstitialAd[static_cast<size_t>(index)]->CanShowAd();
}
bool AdmobManager::RewardedReady(int index) const {
    return SlotInRange(index, _rewardedAd.size()) && _rewardedAd[static_cast<size_t>(index)] &&
           _rewardedAd[static_cast<size_t>(index)]->CanShowAd();
}
bool AdmobManager::RewardedInterstitialReady(int index) const {
    return SlotInRange(index, _rewardedInterstitialAd.size()) && _rewardedInterstitialAd[static_cast<size_t>(index)] &&
           _rewardedInterstitialAd[static_cast<size_t>(index)]->CanShowAd();
}

// ---- app-open ------------------------------------------------------------------------------

void AdmobManager::LoadAppOpenAd() {
    if (_AppOpenAdId.empty()) {
        PrintStatus("ADMOB _AppOpenAdId is Empty, Returning");
        return;
    }
    if (!CanRequest("app-open")) return;
    // False while a full-screen advert is up. FullScreenEnded sets it again and then calls this
    // method if the advert was an app-open one.
    if (!CanShowAppOpen) {
        PrintStatus("CanShowAppOpen =false");
        return;
    }
    if (isLoadingAppopenAd) {
        PrintStatus("isLoadingAppopenAd = true");
        return;
    }
    // Stays set after a successful load, so going to the background again does not replace an
    // advert that is waiting. A failed load, a show, an expiry or FullScreenEnded clears it.
    isLoadingAppopenAd = true;
    if (_appOpenAd) _appOpenAd->Destroy();
    _appOpenAd = nullptr;
    Ref<AdmobManager> self(this);
    const std::string unit = _AppOpenAdId;
    AdMobAppOpenAd::Load(unit, {}, [self, unit](std::shared_ptr<AdMobAppOpenAd> ad,
                                                const std::optional<AdMobError>& error) {
        if (!self) return;
        if (!ad) {
            self->isLoadingAppopenAd = false;
            Debug::LogWarning("AdMob app-open advert failed to load: " + (error ? error->message : ""));
            return;
        }
        self->_appOpenAd = ad;
        // The bare count is added to the clock, so TIMEOUT must be in the unit that
        // ServiceHub::Now counts in.
        self->_expireTime = ServiceHub::Now() + static_cast<double>(self->TIMEOUT.count());
        FunnelService::SubscribeAdMobImpressions(unit, *ad);
        self->WatchFullScreen(Format::AppOpen, 0, *ad);
        PrintStatus("App open ad loaded ");
    });
}

// Shows the app-open advert if it is ready and otherwise asks for one. It looks at neither the
// expiry time nor CanShowAppOpen; ShowAppOpenAdIfAvailable checks both before coming here, so a
// direct caller goes without those checks.
void AdmobManager::ShowAppOpenConditional() {
    // The launch path's gates hold here too: no app-open advert for an ad-free player or on a
    // device below the memory cut-off.
    if (AdsController::Instance && AdsController::Instance->_adsRemoved) {
        PrintStatus("Ads Removed Through RemoveAds Function");
        return;
    }
    if (lowRam) return;
    if (_appOpenAd && _appOpenAd->CanShowAd()) {
        // Set before the event is raised, because HideActiveBanners reads it to choose the
        // top-only case.
        isShowingAppopen = true;
        isLoadingAppopenAd = false;
        CanShowAppOpen = false;
        FullScreenAd_Shown.Raise();
        _appOpenAd->Show();
        PrintStatus("Showing AppOpen Ad.");
        return;
    }
    PrintStatus("Cant Showing AppOpen Ad.");
    LoadAppOpenAd();
}

// The full set of checks before an app-open advert: an id, adverts not removed, enough memory, no
// other full-screen advert up, and one that has not expired.
void AdmobManager::ShowAppOpenAdIfAvailable() {
    if (_AppOpenAdId.empty()) {
        PrintStatus("ADMOB _AppOpenAdId is Empty, Returning");
        return;
    }
    if (AdsController::Instance && AdsController::Instance->_adsRemoved) {
        PrintStatus("Ads Removed Through RemoveAds Function");
        return;
    }
    if (lowRam) return;
    if (!CanShowAppOpen) {
        PrintStatus("CanShowAppOpen = false so returning");
        return;
    }
    // An advert stored at clock 1000 with a TIMEOUT of 14400 may be shown up to and including
    // 15400. After that it is dropped and a new one requested, and nothing is shown this time.
    if (_appOpenAd && ServiceHub::Now() > _expireTime) {
        _appOpenAd->Destroy();
        _appOpenAd = nullptr;
        // Still set from the load of the old advert; LoadAppOpenAd would turn the new request away
        // if it were not cleared.
        isLoadingAppopenAd = false;
        PrintStatus("App open ad expired; loading a new one");
        LoadAppOpenAd();
        return;
    }
    ShowAppOpenConditional();
}

// Going to the background loads an advert so that it can be ready on return. Coming back leaves
// the choice to AdsCallerViaRemote, unless an app-open advert is already on screen.
void AdmobManager::OnAppStateChanged(AppState state) {
    if (lowRam) return;
    PrintStatus(std::string("App State changed to : ") + AppStateName(state));
    if (state == AppState::Background) LoadAppOpenAd();
    else if (!isShowingAppopen && AdsCallerViaRemote::Instance) AdsCallerViaRemote::Instance->ShowAppOpenOnForeGround();
}

// ---- revenue ---------------------------------------------------------------------------------

void AdmobManager::ReportRevenue(Format format, const std::string& adUnitId, const AdMobAdValue& value) {
    const AdMobFormatFacts facts = FactsOf(static_cast<int>(format));
    FunnelService::AddAdEvent(FunnelAdAction::Show, facts.gaType, facts.gaNetwork, adUnitId);
    EventLoggerService::LogEvent(
        "ad_impression", {AnalyticsParameter("ad_platform", "AdMob"), AnalyticsParameter("ad_source", "AdMob"),
                          AnalyticsParameter("ad_unit_name", adUnitId), AnalyticsParameter("ad_format", facts.adFormat),
                          AnalyticsParameter("value", static_cast<double>(value.valueMicros) / 1e6),
                          AnalyticsParameter("currency", value.currencyCode)});
    StartCoroutine(SendImpressionRecord(format, adUnitId, value));
}

// The id and the value are taken by copy because the routine goes on after ReportRevenue has
// returned, when references to the callback's arguments would no longer be valid.
Routine AdmobManager::SendImpressionRecord(Format format, std::string adUnitId, AdMobAdValue value) {
    co_await NextFrame{};
    // Stops only the impression record; the funnel and analytics events have been sent by now.
    if (adUnitId.empty()) {
        Debug::LogWarning("solarEvent: adUnitId is null or empty.");
        co_return;
    }
    AdImpressionRecord record;
    record.adNetworkPlatform = "ADMOB";
    record.mediationPlatform = _UseMediation ? "ADMOB Mediation" : "ADMOB NoN Mediation";
    record.adUnitId = adUnitId;
    record.adType = FactsOf(static_cast<int>(format)).solarType;
    // Revenue for a thousand impressions at this one's price: 2500 micros are 0.0025, which gives
    // an eCPM of 2.5.
    record.ecpm = static_cast<double>(value.valueMicros) / 1e6 * 1000.0;
    record.currency = "USD";
    record.rendered = true;
    record.customProperties["precision"] = std::string(AdMobPrecisionName(value.precision));
    record.customProperties["country"] = Device::SystemLanguage();
    ImpressionService::TrackAdImpression(record);
    PrintStatus("[Solar AdMob] Unit=" + adUnitId + ", Type=" + std::to_string(record.adType) +
                ", eCPM=" + std::to_string(record.ecpm) + ", Mediation=" + record.mediationPlatform);
}
