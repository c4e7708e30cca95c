/*
 * Runs banner, interstitial, rewarded and app-open adverts through the AppLovin MAX SDK. Start
 * sizes the per-slot lists and picks the ids; MemoryCheckAndStart then runs at once, or after
 * remote config has reported, and subscribes to the SDK events before it initializes the SDK. From
 * there the events drive the work: a failed load waits and tries the slot's next id, and a closed
 * advert loads its successor. The ids, attempt counts and showing flags sit in parallel lists
 * indexed by slot, so these must keep the length of their unit lists. Paid impressions are
 * reported to analytics and tracking.
 */
#include "ads/MaxMediation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "ads/AdSlots.h"
#include "ads/AdsController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/Device.h"
#include "platform/services/EventLoggerService.h"
#include "platform/services/FunnelService.h"
#include "platform/services/ImpressionService.h"
#include "platform/services/MaxSdk.h"
#include "remote/FirebaseRemoteConfigHandler.h"

namespace {
// The same name is given to ExpectDefaultsFrom in Awake and to DefaultsFilled once the ids are in
// the dictionary, so the two calls must go on sharing this constant.
constexpr const char* kBackEnd = "MAX";
constexpr const char* kTestInterstitial = "MAX-ANDROID-INTERSTITIAL";
constexpr const char* kTestRewarded = "MAX-ANDROID-REWARDED";

// Choice 0 gives ANDROID_1, 1 gives ANDROID_2 and 2 gives ANDROID_3; other numbers fall back to
// ANDROID_1. The result refers into the unit, so it must not outlive it.
const std::string& Choice(const MaxFullScreenUnit& unit, int choice) {
    return choice == 1 ? unit.ANDROID_2 : choice == 2 ? unit.ANDROID_3 : unit.ANDROID_1;
}

// The number is carried over unchanged, so this holds only while both enums list the nine
// positions in the same order.
MaxAdPosition ViewPosition(_bannerPosition p) { return static_cast<MaxAdPosition>(static_cast<int>(p)); }

// Adaptive banners span the width: only top, centre or bottom.
MaxAdPosition AdaptivePosition(_bannerPosition p) {
    // Positions are numbered row by row, three to a row, so integer division drops the column: 4 /
    // 3 = 1 gives Centered, and 6, 7 and 8 all give BottomCenter.
    const int row = static_cast<int>(p) / 3;
    return row == 0 ? MaxAdPosition::TopCenter : row == 1 ? MaxAdPosition::Centered : MaxAdPosition::BottomCenter;
}

// 1, 2, then 4 seconds.
float BackOff(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(2, attempt))); }

// The numbers are those SubscribeOnce hands to ReportRevenue: 1 for both banner kinds, 2
// interstitial, 3 rewarded. App-open is 4 and is reached through the default.
FunnelAdType FunnelType(int solarType) {
    switch (solarType) {
        case 1: return FunnelAdType::Banner;
        case 2: return FunnelAdType::Interstitial;
        case 3: return FunnelAdType::RewardedVideo;
        default: return FunnelAdType::AppOpen;
    }
}
}  // namespace

// Needs no MaxMediation object, which lets event handlers log without testing theirs. Nothing is
// printed until an AdsController exists with DebugMode on.
void MaxMediation::PrintStatus(const std::string& text, bool /*errorLog*/) {
    if (AdsController::Instance && AdsController::Instance->DebugMode) Debug::Log("###MaxMediation### " + text);
}

// ---- lifecycle ---------------------------------------------------------------------------

void MaxMediation::Awake() {
    // Announced in Awake, ahead of the defaults that Start supplies. The condition mirrors the one
    // in Start: if this back end were announced in a case where Start offers no defaults, the
    // matching DefaultsFilled call would not come.
    if (_UseRemoteConfig && !_TestMode && FirebaseRemoteConfigHandler::Instance)
        FirebaseRemoteConfigHandler::Instance->ExpectDefaultsFrom(kBackEnd);
}

// Prepares all per-slot state before anything can load. The event handlers index these lists by
// slot number, so the lists must have their full length before MemoryCheckAndStart subscribes.
void MaxMediation::Start() {
    _BannerAdId.clear();
    for (size_t i = 0; i < _BannerAdUnit.size(); ++i)
        // One id per slot, or the slots would replace one another in the network.
        _BannerAdId.push_back(_TestMode ? "MAX-ANDROID-BANNER-" + std::to_string(i) : TrimId(_BannerAdUnit[i].ANDROID));
    // The id lists get their length here because SetIds, called below, assigns by index and does
    // not grow them.
    InterstitialAdUnitId.assign(_InterstitialAdUnit.size(), "");
    RewardedAdUnitId.assign(_RewardedAdUnit.size(), "");
    interstitialAdAttempt.assign(_InterstitialAdUnit.size(), 0);
    rewardedAdAttempt.assign(_RewardedAdUnit.size(), 0);
    isShowingInterstitial.assign(_InterstitialAdUnit.size(), false);
    isShowingRewarded.assign(_RewardedAdUnit.size(), false);
    for (int i = 0; i < static_cast<int>(_InterstitialAdUnit.size()); ++i) SetIds(Kind::Interstitial, i, 0);
    for (int i = 0; i < static_cast<int>(_RewardedAdUnit.size()); ++i) SetIds(Kind::Rewarded, i, 0);
    SetIds(Kind::AppOpen, 0, 0);
    _bannerLoaded.assign(_BannerAdId.size(), false);
    _bannerShowing.assign(_BannerAdId.size(), false);
    _bannerShowingForAllADs.assign(_BannerAdId.size(), false);

    // With no remote values to wait for, the ids set above are final and the SDK can start now.
    // Test mode takes this path too, so dashboard ids cannot replace the test ids.
    if (!_UseRemoteConfig || _TestMode || !FirebaseRemoteConfigHandler::Instance) {
        MemoryCheckAndStart();
        return;
    }
    // The SDK starts when the handler reports: fetched (RemoteConfigUpdate) or failed.
    OfferDefaultsToRemoteConfig();
}

