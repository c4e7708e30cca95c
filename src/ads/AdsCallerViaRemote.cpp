/*
 * Picks the network that serves each advert placement: "1" stands for Max and "2" for AdMob, and
 * other values show nothing. Most public calls pass a key to Network, which gives the remote text
 * or a debug override, and then hand the request to AdsController. Remote values count only once
 * remote configuration is initialised, so most requests made earlier end without an advert. At
 * start-up a coroutine tries an app-open advert, subscribes to both back-ends' interstitial-closed
 * events and reads the cooldown. Each such event later starts a delayed app-open attempt.
 */
#include "ads/AdsCallerViaRemote.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "ads/AdmobManager.h"
#include "ads/AdsController.h"
#include "ads/MaxMediation.h"
#include "analytics/GA_Funnel.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "remote/FirebaseRemoteConfigHandler.h"
#include "remote/FirebaseRemoteConfigRuntime.h"

namespace {
// Calling an empty std::function throws, so optional callbacks go through this test.
void CallIfSet(const std::function<void()>& fn) {
    if (fn) fn();
}

// Null when the controller or its back-end is absent, for instance during teardown, so each caller
// tests the result before use.
AdmobManager* Admob() { return AdsController::Instance ? AdsController::Instance->_admobManager.Get() : nullptr; }
MaxMediation* Max() { return AdsController::Instance ? AdsController::Instance->_maxMediation.Get() : nullptr; }

// A request never stops the game: whatever goes wrong inside is logged and play goes on.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    // Stops exceptions derived from std::exception; the log line starts with the name of the
    // request that failed.
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " failed: " + e.what());
    }
}
}  // namespace

void AdsCallerViaRemote::Awake() {
    Instance = Ref<AdsCallerViaRemote>(this);
    DontDestroyOnLoad(gameObject());
}

void AdsCallerViaRemote::Start() { StartCoroutine(StartUp()); }

void AdsCallerViaRemote::OnDestroy() {
    Subscribe(false);
    // A newer object may have taken over Instance in its Awake; the handle is cleared only if it
    // still points here.
    if (Instance.Get() == this) Instance = {};
}

void AdsCallerViaRemote::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("cooldown", cooldown);
    t("lastTime", lastTime);
    t("isDebug", isDebug);
    t.Show("mediationType", [this] { return static_cast<int>(mediationType); });
    t.Copied(mediationType);
}

// Runs one of three argument-free methods by its exact, case-sensitive name. False means the name
// is unknown and nothing ran.
bool AdsCallerViaRemote::CallOperation(std::string_view name) {
    if (name == "ShowAppOpenOnGameLaunch") ShowAppOpenOnGameLaunch();
    else if (name == "ShowAppOpenAfterInterstitialClosed") ShowAppOpenAfterInterstitialClosed();
    else if (name == "HideMrecBanner") HideMrecBanner();
    else return false;
    return true;
}

Routine AdsCallerViaRemote::StartUp() {
    co_await WaitForSeconds{3};
    if (auto* admob = Admob()) admob->LoadAppOpenAd();
    // Does nothing if remote configuration is not initialised by now; this launch attempt is not
    // repeated.
    ShowAppOpenOnGameLaunch();
    Subscribe(true);
    co_await WaitForSeconds{1};
    // Read once, about four seconds after Start. A result of 0, which GetInt also gives before
    // initialisation, lets back-to-back calls pass CooldownReady.
    cooldown = static_cast<float>(GetInt("cooldowntimer"));
}

void AdsCallerViaRemote::Subscribe(bool on) {
    AdmobManager* admob = Admob();
    MaxMediation* max = Max();
    if (!on) {
        if (admob && closedListeners_.size() > 0) admob->OnInterstitialClosed.RemoveListener(closedListeners_[0]);
        if (max && closedListeners_.size() > 1) max->OnInterstitialClosed.RemoveListener(closedListeners_[1]);
        closedListeners_.clear();
        return;
    }
    // A second subscription would start two app-open attempts for each closed interstitial.
    if (!closedListeners_.empty()) return;
    Ref<AdsCallerViaRemote> self(this);
    // The listener tests its handle before the call, because the back-ends' events may fire when
    // this object is gone.
    auto after = [self] {
        if (self) self->ShowAppOpenAfterInterstitialClosed();
    };
    // An entry is stored even for an absent back-end, so index 0 stays AdMob and index 1 stays
    // Max. The removal above relies on these positions.
    closedListeners_.push_back(admob ? admob->OnInterstitialClosed.AddListener(after) : -1);
    closedListeners_.push_back(max ? max->OnInterstitialClosed.AddListener(after) : -1);
}

// ---- remote values -----------------------------------------------------------------------------

