/*
 * Requests for banners and full-screen adverts are passed to the AdMob and MAX back-ends, either
 * at once or behind a countdown overlay. The countdown versions build a Countdown of load, ready
 * and final calls, which StartCountdown hands to the RunCountdown coroutine; its final call then
 * shows the advert. Overlay options live in _LoadingAdStuff, with a copy taken in Awake that
 * SetDefaultLoadingValues puts back. The back-ends report a full-screen advert opening and closing
 * through events subscribed in OnEnable, and these hide and restore the banners. Awake must run
 * before any request, because it sets Instance, the ad-free flag and the default options.
 */
#include "ads/AdsController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "ads/AdSlots.h"
#include "ads/AdmobManager.h"
#include "ads/MaxMediation.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "remote/FirebaseRemoteConfigHandler.h"

namespace {
// Overlay parts are optional: an unassigned panel is skipped, so callers don't test each reference
// themselves.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Static so that lambdas holding no controller can log too. Nothing is printed until Awake has set
// Instance, nor while DebugMode is off.
void AdsController::PrintStatus(const std::string& text, bool /*errorLog*/) {
    if (Instance && Instance->DebugMode) Debug::Log("###AdsController### " + text);
}

// ---- lifecycle ---------------------------------------------------------------------------

void AdsController::Awake() {
    // A second controller, for example from a scene loaded again, removes its whole object and
    // returns before it touches the back-ends, the stored flag or Instance.
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = Ref<AdsController>(this);
    // Only an object without a parent is marked to survive scene loads; under a parent, its
    // lifetime is left to that parent.
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
    // The controller's TestMode overwrites the back-ends' own setting, so this one switch governs
    // both networks.
    if (_admobManager) _admobManager->_TestMode = TestMode;
    if (_maxMediation) _maxMediation->_TestMode = TestMode;
    // The key is written as 0 on a first run, so it exists from then on. Only a stored value of
    // exactly 1 turns adverts off.
    if (!PlayerPrefs::HasKey(PrefKeys::AdsRemoved)) PlayerPrefs::SetInt(PrefKeys::AdsRemoved, 0);
    _adsRemoved = PlayerPrefs::GetInt(PrefKeys::AdsRemoved) == 1;
    // The options as set up are saved before any request can change them. SetDefaultLoadingValues
    // restores from these copies, so options from a custom request don't carry over into the next
    // ordinary one.
    ShowLoadingBar_Defualt = _LoadingAdStuff.ShowLoadingBar;
    ShowWhenLoaded_Defualt = _LoadingAdStuff.ShowWhenLoaded;
    ShowBackground_Defualt = _LoadingAdStuff.ShowBackground;
    PauseTimeScale_Defualt = _LoadingAdStuff.PauseTimeScale;
}

void AdsController::Start() { SetActive(_LoadingAdStuff._Timer_Panel, false); }

void AdsController::OnEnable() { SubscribeBackEnds(true); }

void AdsController::OnDisable() { SubscribeBackEnds(false); }

// Connects or disconnects the shown and closed events of both back-ends. The ids are kept in a
// fixed order, shown at 0 and closed at 1, and unsubscribing relies on it. Calls with true and
// false must alternate, as OnEnable and OnDisable do: a second true would drop the old ids while
// their handlers stayed subscribed.
void AdsController::SubscribeBackEnds(bool on) {
    // The size test covers a disable with no earlier subscription, where the list is empty and
    // indexing it would be out of range.
    if (_maxMediation && !on && maxListeners_.size() == 2) {
        _maxMediation->FullScreenAd_Shown.Unsubscribe(maxListeners_[0]);
        _maxMediation->FullScreenAd_Closed.Unsubscribe(maxListeners_[1]);
    }
    maxListeners_.clear();
    if (_maxMediation && on) {
        Ref<AdsController> self(this);
        maxListeners_ = {_maxMediation->FullScreenAd_Shown.Subscribe([self] {
                             if (self) self->HideActiveBanners_All();
                         }),
                         _maxMediation->FullScreenAd_Closed.Subscribe([self] {
                             if (self) self->ShowActiveBanners_All();
                         })};
    }
    // The MAX half has to stay above this return, or a setup without AdMob would never get its MAX
    // events.
    if (!_admobManager) return;
    if (!on) {
        if (listeners_.size() == 2) {
            _admobManager->FullScreenAd_Shown.Unsubscribe(listeners_[0]);
            _admobManager->FullScreenAd_Closed.Unsubscribe(listeners_[1]);
        }
        listeners_.clear();
        return;
    }
    Ref<AdsController> self(this);
    listeners_ = {_admobManager->FullScreenAd_Shown.Subscribe([self] {
                      if (self) self->HideActiveBanners_All();
                  }),
                  _admobManager->FullScreenAd_Closed.Subscribe([self] {
                      if (self) self->ShowActiveBanners_All();
                  })};
}

void AdsController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    // The priority list is shown as plain integers, one for each network in order.
    // countdownRunning_ is shown but not copied, and the listener ids and fullScreenShowing_ are
    // in neither list, since they belong to this one running object.
    t.Show([this](Fields& out) {
        out["TestMode"] = TestMode;
        out["DebugMode"] = DebugMode;
        out["_adsRemoved"] = _adsRemoved;
        out["countdownRunning"] = countdownRunning_;
        std::vector<int> priority;
        for (AdNetwork n : adPriority) priority.push_back(static_cast<int>(n));
        out["adPriority"] = priority;
    });
    t.Copied(TestMode);
    t.Copied(DebugMode);
    t.Copied(_admobManager);
    t.Copied(_maxMediation);
    t.Copied(adPriority);
    t.Copied(menuRewardedPlacement);
    t.Copied(_LoadingAdStuff);
    t.Copied(_adsRemoved);
    t.Copied(ShowLoadingBar_Defualt);
    t.Copied(ShowWhenLoaded_Defualt);
    t.Copied(ShowBackground_Defualt);
    t.Copied(PauseTimeScale_Defualt);
}