// Each subscription is stored with a tag, 0 for updated and 1 for failed, because an id alone does
// not tell OnDisable which event it belongs to.
void MaxMediation::OnEnable() {
    Ref<MaxMediation> self(this);
    listeners_.push_back({0, FirebaseRemoteConfigHandler::RemoteConfigUpdated.Subscribe([self] {
                              if (self) self->RemoteConfigUpdate();
                          })});
    // After a failed fetch the start goes ahead with the ids Start has set. The two flags are
    // tested here since MemoryCheckAndStart does not look at them itself.
    listeners_.push_back({1, FirebaseRemoteConfigHandler::RemoteConfigureFailed.Subscribe([self] {
                              if (self && self->_UseRemoteConfig && !self->_TestMode) self->MemoryCheckAndStart();
                          })});
}

void MaxMediation::OnDisable() {
    for (auto [which, id] : listeners_) {
        if (which == 0) FirebaseRemoteConfigHandler::RemoteConfigUpdated.Unsubscribe(id);
        else FirebaseRemoteConfigHandler::RemoteConfigureFailed.Unsubscribe(id);
    }
    // Emptied so that a later disable does not unsubscribe the same ids again; the next OnEnable
    // adds new ones.
    listeners_.clear();
}

void MaxMediation::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("_TestMode", _TestMode);
    t("lowRam", lowRam);
    t.Show("sdkReady", sdkReady_);
    t("rewardGiven", rewardGiven);
    t("_BannerAdId", _BannerAdId);
    t("InterstitialAdUnitId", InterstitialAdUnitId);
    t("RewardedAdUnitId", RewardedAdUnitId);
    t("AppOpenAdUnitId", AppOpenAdUnitId);
    t("interstitialAdAttempt", interstitialAdAttempt);
    t("rewardedAdAttempt", rewardedAdAttempt);
    t("_bannerLoaded", _bannerLoaded);
    t("_bannerShowing", _bannerShowing);
    t.Copied(FullScreenAd_Shown);
    t.Copied(FullScreenAd_Closed);
    t.Copied(OnInterstitialClosed);
    t.Copied(_UseRemoteConfig);
    t.Copied(StopShowingAdsOnLowEndDevices);
    t.Copied(minRamSize_GB);
    t.Copied(deviceRam);
    t.Copied(_BannerAdUnit);
    t.Copied(_InterstitialAdUnit);
    t.Copied(_RewardedAdUnit);
    t.Copied(_AppOpenAdUnit);
    t.Copied(_bannerShowingForAllADs);
    t.Copied(isShowingInterstitial);
    t.Copied(isShowingRewarded);
    t.Copied(AppOpenAdAttempt);
    t.Copied(isShowingAppOpen);
    t.Copied(isLoadingAppopenAd);
    t.Copied(CanShowAppOpen);
    t.Copied(CanShowAppOpenAtStartup);
}

// Sets the id that a slot uses from now on, without loading anything. The range is checked against
// the unit list while the write goes to the id list, so the id list must be at least as long. In
// test mode the choice makes no difference.
void MaxMediation::SetIds(Kind kind, int index, int choice) {
    switch (kind) {
        case Kind::Interstitial:
            if (!SlotInRange(index, _InterstitialAdUnit.size())) return;
            InterstitialAdUnitId[static_cast<size_t>(index)] =
                _TestMode ? kTestInterstitial : TrimId(Choice(_InterstitialAdUnit[static_cast<size_t>(index)], choice));
            break;
        case Kind::Rewarded:
            if (!SlotInRange(index, _RewardedAdUnit.size())) return;
            RewardedAdUnitId[static_cast<size_t>(index)] =
                _TestMode ? kTestRewarded : TrimId(Choice(_RewardedAdUnit[static_cast<size_t>(index)], choice));
            break;
        case Kind::AppOpen:
            AppOpenAdUnitId = _TestMode ? kTestInterstitial : TrimId(Choice(_AppOpenAdUnit, choice));
            break;
    }
}