bool AdsCallerViaRemote::IsFireBaseInitialized() const {
    return FirebaseRemoteConfigRuntime::Instance && FirebaseRemoteConfigRuntime::Instance->isRemoteInitialized;
}

std::string AdsCallerViaRemote::GetDataFromRemote(const std::string& placement) const {
    return FirebaseRemoteConfigRuntime::Instance ? FirebaseRemoteConfigRuntime::Instance->GetValue(placement) : "";
}

// Gives nullopt only while remote configuration is not initialised, in debug too. Otherwise it
// gives a text, which may be empty or any other value, so callers compare it with "1" and "2"
// themselves.
std::optional<std::string> AdsCallerViaRemote::Network(const std::string& key, DebugMap map) const {
    if (!IsFireBaseInitialized()) return std::nullopt;
    // In debug the key is ignored and mediationType decides. With Max selected, Straight gives "1"
    // and Swapped gives "2"; None gives "0" under both maps.
    if (isDebug) {
        switch (mediationType) {
            case AdMediationType::None: return "0";
            case AdMediationType::Max: return map == DebugMap::Straight ? "1" : "2";
            case AdMediationType::Admob: return map == DebugMap::Straight ? "2" : "1";
        }
    }
    // Through the handler, so a `set remote` default is honoured like a fetched value.
    return FirebaseRemoteConfigHandler::ReadText(key).value_or(GetDataFromRemote(key));
}

int AdsCallerViaRemote::GetInt(const std::string& key) const {
    if (!IsFireBaseInitialized()) return 0;
    if (isDebug) return static_cast<int>(mediationType) - 1;
    const RemoteInt value = FirebaseRemoteConfigHandler::ReadInt(key);
    // An invalid value has been reported by the parse already.
    if (value.state == RemoteInt::State::Missing) Debug::LogWarning("?? Key '" + key + "' missing or invalid, returning 0");
    return value.value;
}

bool AdsCallerViaRemote::AdOnthisButtonIsEnable(const std::string& key) const {
    // Either map will do here, since only being "1" or "2" matters and not which of them.
    const auto network = Network(key, DebugMap::Swapped);
    if (!network || (*network != "1" && *network != "2")) return false;
    Debug::Log("Ad Enabled " + key);
    return true;
}

// A successful call also restarts the wait, so call it once per attempt. With lastTime 100 and
// cooldown 30, a call at 129 fails, while one at 130 passes and sets lastTime to 130.
bool AdsCallerViaRemote::CooldownReady() {
    const double t = Time::time;
    if (t < lastTime + cooldown) return false;
    lastTime = t;
    return true;
}

// ---- interstitials -------------------------------------------------------------------------------

void AdsCallerViaRemote::ShowInterstitialViaRemoteCheck(const std::string& key) {
    // Tested before the cooldown, because CooldownReady restarts the wait and a request that
    // cannot be served yet would use it up.
    if (!IsFireBaseInitialized()) return;
    if (!CooldownReady()) {
        Debug::Log("cool down timer not reaches");
        return;
    }
    ShowInterstitial(key, Network(key, DebugMap::Straight).value_or(""));
}

// Skips the cooldown and leaves lastTime alone, so these adverts neither wait for the keyed ones
// nor delay them.
void AdsCallerViaRemote::ShowInterstitialViaRemoteCheckAutoAd(const std::string& key) {
    if (!IsFireBaseInitialized()) return;
    ShowInterstitial(key, Network(key, DebugMap::Swapped).value_or(""));
}

// The caller names the network itself, so neither initialisation nor the cooldown is checked. In
// debug mediationType replaces the argument, which then appears only as the placement in the log.
void AdsCallerViaRemote::ShowInterstitialWithoutRemoteSettings(const std::string& network) {
    std::string text = network;
    if (isDebug) text = mediationType == AdMediationType::Max ? "2" : mediationType == AdMediationType::Admob ? "1" : "0";
    ShowInterstitial(network, text);
}

void AdsCallerViaRemote::ShowInterstitial(const std::string& key, const std::string& network) {
    Debug::Log("Show Ad Inter");
    Debug::Log("ress  + " + network);
    Guarded("Interstitial", [&] {
        // A missing controller ends in the same log line as a value such as "0" or an empty text.
        AdsController* ads = AdsController::Instance.Get();
        if (ads && network == "1") ads->ShowInterstitialAd_Loading_Max();
        else if (ads && network == "2") ads->ShowInterstitialAd_Loading_Admob();
        else Debug::Log("No Ad To Show for playcement " + key);
    });
}

// ---- banners --------------------------------------------------------------------------------------

bool AdsCallerViaRemote::ShowBannerViaRemote(const std::string& key, int bannerIndex) {
    const auto network = Network(key, DebugMap::Straight);
    AdsController* ads = AdsController::Instance.Get();
    if (!network || !ads) return false;
    if (*network == "1") ads->ShowBannerAd_Max(bannerIndex);
    else if (*network == "2") ads->ShowBannerAd_Admob(bannerIndex);
    else return false;
    return true;
}