// Runs an operation by its name and returns false for a name it doesn't know. The test entries
// pass a logging callback as the reward and leave the failure callback at its empty default.
bool AdsController::CallOperation(std::string_view name) {
    // The callback keeps only the pointer to the text and may run long after this method returns,
    // at the end of a countdown. That works because the texts passed are string literals; a
    // temporary string's pointer would dangle.
    auto log = [](const char* text) { return [text] { Debug::Log(text); }; };
    if (name == "Test_ShowReward_Admob") ShowRewardedAd_Admob(log("Reward Given"));
    else if (name == "Test_ShowRewardLoading_Admob") ShowRewardedAd_Loading_Admob(log("Reward Given"));
    else if (name == "Test_ShowRewardInter_Admob") ShowRewardedInterstitialAd_Admob(log("Reward Given"));
    else if (name == "Test_ShowRewardInterLoading_Admob") ShowRewardedInterstitial_Loading_Admob(log("Reward Given"));
    else if (name == "Test_ShowReward_All") ShowRewardedAd_All(log("Reward Given All"));
    else if (name == "Test_ShowRewardedAd_Loading_All") ShowRewardedAd_Loading_All(log("Reward Given All"));
    else if (name == "ShowInterstitialAd_Loading_Admob") ShowInterstitialAd_Loading_Admob();
    else if (name == "ShowInterstitialAd_Loading_All") ShowInterstitialAd_Loading_All();
    else if (name == "HideAllBanners_ALL") HideAllBanners_ALL();
    else if (name == "Test_ShowReward_Max") ShowRewardedAd_Max(log("Reward Given Max"));
    else if (name == "Test_ShowRewardedAd_Loading_Max") ShowRewardedAd_Loading_Max(log("Reward Given Max"));
    else if (name == "ShowInterstitialAd_Loading_Max") ShowInterstitialAd_Loading_Max();
    else if (name == "ShowDebugger_Max") ShowDebugger_Max();
    else if (name == "RemoveAds") RemoveAds();
    else return false;
    return true;
}