// Publishes the configured ids as remote defaults, under keys such as
// Max_Interstitial_0_ANDROID_1. RemoteConfigUpdate builds the same Android keys, so a change to a
// prefix or suffix must be made in both. The caller must have checked that the handler exists.
void MaxMediation::OfferDefaultsToRemoteConfig() {
    auto& dict = FirebaseRemoteConfigHandler::Instance->dict;
    auto six = [&dict](const std::string& prefix, const MaxFullScreenUnit& u) {
        dict[prefix + "_ANDROID_1"] = TrimId(u.ANDROID_1);
        dict[prefix + "_ANDROID_2"] = TrimId(u.ANDROID_2);
        dict[prefix + "_ANDROID_3"] = TrimId(u.ANDROID_3);
        dict[prefix + "_IOS_1"] = TrimId(u.IOS_1);
        dict[prefix + "_IOS_2"] = TrimId(u.IOS_2);
        dict[prefix + "_IOS_3"] = TrimId(u.IOS_3);
    };
    for (size_t i = 0; i < _BannerAdUnit.size(); ++i) {
        dict["Max_Banner_" + std::to_string(i) + "_ANDROID"] = TrimId(_BannerAdUnit[i].ANDROID);
        dict["Max_Banner_" + std::to_string(i) + "_IOS"] = TrimId(_BannerAdUnit[i].IOS);
    }
    for (size_t i = 0; i < _InterstitialAdUnit.size(); ++i)
        six("Max_Interstitial_" + std::to_string(i), _InterstitialAdUnit[i]);
    for (size_t i = 0; i < _RewardedAdUnit.size(); ++i) six("Max_Rewarded_" + std::to_string(i), _RewardedAdUnit[i]);
    six("Max_AppOpen", _AppOpenAdUnit);
    DictUpdated = true;
    // Comes last, because it reports this back end's defaults as filled: entries written after it
    // could be missed.
    FirebaseRemoteConfigHandler::Instance->DefaultsFilled(kBackEnd);
}

// Copies the fetched ids over the configured ones and then starts the SDK. The handler's events
// reach this object even when remote config is switched off or test mode is on, hence the guard.
void MaxMediation::RemoteConfigUpdate() {
    if (!_UseRemoteConfig || _TestMode || !FirebaseRemoteConfigHandler::Instance) return;
    auto* handler = FirebaseRemoteConfigHandler::Instance.Get();
    // A blank or padded dashboard value must not replace an id that works.
    auto take = [handler](const std::string& key, std::string& target, const std::string& fallback) {
        // The result is trimmed before the test for empty, so a value of spaces alone counts as
        // blank and the target keeps its id.
        const std::string remote = TrimId(handler->AddOrUpdateKey(key, target, TrimId(fallback)));
        if (!remote.empty()) target = remote;
    };
    // Both lengths bound the loop because the id list is filled only in Start, and an update can
    // arrive after OnEnable but before that; the loop then does nothing.
    for (size_t i = 0; i < _BannerAdUnit.size() && i < _BannerAdId.size(); ++i)
        take("Max_Banner_" + std::to_string(i) + "_ANDROID", _BannerAdId[i], _BannerAdUnit[i].ANDROID);
    auto three = [&take](const std::string& prefix, std::string& inUse, MaxFullScreenUnit& u) {
        // The first key is taken twice, into the id in use and into the unit. SetIds later refills
        // the id in use from the unit, so without the second take the next SetIds with choice 0
        // would bring the configured id back over the remote one.
        const std::string first = u.ANDROID_1;
        take(prefix + "_ANDROID_1", inUse, first);
        take(prefix + "_ANDROID_1", u.ANDROID_1, first);
        const std::string second = u.ANDROID_2;
        take(prefix + "_ANDROID_2", u.ANDROID_2, second);
        const std::string third = u.ANDROID_3;
        take(prefix + "_ANDROID_3", u.ANDROID_3, third);
    };
    for (size_t i = 0; i < _InterstitialAdUnit.size() && i < InterstitialAdUnitId.size(); ++i)
        three("Max_Interstitial_" + std::to_string(i), InterstitialAdUnitId[i], _InterstitialAdUnit[i]);
    for (size_t i = 0; i < _RewardedAdUnit.size() && i < RewardedAdUnitId.size(); ++i)
        three("Max_Rewarded_" + std::to_string(i), RewardedAdUnitId[i], _RewardedAdUnit[i]);
    three("Max_AppOpen", AppOpenAdUnitId, _AppOpenAdUnit);
    // Follows the last take, so the first loads already use the remote ids.
    MemoryCheckAndStart();
}

void MaxMediation::MemoryCheckAndStart() {
    // The handler may report more than once (a later fetch, a failure): one start.
    if (started_) return;
    // Set before the memory test, so a device turned down for low memory is not measured again by
    // a later report.
    started_ = true;
    deviceRam = Device::SystemMemoryMB();
    // Gigabytes are turned into megabytes: a minimum of 2 gives 2048, so a device reporting 1900
    // MB gets no adverts and one reporting exactly 2048 does. The SDK is then not initialized, and
    // lowRam makes the load and show methods return early.
    if (StopShowingAdsOnLowEndDevices && deviceRam < minRamSize_GB * 1024) {
        lowRam = true;
        Debug::Log("MAX adverts are off on this device: " + std::to_string(deviceRam) + " MB is below " +
                   std::to_string(minRamSize_GB) + " GB");
        return;
    }
    // Listeners go in before initialization begins, or an early OnSdkInitialized event could be
    // missed and no first load would follow.
    SubscribeOnce();
    MaxSdk::InitializeSdk();
    FunnelService::SubscribeMaxImpressions();
}