void AdsCallerViaRemote::ShowMrecBannerViaRemote(const std::string& key) {
    const auto network = Network(key, DebugMap::Swapped);
    AdsController* ads = AdsController::Instance.Get();
    if (!network || !ads) return;
    // Slot 3 is the medium rectangle.
    if (*network == "1") ads->ShowBannerAd_Max(3);
    else if (*network == "2") ads->ShowBannerAd_Admob(3);
    else Debug::Log("No Ad To Show for playcement " + key);
}

void AdsCallerViaRemote::HideMrecBanner() {
    // Both networks: the rectangle may have been shown on either.
    if (AdsController::Instance) AdsController::Instance->HideMediumRectangle();
}

// ---- rewarded -------------------------------------------------------------------------------------

void AdsCallerViaRemote::ShowRewardedAdViaRemoteCheck(const std::string& key, Callback onComplete, Callback onfail) {
    const auto network = Network(key, DebugMap::Straight);
    AdsController* ads = AdsController::Instance.Get();
    if (!network || !ads || (*network != "1" && *network != "2")) {
        // Runs at once, inside this call, when no network can be chosen; past this point both
        // callbacks belong to the controller.
        CallIfSet(onfail);
        return;
    }
    if (*network == "2") ads->ShowRewardedAd_Loading_Admob(std::move(onComplete), std::move(onfail));
    else ads->ShowRewardedAd_Loading_Max(std::move(onComplete), std::move(onfail));
}

void AdsCallerViaRemote::ShowRewardedORInterstitialViaRemote(const std::string& rwdPlacement,
                                                             const std::string& interPlacement, Callback onCompl,
                                                             Callback onFail) {
    const int r = GetInt(rwdPlacement);
    const int i = GetInt(interPlacement);
    // Rewarded wins when both placements are enabled: outside debug, 2 for rewarded and 1 for
    // interstitial open a rewarded advert from AdMob. The interstitial is tried only when the
    // rewarded value is neither 1 nor 2, and it is subject to the cooldown.
    if (r == 1 || r == 2) ShowRewardedAdViaRemoteCheck(rwdPlacement, std::move(onCompl), std::move(onFail));
    else if (i == 1 || i == 2) ShowInterstitialViaRemoteCheck(interPlacement);
    else Debug::Log("No Ad To Show For placement :  " + rwdPlacement + "   int placement  " + interPlacement);
}

// ---- app-open -------------------------------------------------------------------------------------

void AdsCallerViaRemote::ShowAppOpenOnGameLaunch() {
    const auto network = Network("app_open_on_game_launch__enable_1", DebugMap::Straight);
    if (!network) return;
    Debug::Log("AppOpen On Launch  + " + *network);
    Guarded("App-open at launch", [&] {
        // Unlike the delayed path below, launch can use either network.
        if (*network == "1") {
            if (auto* max = Max()) max->ShowAppOpenConditional();
        } else if (*network == "2") {
            Debug::Log(" Call - App Open Here ");
            if (auto* admob = Admob()) admob->ShowAppOpenConditional();
        }
    });
}

void AdsCallerViaRemote::ShowAppOpenAfterInterstitialClosed() {
    ShowAppOpenAfterAdClosedWithDelay("app_open_after_inter_closed_enable_1");
}

void AdsCallerViaRemote::ShowAppOpenOnForeGround() { ShowAppOpenAfterAdClosedWithDelay("app_open_when_foreground"); }

void AdsCallerViaRemote::ShowAppOpenAfterAdClosedWithDelay(const std::string& placement) {
    StartCoroutine(AppOpenAfterDelay(placement));
}

// The placement is taken by value because the coroutine goes on after the caller's string is gone.
Routine AdsCallerViaRemote::AppOpenAfterDelay(std::string placement) {
    co_await WaitForSeconds{1.6f};
    // Waits without a time limit, so an early request is held until remote values are ready
    // instead of being dropped.
    co_await WaitUntil{[this] { return IsFireBaseInitialized(); }};
    const std::string network = Network(placement, DebugMap::Straight).value_or("");
    Debug::Log("Call After Inter  + " + network);
    // Only AdMob serves an app-open advert here.
    if (network == "2")
        Guarded("App-open after an advert", [] {
            if (auto* admob = Admob()) admob->ShowAppOpenConditional();
        });
}

// ---- funnel ----------------------------------------------------------------------------------------

void AdsCallerViaRemote::LogFunnel(int stepnumber, const std::string& stepName, ProgressionStatus status) {
    GA_Funnel::LogStep(stepnumber, stepName, status);
}