// ---- banners -------------------------------------------------------------------------------

bool AdsController::AdsRemovedRefuses() {
    // The ad-free gate for banner and interstitial requests on both networks. Hiding does not pass
    // through it, so RemoveAds can still take down banners after setting the flag.
    if (!_adsRemoved) return false;
    PrintStatus("Ads Removed Through RemoveAds Function");
    return true;
}

void AdsController::ShowBannerAd_Admob(int index) {
    if (AdsRemovedRefuses() || !_admobManager) return;
    _admobManager->Show_BannerAd(index);
}

void AdsController::HideBannerAd_Admob(int index) {
    if (_admobManager) _admobManager->Hide_BannerAd(index);
}

void AdsController::HideAllBanners_Admob() {
    if (!_admobManager) return;
    for (int i = 0; i < _admobManager->BannerSlotCount(); ++i) _admobManager->Hide_BannerAd(i);
}

void AdsController::DestroyBannerAd_Admob(int index) {
    if (_admobManager) _admobManager->Destroy_BannerAd(index);
}

void AdsController::ShowBannerAd_Max(int index) {
    if (AdsRemovedRefuses()) return;
    // A missing back-end and one with no banner slots are treated alike: the request is logged and
    // dropped. The index itself is not checked here.
    if (!_maxMediation || _maxMediation->BannerSlotCount() == 0) {
        PrintStatus("Simple_BannerAdUnit is Null");
        return;
    }
    _maxMediation->Show_BannerAd(index);
}

void AdsController::HideBannerAd_Max(int index) {
    if (!_maxMediation || _maxMediation->BannerSlotCount() == 0) {
        PrintStatus("Simple_BannerAdUnit is Null");
        return;
    }
    _maxMediation->Hide_BannerAd(index);
    PrintStatus("Hide_BannerAd is called ad Index = " + std::to_string(index));
}

void AdsController::HideAllBanners_Max() {
    if (!_maxMediation) return;
    // Goes through HideBannerAd_Max, so with DebugMode on each slot leaves its own log line.
    for (int i = 0; i < _maxMediation->BannerSlotCount(); ++i) HideBannerAd_Max(i);
}

void AdsController::ShowDebugger_Max() {
    if (_maxMediation) _maxMediation->ShowDebugMediation();
}

void AdsController::HideAllBanners_ALL() {
    HideAllBanners_Max();
    HideAllBanners_Admob();
}

void AdsController::HideMediumRectangle() {
    // Slot 3 exists only when there are at least four slots, 0 to 3, hence the test for more than
    // 3. Both networks are asked because the caller doesn't know which one shows the rectangle.
    if (_admobManager && _admobManager->BannerSlotCount() > 3) _admobManager->Hide_BannerAd(3);
    if (_maxMediation && _maxMediation->BannerSlotCount() > 3) _maxMediation->Hide_BannerAd(3);
}

// Runs when either back-end reports a full-screen advert as shown. Together with
// ShowActiveBanners_All it is the only writer of fullScreenShowing_, a plain flag and not a count,
// so the first closed event clears it.
void AdsController::HideActiveBanners_All() {
    PrintStatus("HideActiveBanners_All CALLED");
    fullScreenShowing_ = true;
    ShowCover(true);
    if (_maxMediation) _maxMediation->HideActiveBanners();
    if (_admobManager) _admobManager->HideActiveBanners();
}

// The closing half of HideActiveBanners_All: it clears the flag and the cover, then lets each
// back-end bring back its banners.
void AdsController::ShowActiveBanners_All() {
    PrintStatus("ShowActiveBanners_All CALLED");
    fullScreenShowing_ = false;
    ShowCover(false);
    if (_maxMediation) _maxMediation->ShowActiveBanners();
    if (_admobManager) _admobManager->ShowActiveBanners();
}

void AdsController::ShowCover(bool on) { SetActive(_LoadingAdStuff.BlackBackgroundImageForBanners, on); }