// Joins the SDK's events to this object. The flag matters because a second set of listeners would
// double each reward and revenue report. The handlers hold a Ref and test it before they touch the
// object.
void MaxMediation::SubscribeOnce() {
    if (subscribed_) return;
    subscribed_ = true;
    Ref<MaxMediation> self(this);
    MaxCallbacks& events = MaxSdk::Events();
    events.OnSdkInitialized.AddListener([self](const MaxSdkConfiguration& c) {
        if (self) self->OnSdkInitialized(c);
    });
    // Banners and medium rectangles share their handlers.
    for (MaxAdViewCallbacks* view : {&events.Banner, &events.MRec}) {
        // Fires for refreshes as well as for the first load, so the earlier value of the loaded
        // flag decides whether there is a waiting request to fulfil.
        view->OnAdLoaded.AddListener([self](const std::string& unit, const MaxAdInfo&) {
            if (!self) return;
            // A banner asked for before it had loaded appears now, not at some later request.
            for (size_t i = 0; i < self->_BannerAdId.size(); ++i) {
                if (self->_BannerAdId[i] != unit) continue;
                const bool first = !self->_bannerLoaded[i];
                self->_bannerLoaded[i] = true;
                if (first && self->_bannerShowing[i]) {
                    // Lowered before the call because Show_BannerAd raises it again only if it
                    // really shows the banner. Should it refuse, the slot is not left marked as
                    // showing.
                    self->_bannerShowing[i] = false;
                    self->Show_BannerAd(static_cast<int>(i));
                }
            }
        });
        view->OnAdLoadFailed.AddListener([self](const std::string& unit, const MaxErrorInfo& error) {
            if (!self) return;
            for (size_t i = 0; i < self->_BannerAdId.size(); ++i)
                if (self->_BannerAdId[i] == unit) self->_bannerLoaded[i] = false;
            PrintStatus("Banner failed to load with error code: " + std::to_string(error.code));
        });
        view->OnAdRevenuePaid.AddListener([self](const std::string&, const MaxAdInfo& info) {
            if (self) self->ReportRevenue(1, info);
        });
    }
    // Ties one group of SDK events to its Kind and its reporting number, so the three full-screen
    // formats can share one set of handlers.
    struct Format {
        MaxFullScreenCallbacks* events;
        Kind kind;
        int solarType;
    };
    for (Format f : {Format{&events.Interstitial, Kind::Interstitial, 2}, Format{&events.Rewarded, Kind::Rewarded, 3},
                     Format{&events.AppOpen, Kind::AppOpen, 4}}) {
        // A copy for the handlers to capture: f lasts for one pass of the loop, while the handlers
        // live on.
        const Kind kind = f.kind;
        f.events->OnAdLoaded.AddListener([self, kind](const std::string& unit, const MaxAdInfo&) {
            if (!self) return;
            if (kind == Kind::AppOpen) {
                self->SetIds(Kind::AppOpen, 0, 0);
                if (self->CanShowAppOpenAtStartup && SceneManager::GetActiveScene().buildIndex() == 0)
                    self->CanShowAppOpenAtStartup = false;
                PrintStatus("AppOpen loaded");
                return;
            }
            const int slot = self->SlotOf(kind == Kind::Interstitial ? self->InterstitialAdUnitId : self->RewardedAdUnitId, unit);
            if (slot >= 0) self->SetIds(kind, slot, 0);
            Debug::Log(std::string("MAX ") + (kind == Kind::Interstitial ? "Interstitial" : "Rewarded") +
                       " loaded at index " + std::to_string(slot));
        });
        f.events->OnAdLoadFailed.AddListener([self, kind](const std::string& unit, const MaxErrorInfo& error) {
            if (!self) return;
            if (kind == Kind::AppOpen) {
                // Must be lowered before the retry, or LoadAppOpen would take the failed request
                // for one still under way and return.
                self->isLoadingAppopenAd = false;
                Debug::LogWarning("MAX app-open failed to load (" + unit + "): " + std::to_string(error.code) +
                                  "; trying again in " + std::to_string(static_cast<int>(BackOff(self->AppOpenAdAttempt))) + " s");
                self->StartCoroutine(self->RetryLoad(Kind::AppOpen, 0, BackOff(self->AppOpenAdAttempt)));
                return;
            }
            auto& ids = kind == Kind::Interstitial ? self->InterstitialAdUnitId : self->RewardedAdUnitId;
            auto& attempts = kind == Kind::Interstitial ? self->interstitialAdAttempt : self->rewardedAdAttempt;
            // The SDK names the ad unit and not the slot, so the slot is found through the id in
            // use. An id that no slot uses now gets no retry.
            const int slot = self->SlotOf(ids, unit);
            if (slot < 0) return;
            // Reads the count before RetryLoad moves it on, so the first failure, with a count of
            // 0, waits 1 second.
            const float wait = BackOff(attempts[static_cast<size_t>(slot)]);
            Debug::LogWarning(std::string("MAX ") + (kind == Kind::Interstitial ? "Interstitial" : "Rewarded") + " " +
                              unit + " failed to load with error code: " + std::to_string(error.code) + " (" +
                              error.message + "); the next id in " + std::to_string(static_cast<int>(wait)) + " s");
            self->StartCoroutine(self->RetryLoad(kind, slot, wait));
        });
        f.events->OnAdDisplayed.AddListener([self, kind](const std::string& unit, const MaxAdInfo&) {
            if (!self) return;
            // The showing flags follow the SDK's report that the advert is on screen, not the call
            // that asked for it. FullScreenEnded lowers them.
            if (kind == Kind::AppOpen) self->isShowingAppOpen = true;
            else if (int s = self->SlotOf(kind == Kind::Interstitial ? self->InterstitialAdUnitId : self->RewardedAdUnitId, unit); s >= 0)
                (kind == Kind::Interstitial ? self->isShowingInterstitial : self->isShowingRewarded)[static_cast<size_t>(s)] = true;
        });
        f.events->OnAdHidden.AddListener([self, kind](const std::string& unit, const MaxAdInfo&) {
            if (self) self->FullScreenEnded(kind, unit, false);
        });
        // A failed display ends the advert just as closing does, so both share FullScreenEnded.
        // The last argument tells them apart: it holds back OnInterstitialClosed and makes a
        // rewarded advert answer with failure.
        f.events->OnAdDisplayFailed.AddListener(
            [self, kind](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
                Debug::LogWarning("MAX advert failed to display: " + std::to_string(error.code));
                if (self) self->FullScreenEnded(kind, unit, true);
            });
        const int solarType = f.solarType;
        f.events->OnAdRevenuePaid.AddListener([self, solarType](const std::string&, const MaxAdInfo& info) {
            if (self) self->ReportRevenue(solarType, info);
        });
    }
    events.Rewarded.OnAdReceivedReward.AddListener([self](const std::string&, const MaxReward&, const MaxAdInfo&) {
        if (!self) return;
        // FullScreenEnded reads this flag when the advert closes; once it is up, closing no longer
        // calls the failure callback.
        self->rewardGiven = true;
        CallIfSet(self->reward_);
        PrintStatus("Rewarded ad received reward");
    });
    events.Rewarded.OnAdClicked.AddListener([](const std::string&, const MaxAdInfo&) {
        PrintStatus("Max Rewarded ad clicked");
    });
}