void AdsController::SetDefaultLoadingValues() {
    UseOptions(ShowLoadingBar_Defualt, ShowWhenLoaded_Defualt, ShowBackground_Defualt, PauseTimeScale_Defualt);
}

// RunCountdown reads these fields in place and looks at ShowWhenLoaded again after every counted
// second, so a value written during a countdown affects the one in progress.
void AdsController::UseOptions(bool showloadingbar, bool showwhenloaded, bool showbackground, bool pausetimescale) {
    _LoadingAdStuff.ShowLoadingBar = showloadingbar;
    _LoadingAdStuff.ShowWhenLoaded = showwhenloaded;
    _LoadingAdStuff.ShowBackground = showbackground;
    _LoadingAdStuff.PauseTimeScale = pausetimescale;
}

// The stored value keeps adverts off in later runs, where Awake reads it back. The field makes it
// take effect at once, and banners already on screen are hidden because the gate only stops new
// requests.
void AdsController::RemoveAds() {
    PlayerPrefs::SetInt(PrefKeys::AdsRemoved, 1);
    _adsRemoved = true;
    HideAllBanners_ALL();
}

void AdsController::scenechange() { SceneManager::LoadScene(1); }

// ---- AdMob full-screen ------------------------------------------------------------------------

void AdsController::ShowInterstitialAd_Admob() {
    if (AdsRemovedRefuses() || !_admobManager) return;
    SetDefaultLoadingValues();
    _admobManager->ShowInterstitialAd(0);
}

void AdsController::ShowInterstitialAd_Loading_Admob() {
    if (AdsRemovedRefuses() || !_admobManager) return;
    SetDefaultLoadingValues();
    // The lambdas outlive this call, so they hold their own reference to the back-end and test it
    // each time they run.
    Ref<AdmobManager> admob = _admobManager;
    StartCountdown({[admob] {
                        if (admob && !admob->InterstitialReady(0)) {
                            PrintStatus("RequestAndLoadInterstitialAd in loading");
                            admob->RequestAndLoadInterstitialAd(0);
                        }
                    },
                    [admob] { return admob && admob->InterstitialReady(0); }, true,
                    [admob] {
                        if (admob) admob->ShowInterstitialAd(0);
                    }});
}

void AdsController::ShowInterstitialAd_Loading_Admob_Custom(int /*index*/, bool showloadingbar, bool showwhenloaded,
                                                            bool showbackground, bool pausetimescale) {
    if (AdsRemovedRefuses() || !_admobManager) return;
    ShowInterstitialAd_Loading_Admob();
    UseOptions(showloadingbar, showwhenloaded, showbackground, pausetimescale);
}

void AdsController::ShowRewardedAd_Admob(Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    AdmobRewardedRoutine(0, std::move(reward), std::move(failed));
}

// Shows the best AdMob advert ready for the index: a rewarded one first, then a rewarded
// interstitial. Each path hands the callbacks to one show call or runs `failed` itself. The final
// branch fails at once and then requests loads, so a later request may find an advert ready.
void AdsController::AdmobRewardedRoutine(int index, Callback reward, Callback failed) {
    if (!_admobManager) {
        Debug::LogWarning("No AdMob back-end: no rewarded advert");
        CallIfSet(failed);
        return;
    }
    if (_admobManager->RewardedSlotCount() == 0) {
        PrintStatus("_RewardedAdUnit is Null");
        CallIfSet(failed);
        return;
    }
    // The banner cover goes up with the advert itself (its shown notification), so a
    // request that opens nothing leaves no cover behind.
    if (_admobManager->RewardedReady(index)) {
        _admobManager->ShowRewardedAd(index, std::move(reward), std::move(failed));
    } else if (_admobManager->RewardedInterstitialReady(index)) {
        // The rewarded interstitial stands in this time, while a rewarded advert is requested so
        // the preferred kind can be ready next time.
        _admobManager->RequestAndLoadRewardedAd(index);
        _admobManager->ShowRewardedInterstitalAd(index, std::move(reward), std::move(failed));
    } else {
        CallIfSet(failed);
        _admobManager->RequestAndLoadRewardedAd(index);
        // The two kinds can have different slot counts, so an index that is valid for rewarded
        // adverts may be past the end here.
        if (index < _admobManager->RewardedInterstitialSlotCount())
            _admobManager->RequestAndLoadRewarded_InterstitalAd(index);
    }
}

// Starts the overlay for one AdMob slot and returns whether it started. When it returns false,
// `failed` has already run, so the caller must not call it again.
bool AdsController::AdmobRewardedCountdown(int index, Callback reward, Callback failed) {
    if (!_admobManager) {
        CallIfSet(failed);
        return false;
    }
    Ref<AdmobManager> admob = _admobManager;
    Ref<AdsController> self(this);
    const bool started = StartCountdown(
        {[admob, index] {
             if (!admob) return;
             // The rewarded slot is preferred, and the interstitial kind is loaded only for an
             // index past the rewarded slots. With one rewarded and two interstitial slots, index
             // 1 fails 1 < 1, passes 1 < 2 and requests rewarded interstitial 1.
             if (index < admob->RewardedSlotCount()) {
                 if (!admob->RewardedReady(index)) admob->RequestAndLoadRewardedAd(index);
             } else if (index < admob->RewardedInterstitialSlotCount() && !admob->RewardedInterstitialReady(index)) {
                 admob->RequestAndLoadRewarded_InterstitalAd(index);
             }
         },
         [admob, index] { return admob && (admob->RewardedReady(index) || admob->RewardedInterstitialReady(index)); },
         true,
         [self, index, reward, failed] {
             if (self) self->AdmobRewardedRoutine(index, reward, failed);
             else CallIfSet(failed);
         }});
    if (!started) CallIfSet(failed);
    return started;
}

void AdsController::ShowRewardedAd_Loading_Admob(Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    AdmobRewardedCountdown(0, std::move(reward), std::move(failed));
}

void AdsController::ShowRewardedAd_Loading_Admob_Custom(int index, bool showloadingbar, bool showwhenloaded,
                                                        bool showbackground, bool pausetimescale, Callback reward,
                                                        Callback failed) {
    // The options must be set before the countdown starts, since RunCountdown takes the panel
    // layout and time scale from them as it opens. The ordinary version restores the defaults at
    // this point instead.
    UseOptions(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    AdmobRewardedCountdown(index, std::move(reward), std::move(failed));
}

void AdsController::ShowRewardedInterstitialAd_Admob(Callback reward, Callback failed) {
    if (!_admobManager) {
        CallIfSet(failed);
        return;
    }
    if (_admobManager->RewardedInterstitialReady(0)) {
        _admobManager->ShowRewardedInterstitalAd(0, std::move(reward), std::move(failed));
    } else {
        // The caller gets its failure now, and the load requested afterwards can only serve a
        // later request.
        CallIfSet(failed);
        _admobManager->RequestAndLoadRewarded_InterstitalAd(0);
    }
}

void AdsController::ShowRewardedInterstitial_Loading_Admob(Callback reward, Callback failed) {
    if (!_admobManager) {
        CallIfSet(failed);
        return;
    }
    SetDefaultLoadingValues();
    Ref<AdmobManager> admob = _admobManager;
    Ref<AdsController> self(this);
    if (!StartCountdown({[admob] {
                             if (admob && !admob->RewardedInterstitialReady(0))
                                 admob->RequestAndLoadRewarded_InterstitalAd(0);
                         },
                         [admob] { return admob && admob->RewardedInterstitialReady(0); }, false,
                         [self, reward, failed] {
                             if (self) self->AdmobRewardedRoutine(0, reward, failed);
                             else CallIfSet(failed);
                         }}))
        CallIfSet(failed);
}

void AdsController::ShowRewardedAd_Placement(const std::string& placement, Callback reward, Callback failed) {
    // A placement with no remote value takes the same path as an unknown network. The comparison
    // is on exact text, so "2.0" would not select AdMob.
    const std::string network = FirebaseRemoteConfigHandler::ReadText(placement).value_or("");
    if (network == "2") {
        ShowRewardedAd_Loading_Admob(std::move(reward), std::move(failed));
        return;
    }
    if (network == "1") {
        ShowRewardedAd_Loading_Max(std::move(reward), std::move(failed));
        return;
    }
    PrintStatus("No rewarded advert for placement " + placement + " (network \"" + network + "\")");
    CallIfSet(failed);
}

// ---- MAX full-screen ---------------------------------------------------------------------------

void AdsController::ShowInterstitialAd_Max() {
    if (AdsRemovedRefuses()) return;
    SetDefaultLoadingValues();
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        return;
    }
    _maxMediation->ShowInterstitialAd(0);
}