void MaxMediation::OnSdkInitialized(const MaxSdkConfiguration& configuration) {
    if (!configuration.isSuccessfullyInitialized) {
        // Every load would fail: leave the network alone rather than retry for ever.
        Debug::LogWarning("MAX SDK failed to initialize; no MAX adverts this run");
        return;
    }
    // Raised before the loads below, since the load methods return at once while it is down.
    sdkReady_ = true;
    Debug::Log("MAX SDK Initialized");
    LoadAppOpen();
    for (int i = 0; i < static_cast<int>(InterstitialAdUnitId.size()); ++i) {
        isShowingInterstitial[static_cast<size_t>(i)] = false;
        // Goes back to the first choice and reads it from the unit list again, which by now holds
        // any remote ids.
        SetIds(Kind::Interstitial, i, 0);
        LoadInterstitial(i);
    }
    for (int i = 0; i < static_cast<int>(RewardedAdUnitId.size()); ++i) {
        isShowingRewarded[static_cast<size_t>(i)] = false;
        SetIds(Kind::Rewarded, i, 0);
        LoadRewardedAd(i);
        PrintStatus(std::to_string(i) + "   Rwded Index ");
    }
    for (int i = 0; i < BannerSlotCount(); ++i) {
        _bannerLoaded[static_cast<size_t>(i)] = _bannerShowing[static_cast<size_t>(i)] =
            _bannerShowingForAllADs[static_cast<size_t>(i)] = false;
        CreateBanner(i);
    }
}

// Finds the slot whose id in use equals the given one exactly, or -1, which callers must test
// before they index. Of several equal ids the lowest slot wins, as in test mode, where
// interstitial slots share one id.
int MaxMediation::SlotOf(const std::vector<std::string>& ids, const std::string& adUnitId) const {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == adUnitId) return static_cast<int>(i);
    return -1;
}

// Waits, moves the slot to its next id and loads again. Starting at count 0, ANDROID_1 fails, 1 s
// passes and ANDROID_2 is tried; after another failure and 2 s, ANDROID_3; after a third and 4 s,
// the count returns to 0 and ANDROID_1 comes round again. There is no limit on the rounds.
Routine MaxMediation::RetryLoad(Kind kind, int index, float seconds) {
    // Real time, so a game paused through the time scale does not hold up the retry.
    co_await WaitForSecondsRealtime{seconds};
    // The reference is taken after the wait, so none into a list is held while the coroutine is
    // suspended.
    int& attempt = kind == Kind::AppOpen       ? AppOpenAdAttempt
                   : kind == Kind::Interstitial ? interstitialAdAttempt[static_cast<size_t>(index)]
                                                : rewardedAdAttempt[static_cast<size_t>(index)];
    attempt = attempt == 2 ? 0 : attempt + 1;
    // The load methods read the id in use, so it has to be switched before they are called.
    SetIds(kind, index, attempt);
    if (kind == Kind::AppOpen) LoadAppOpen();
    else if (kind == Kind::Interstitial) LoadInterstitial(index);
    else LoadRewardedAd(index);
}

// ---- banners ---------------------------------------------------------------------------------