void AdsController::ShowInterstitialAd_Loading_Max() {
    if (AdsRemovedRefuses()) return;
    SetDefaultLoadingValues();
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        return;
    }
    Ref<MaxMediation> max = _maxMediation;
    StartCountdown({[max] {
                        if (max && !max->InterstitialReady(0)) max->LoadInterstitial(0);
                    },
                    [max] { return max && max->InterstitialReady(0); }, false,
                    [max] {
                        // Readiness is tested again at zero, because the count also ends when time
                        // runs out. An interstitial still loading by then is not shown.
                        if (max && max->InterstitialReady(0)) max->ShowInterstitialAd(0);
                    }});
}

void AdsController::MaxRewardedRoutine(int index, Callback reward, Callback failed) {
    if (!_maxMediation) {
        PrintStatus("_maxMediation Script's Reference is not Added in AdsController ");
        CallIfSet(failed);
        return;
    }
    // The back-end loads and fails when nothing is ready.
    _maxMediation->ShowRewardedAd(index, std::move(reward), std::move(failed));
}

void AdsController::ShowRewardedAd_Max(Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    MaxRewardedRoutine(0, std::move(reward), std::move(failed));
}

void AdsController::ShowRewardedAd_Loading_Max(Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    if (!_maxMediation) {
        // Without a back-end there is nothing to wait for, so the overlay is skipped and
        // MaxRewardedRoutine logs the reason and runs `failed`.
        MaxRewardedRoutine(0, std::move(reward), std::move(failed));
        return;
    }
    Ref<MaxMediation> max = _maxMediation;
    Ref<AdsController> self(this);
    if (!StartCountdown({[max] {
                             if (max && !max->RewardedReady(0)) max->LoadRewardedAd(0);
                         },
                         [max] { return max && max->RewardedReady(0); }, false,
                         [self, reward, failed] {
                             if (self) self->MaxRewardedRoutine(0, reward, failed);
                             else CallIfSet(failed);
                         }}))
        CallIfSet(failed);
}

void AdsController::ShowRewardedAd_Loading_Max_Custom(bool, bool, bool, bool, Callback reward, Callback failed) {
    ShowRewardedAd_Loading_Max(std::move(reward), std::move(failed));
}

// ---- the networks in priority order -----------------------------------------------------------

bool AdsController::AdmobReady(bool rewarded) const {
    // A missing back-end counts as not ready, which lets the priority loops pass on to the next
    // network without a separate test.
    if (!_admobManager) return false;
    return rewarded ? _admobManager->RewardedReady(0) : _admobManager->InterstitialReady(0);
}

bool AdsController::MaxReady(bool rewarded) const {
    if (!_maxMediation) return false;
    return rewarded ? _maxMediation->RewardedReady(0) : _maxMediation->InterstitialReady(0);
}

void AdsController::ShowInterstitialAd_All() {
    if (AdsRemovedRefuses()) return;
    SetDefaultLoadingValues();
    // The first network in adPriority with a loaded advert wins. With the default order, AdMob
    // then MAX, a MAX interstitial is shown only while AdMob has none. A network left out of the
    // list is never chosen here, and nothing is loaded when none is ready.
    for (AdNetwork network : adPriority) {
        if (network == AdNetwork::Max && MaxReady(false)) {
            ShowInterstitialAd_Max();
            return;
        }
        if (network == AdNetwork::AdMob && AdmobReady(false)) {
            ShowInterstitialAd_Admob();
            return;
        }
    }
    PrintStatus("No Ad Network is available");
}

void AdsController::ShowInterstitialAd_Loading_All() {
    if (AdsRemovedRefuses()) return;
    SetDefaultLoadingValues();
    Ref<AdmobManager> admob = _admobManager;
    Ref<MaxMediation> max = _maxMediation;
    Ref<AdsController> self(this);
    // Both networks load side by side, and either one being ready can end the count. If MAX
    // finishes in the first second while AdMob is still loading, ShowWhenLoaded ends the wait and
    // ShowInterstitialAd_All shows MAX, despite AdMob's higher priority.
    StartCountdown({[admob, max] {
                        if (admob && !admob->InterstitialReady(0)) admob->RequestAndLoadInterstitialAd(0);
                        if (max && !max->InterstitialReady(0)) max->LoadInterstitial(0);
                    },
                    [self] { return self && (self->AdmobReady(false) || self->MaxReady(false)); }, true,
                    [self] {
                        if (self) self->ShowInterstitialAd_All();
                    }});
}

void AdsController::ShowInterstitialAd_Loading_All_Custom(bool showloadingbar, bool showwhenloaded,
                                                          bool showbackground, bool pausetimescale) {
    if (AdsRemovedRefuses()) return;
    ShowInterstitialAd_Loading_All();
    UseOptions(showloadingbar, showwhenloaded, showbackground, pausetimescale);
}

void AdsController::ShowRewardedAd_All(Callback reward, Callback failed) {
    if (AdsRemovedRefuses()) {
        // The ad-free refusal still has to answer the caller, so `failed` runs here, unlike for
        // interstitials, which have no callback.
        CallIfSet(failed);
        return;
    }
    SetDefaultLoadingValues();
    for (AdNetwork network : adPriority) {
        if (network == AdNetwork::Max && MaxReady(true)) {
            // Moving the callbacks inside a loop works only because each branch returns straight
            // after; no later pass can see them emptied.
            MaxRewardedRoutine(0, std::move(reward), std::move(failed));
            return;
        }
        if (network == AdNetwork::AdMob && AdmobReady(true)) {
            AdmobRewardedRoutine(0, std::move(reward), std::move(failed));
            return;
        }
    }
    PrintStatus("No Rewarded Ad Available");
    CallIfSet(failed);
}

void AdsController::ShowRewardedAd_Loading_All(Callback reward, Callback failed) {
    SetDefaultLoadingValues();
    ShowRewardedAd_Loading_All_Custom(_LoadingAdStuff.ShowLoadingBar, _LoadingAdStuff.ShowWhenLoaded,
                                      _LoadingAdStuff.ShowBackground, _LoadingAdStuff.PauseTimeScale,
                                      std::move(reward), std::move(failed));
}

void AdsController::ShowRewardedAd_Loading_All_Custom(bool showloadingbar, bool showwhenloaded, bool showbackground,
                                                      bool pausetimescale, Callback reward, Callback failed) {
    UseOptions(showloadingbar, showwhenloaded, showbackground, pausetimescale);
    Ref<AdmobManager> admob = _admobManager;
    Ref<MaxMediation> max = _maxMediation;
    Ref<AdsController> self(this);
    if (!StartCountdown({[admob, max] {
                             // MAX comes first because the next line leaves the lambda when there
                             // is no AdMob back-end.
                             if (max && !max->RewardedReady(0)) max->LoadRewardedAd(0);
                             if (!admob) return;
                             if (!admob->RewardedReady(0)) admob->RequestAndLoadRewardedAd(0);
                             if (admob->RewardedInterstitialSlotCount() > 0 && !admob->RewardedInterstitialReady(0))
                                 admob->RequestAndLoadRewarded_InterstitalAd(0);
                         },
                         [admob, max] {
                             return (admob && (admob->RewardedReady(0) || admob->RewardedInterstitialReady(0))) ||
                                    (max && max->RewardedReady(0));
                         },
                         true,
                         [self, reward, failed] {
                             if (self) self->ShowRewardedAd_All(reward, failed);
                             else CallIfSet(failed);
                         }}))
        CallIfSet(failed);
}