void MaxMediation::CreateBanner(int index) {
    // Neither list is range-checked here, so the index must be valid for both.
    const MaxBannerUnit& unit = _BannerAdUnit[static_cast<size_t>(index)];
    const std::string& id = _BannerAdId[static_cast<size_t>(index)];
    // Medium rectangles have their own set of SDK calls. The load, show, hide and destroy methods
    // choose between the two sets by bannerSize again, so a slot's size must not change once its
    // view exists.
    switch (unit.bannerSize) {
        case BannerSize::Banner:
            MaxSdk::SetBannerExtraParameter(id, "adaptive_banner", "false");
            MaxSdk::CreateBanner(id, MaxAdViewConfiguration{ViewPosition(unit.AdPosition)});
            MaxSdk::SetBannerBackgroundColor(id, Color(0, 0, 0, 1));
            break;
        case BannerSize::Adaptive:
            MaxSdk::SetBannerExtraParameter(id, "adaptive_banner", "true");
            MaxSdk::CreateBanner(id, AdaptivePosition(unit.AdPosition));
            MaxSdk::SetBannerBackgroundColor(id, Color(0, 0, 0, 1));
            break;
        case BannerSize::MediumRectangle:
            MaxSdk::SetMRecExtraParameter(id, "adaptive_banner", "false");
            MaxSdk::CreateMRec(id, MaxAdViewConfiguration{ViewPosition(unit.AdPosition)});
            MaxSdk::SetMRecBackgroundColor(id, Color(0, 0, 0, 1));
            break;
    }
}

void MaxMediation::Load_BannerAd(int index) {
    // Requests made before the SDK is ready are dropped here, not queued.
    if (!SlotInRange(index, _BannerAdId.size()) || lowRam || !sdkReady_) return;
    const std::string& id = _BannerAdId[static_cast<size_t>(index)];
    if (_BannerAdUnit[static_cast<size_t>(index)].bannerSize == BannerSize::MediumRectangle) {
        MaxSdk::LoadMRec(id);
        MaxSdk::StartMRecAutoRefresh(id);
    } else {
        MaxSdk::LoadBanner(id);
        MaxSdk::StartBannerAutoRefresh(id);
    }
}

void MaxMediation::Show_BannerAd(int index) {
    // A request ends in one of three ways: refused, remembered while a load runs, or shown at
    // once. Only the last two mark the slot in _bannerShowing, so that flag means wanted or
    // visible.
    if (lowRam) {
        PrintStatus("CanShowBanner is False: LowRAM");
        return;
    }
    if (!SlotInRange(index, _BannerAdId.size())) {
        PrintStatus("CanShowBanner is False: _BannerAdUnit is Null");
        return;
    }
    const size_t i = static_cast<size_t>(index);
    // HideActiveBanners is holding this banner back. ShowActiveBanners lowers the mark before it
    // calls here, and Hide_BannerAd drops it altogether.
    if (_bannerShowingForAllADs[i]) {
        PrintStatus("CanShowBanner is False: _bannerShowingForAllADs is true");
        return;
    }
    if (_BannerAdId[i].empty() || !_bannerLoaded[i]) {
        _bannerShowing[i] = true;  // wanted: shown as soon as it has loaded
        Load_BannerAd(index);
        return;
    }
    if (_BannerAdUnit[i].bannerSize == BannerSize::MediumRectangle) MaxSdk::ShowMRec(_BannerAdId[i]);
    else MaxSdk::ShowBanner(_BannerAdId[i]);
    _bannerShowing[i] = true;
}

void MaxMediation::Hide_BannerAd(int index) {
    if (lowRam || !SlotInRange(index, _BannerAdId.size())) return;
    const size_t i = static_cast<size_t>(index);
    if (_BannerAdUnit[i].bannerSize == BannerSize::MediumRectangle) MaxSdk::HideMRec(_BannerAdId[i]);
    else MaxSdk::HideBanner(_BannerAdId[i]);
    // Clearing both flags makes an explicit hide final: a request still waiting for its load is
    // cancelled, and ShowActiveBanners will not bring the banner back.
    _bannerShowing[i] = _bannerShowingForAllADs[i] = false;
}

void MaxMediation::Destroy_BannerAd(int index) {
    if (lowRam) return;
    if (!SlotInRange(index, _BannerAdId.size())) {
        PrintStatus("_bannerViews " + std::to_string(index) + " is Out of bound");
        return;
    }
    const size_t i = static_cast<size_t>(index);
    if (_BannerAdUnit[i].bannerSize == BannerSize::MediumRectangle) MaxSdk::DestroyMRec(_BannerAdId[i]);
    else MaxSdk::DestroyBanner(_BannerAdId[i]);
    // The view is gone, so the loaded flag falls together with the two showing flags.
    _bannerLoaded[i] = _bannerShowing[i] = _bannerShowingForAllADs[i] = false;
}

// Hides the banners for a while and marks them for ShowActiveBanners. A second call finds none
// showing and leaves the earlier marks alone, so repeated calls do not lose track of what to
// restore.
void MaxMediation::HideActiveBanners() {
    for (int i = 0; i < BannerSlotCount(); ++i) {
        if (!_bannerShowing[static_cast<size_t>(i)]) continue;
        Hide_BannerAd(i);
        // Has to follow Hide_BannerAd, which clears this same mark.
        _bannerShowingForAllADs[static_cast<size_t>(i)] = true;
    }
}

bool MaxMediation::AnyFullScreenShowing() const {
    return isShowingAppOpen || std::find(isShowingInterstitial.begin(), isShowingInterstitial.end(), true) !=
                                   isShowingInterstitial.end() ||
           std::find(isShowingRewarded.begin(), isShowingRewarded.end(), true) != isShowingRewarded.end();
}

void MaxMediation::ShowActiveBanners() {
    // Banners stay hidden while a full-screen advert is up. FullScreenEnded lowers the advert's
    // flag before it raises FullScreenAd_Closed, so a listener may call this from that event.
    if (AnyFullScreenShowing()) {
        PrintStatus("AnyFullScreenAdShowing_Max returned False, means Any Full Screen Ad Already Active");
        return;
    }
    for (int i = 0; i < BannerSlotCount(); ++i) {
        const size_t s = static_cast<size_t>(i);
        if (!_bannerShowingForAllADs[s] || _bannerShowing[s]) continue;
        // Lowered first, because Show_BannerAd refuses a slot that still carries the mark.
        _bannerShowingForAllADs[s] = false;
        Show_BannerAd(i);
    }
}

// ---- full-screen ---------------------------------------------------------------------------

void MaxMediation::LoadInterstitial(int index) {
    if (lowRam) {
        PrintStatus("Cant Load Interstitial Max: LowRAM");
        return;
    }
    // An early call is simply dropped; OnSdkInitialized loads each slot once the SDK is up.
    if (!sdkReady_ || !SlotInRange(index, InterstitialAdUnitId.size())) return;
    MaxSdk::LoadInterstitial(InterstitialAdUnitId[static_cast<size_t>(index)]);
}

void MaxMediation::LoadRewardedAd(int index) {
    if (lowRam) {
        PrintStatus("Cant Load Rewarded Max: LowRAM");
        return;
    }
    if (!sdkReady_ || !SlotInRange(index, RewardedAdUnitId.size())) return;
    MaxSdk::LoadRewardedAd(RewardedAdUnitId[static_cast<size_t>(index)]);
}

bool MaxMediation::InterstitialReady(int index) const {
    // The order of the tests matters: the range is checked before the id is indexed, and the SDK
    // is asked only after it has initialized.
    return sdkReady_ && SlotInRange(index, InterstitialAdUnitId.size()) &&
           MaxSdk::IsInterstitialReady(InterstitialAdUnitId[static_cast<size_t>(index)]);
}

bool MaxMediation::RewardedReady(int index) const {
    return sdkReady_ && SlotInRange(index, RewardedAdUnitId.size()) &&
           MaxSdk::IsRewardedAdReady(RewardedAdUnitId[static_cast<size_t>(index)]);
}

void MaxMediation::ShowInterstitialAd(int index) {
    if (lowRam || !SlotInRange(index, InterstitialAdUnitId.size())) return;
    // If nothing is ready, the call starts a load and gives up. The advert is not shown later by
    // itself; the caller has to ask again.
    if (!InterstitialReady(index)) {
        PrintStatus("Called Show Max Interstitail Ad But Not Loaded");
        LoadInterstitial(index);
        return;
    }
    MaxSdk::ShowInterstitial(InterstitialAdUnitId[static_cast<size_t>(index)]);
    PrintStatus("Max Interstitail Ad Showing");
    // Raised on the request, before the SDK confirms the display. If the display then fails,
    // FullScreenEnded raises FullScreenAd_Closed once it has found the slot.
    FullScreenAd_Shown.Raise();
}

void MaxMediation::ShowRewardedAd(int index, Callback reward, Callback failed) {
    // When the advert cannot be shown, failed is called before the method returns and neither
    // callback is stored, so callers must expect an immediate answer.
    if (lowRam || !SlotInRange(index, RewardedAdUnitId.size())) {
        PrintStatus("Cant Show Rewarded Max");
        CallIfSet(failed);
        return;
    }
    if (!RewardedReady(index)) {
        LoadRewardedAd(index);
        CallIfSet(failed);
        return;
    }
    // There is one pair of callbacks for all rewarded slots, and a new show replaces it. It is
    // stored before the SDK call because the reward and closing events use it.
    reward_ = std::move(reward);
    failed_ = std::move(failed);
    // Reset for each show, or a reward from the last advert would hide the failure of this one.
    rewardGiven = false;
    MaxSdk::ShowRewardedAd(RewardedAdUnitId[static_cast<size_t>(index)]);
    FullScreenAd_Shown.Raise();
}

void MaxMediation::FullScreenEnded(Kind kind, const std::string& adUnitId, bool displayFailed) {
    if (kind == Kind::AppOpen) {
        isShowingAppOpen = false;
        // This flag stays up from the load request until the advert ends, so it must be lowered
        // here for LoadAppOpen to request the next one.
        isLoadingAppopenAd = false;
        SetIds(Kind::AppOpen, 0, 0);
        LoadAppOpen();
        FullScreenAd_Closed.Raise();
        return;
    }
    auto& ids = kind == Kind::Interstitial ? InterstitialAdUnitId : RewardedAdUnitId;
    const int slot = SlotOf(ids, adUnitId);
    // No slot uses this id any more: nothing is reloaded and no event is raised.
    if (slot < 0) return;
    const size_t s = static_cast<size_t>(slot);
    // Comes after the lookup, since changing the id first could make the slot impossible to find.
    SetIds(kind, slot, 0);
    if (kind == Kind::Interstitial) {
        isShowingInterstitial[s] = false;
        LoadInterstitial(slot);
        FullScreenAd_Closed.Raise();
        // Listeners of this event hear only of adverts that were really on screen, while
        // FullScreenAd_Closed is raised for failed displays as well.
        if (!displayFailed) OnInterstitialClosed.Raise();
        PrintStatus(" MAX INTER CLOSED ");
        return;
    }
    PrintStatus("Rewarded ad dismissed");
    LoadRewardedAd(slot);
    // One answer per advert: the reward, or else the failure.
    Callback failed = std::move(failed_);
    // Both members are emptied before the callback runs from its local copy. If that callback
    // starts another rewarded advert, the new pair is kept and not wiped by these lines.
    reward_ = {};
    failed_ = {};
    // An advert closed early, with no reward, counts as a failure just like one that could not be
    // displayed.
    if (displayFailed || !rewardGiven) CallIfSet(failed);
    isShowingRewarded[s] = false;
    FullScreenAd_Closed.Raise();
}