// ---- the countdown overlay ---------------------------------------------------------------

bool AdsController::StartCountdown(Countdown countdown) {
    // One overlay and one time scale: a second countdown would fight the first over both.
    if (countdownRunning_) {
        // Interstitial callers simply lose a refused request. Rewarded callers use the false
        // result to run `failed`, so whoever waits on the callback still gets an answer.
        PrintStatus("An advert countdown is already running; this request is refused");
        return false;
    }
    // Set before the coroutine starts, so that the reset at the end of RunCountdown always comes
    // later, even for a countdown of zero seconds.
    countdownRunning_ = true;
    StartCoroutine(RunCountdown(std::move(countdown)));
    return true;
}

// Draws the overlay, counts down in real time and then makes the final call. The Countdown is
// taken by value so its callbacks live in the coroutine across frames. Its `ready` is called
// without a test and must be set.
Routine AdsController::RunCountdown(Countdown countdown) {
    _loadingAdStuff& o = _LoadingAdStuff;
    SetActive(o.LoadingType_Integer, !o.ShowLoadingBar);
    SetActive(o.LoadingType_Bar, o.ShowLoadingBar);
    if (o.Loading_Bar) o.Loading_Bar->SetFillAmount(0);
    SetActive(o._Timer_Panel, true);
    SetActive(o._FullScreenBackGround, o.ShowBackground);
    if (o.ShowBackground) ShowCover(true);
    // A game that was paused before the advert stays paused after it.
    const float foundTimeScale = Time::timeScale;
    // Without the pause option the scale becomes 1, not the value found: a game at 0 runs during
    // the count and returns to 0 afterwards.
    Time::timeScale = o.PauseTimeScale ? 0.0f : 1.0f;
    CallIfSet(countdown.requestLoads);

    const int total = std::max(0, o._CountdownTime);
    // Starting at 0 skips the loop, so the final call follows without a frame's wait. A zero or
    // negative _CountdownTime gives the same result, as total is then 0.
    int value = countdown.checkAtStart && o.ShowWhenLoaded && countdown.ready() ? 0 : total;
    float elapsed = 0;
    while (value > 0) {
        if (o._CountdownDisplay) o._CountdownDisplay->text = std::to_string(value);
        // Unscaled time is needed because the game's time scale may be 0 here, and scaled time
        // would never complete a second. Overshoot is not carried over: with frames of 0.4 s each
        // counted second takes three frames, or 1.2 s. For a total of 3 the bar reads 2.4 / 3 =
        // 0.8 after two seconds and would pass 1 in the third, hence the clamp.
        for (float second = 0; second < 1.0f; second += Time::unscaledDeltaTime) {
            co_await NextFrame{};
            elapsed += Time::unscaledDeltaTime;
            if (o.Loading_Bar && total > 0) o.Loading_Bar->SetFillAmount(std::min(1.0f, elapsed / total));
        }
        // Readiness is tested once per counted second, not every frame. From 3, an advert that
        // loads halfway through the first second takes the value straight to 0; with
        // ShowWhenLoaded off it goes 3, 2, 1, 0 regardless.
        value = o.ShowWhenLoaded && countdown.ready() ? 0 : value - 1;
    }
    if (o._CountdownDisplay) o._CountdownDisplay->text = "0";
    if (o.Loading_Bar) o.Loading_Bar->SetFillAmount(0);
    SetActive(o._Timer_Panel, false);
    SetActive(o._FullScreenBackGround, false);
    if (o.ShowBackground) ShowCover(false);
    // The time scale and the flag are restored before the final call. The advert therefore opens
    // with the game's own time scale back in place, and a callback run from there can start a new
    // countdown without being refused.
    Time::timeScale = foundTimeScale;
    countdownRunning_ = false;
    CallIfSet(countdown.finalCall);
}