// ---- app-open ---------------------------------------------------------------------------------

void MaxMediation::LoadAppOpen() {
    if (AppOpenAdUnitId.empty()) {
        PrintStatus("MAX_AppOpenAdId is Empty, Returning");
        return;
    }
    if (lowRam) {
        PrintStatus("Cant Load AppOpen Max: LowRAM");
        return;
    }
    // Allows one request at a time. A successful load does not lower the flag, so calls made while
    // a loaded advert waits to be shown do not request another.
    if (isLoadingAppopenAd) {
        PrintStatus("IsloadingAppOpen Max = true Already");
        return;
    }
    if (!sdkReady_) return;
    // Set only after the readiness test: raised any earlier, a call before initialization would
    // leave it up and block the first real load.
    isLoadingAppopenAd = true;
    MaxSdk::LoadAppOpenAd(AppOpenAdUnitId);
}

void MaxMediation::ShowAppOpenConditional() {
    // Checked here as well as in ShowAppOpenAdIfAvailable, so a direct call to this method also
    // respects removed ads and low memory.
    if ((AdsController::Instance && AdsController::Instance->_adsRemoved) || lowRam) return;
    if (sdkReady_ && MaxSdk::IsAppOpenAdReady(AppOpenAdUnitId)) {
        PrintStatus("Showing Max APP OPEN");
        MaxSdk::ShowAppOpenAd(AppOpenAdUnitId);
        FullScreenAd_Shown.Raise();
        return;
    }
    PrintStatus("CAn't SHow APP OPEN");
    // Prepares an advert for a later request; this one ends without showing anything.
    LoadAppOpen();
}

void MaxMediation::ShowAppOpenAdIfAvailable() {
    // Adds two conditions to those of ShowAppOpenConditional: there must be an id, and
    // CanShowAppOpen must be on.
    if (AppOpenAdUnitId.empty() || lowRam || !CanShowAppOpen) return;
    if (AdsController::Instance && AdsController::Instance->_adsRemoved) {
        PrintStatus("Ads Removed Through RemoveAds Function");
        return;
    }
    ShowAppOpenConditional();
}

void MaxMediation::ShowDebugMediation() { MaxSdk::ShowMediationDebugger(); }

// ---- revenue ---------------------------------------------------------------------------------

void MaxMediation::ReportRevenue(int solarType, const MaxAdInfo& info) {
    // Sends one paid impression to three places: analytics, the funnel service and, a frame later,
    // the impression record. The value here is the revenue of this single impression, not the
    // per-thousand figure used in the record.
    EventLoggerService::LogEvent(
        "ad_impression",
        {AnalyticsParameter("ad_platform", "AppLovin"), AnalyticsParameter("ad_source", info.networkName),
         AnalyticsParameter("ad_unit_name", info.adUnitIdentifier), AnalyticsParameter("ad_format", info.adFormat),
         AnalyticsParameter("value", info.revenue), AnalyticsParameter("currency", "USD")});
    FunnelService::AddAdEvent(FunnelAdAction::Show, FunnelType(solarType), info.networkName, info.adUnitIdentifier);
    StartCoroutine(SendImpressionRecord(solarType, info));
}

// Takes info by value because the coroutine resumes on the next frame, when the object passed to
// the SDK's handler may no longer exist.
Routine MaxMediation::SendImpressionRecord(int solarType, MaxAdInfo info) {
    co_await NextFrame{};
    // A record without an ad unit could not be assigned to one, so it is dropped with a warning;
    // the analytics and funnel events have already gone out.
    if (info.adUnitIdentifier.empty()) {
        Debug::LogWarning("solarEvent: adUnitId is null or empty.");
        co_return;
    }
    AdImpressionRecord record;
    record.adNetworkPlatform = "Max";
    record.mediationPlatform = "Max Mediation";
    record.adUnitId = info.adUnitIdentifier;
    record.adType = solarType;
    // eCPM is the revenue per thousand impressions: an impression that paid 0.002 USD is recorded
    // as 2.0.
    record.ecpm = info.revenue * 1000.0;
    record.currency = "USD";
    record.rendered = true;
    record.customProperties["precision"] = info.revenuePrecision;
    record.customProperties["country"] = Device::SystemLanguage();
    ImpressionService::TrackAdImpression(record);
    PrintStatus("[Solar Max] Unit=" + info.adUnitIdentifier + ", Type=" + std::to_string(solarType) +
                ", eCPM=" + std::to_string(record.ecpm));
}
