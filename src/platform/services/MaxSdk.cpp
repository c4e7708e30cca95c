/*
 * Runs the SDK's start-up and its interstitial, rewarded and app-open adverts on top of
 * AdSimulator, reporting outcomes through the shared event groups. InitializeSdk must finish
 * successfully before loads are accepted. A load then stores a creative in the unit for its format
 * and id, and showing consumes that creative and forwards the simulator's callbacks as events. The
 * public load, ready and show methods only choose the format; the three helpers with a format
 * parameter do the work. The units live in GetState and the listeners in g_events, and Reset
 * replaces both.
 */
#include "platform/services/MaxSdk.h"

#include "platform/core/Log.h"
#include "platform/services/MaxInternal.h"
#include "platform/services/ServiceHub.h"
#include "platform/storage/TextFormat.h"

using namespace max_internal;

namespace {
MaxCallbacks g_events;

// A format that is neither rewarded nor app-open gets the interstitial group.
MaxFullScreenCallbacks& CallbacksFor(AdSimFormat format) {
    if (format == AdSimFormat::Rewarded) return g_events.Rewarded;
    if (format == AdSimFormat::AppOpen) return g_events.AppOpen;
    return g_events.Interstitial;
}

const char* PrecisionText(RevenuePrecision precision) {
    switch (precision) {
        case RevenuePrecision::Precise:
            return "exact";
        case RevenuePrecision::PublisherDefined:
            return "publisher_defined";
        case RevenuePrecision::Estimated:
            return "estimated";
        case RevenuePrecision::Unknown:
            return "undefined";
    }
    return "undefined";
}

// Reports through events, not a return value. A call ends in one of four ways: a failure before
// initialization, nothing new while a load is pending, the held creative announced again, or a new
// simulator load.
void LoadFullScreen(AdSimFormat format, const std::string& adUnitId) {
    State& s = GetState();
    if (!s.initialized) {
        Debug::LogWarning("MAX: load of " + adUnitId + " before the SDK finished initializing");
        // A zero delay still goes through the scheduler, so the listener runs later and not inside
        // the caller's own load call.
        ServiceScheduler::After(0.0, [format, adUnitId] {
            CallbacksFor(format).OnAdLoadFailed.Raise(
                adUnitId, ErrorFor(kNotInitializedCode, "The SDK has not finished initializing"));
        });
        return;
    }
    // Indexing creates the unit on first use, with no ticket, no creative and not showing.
    FullScreenUnit& unit = s.fullScreen[{format, adUnitId}];
    if (AdSimulator::IsLoadPending(unit.loadTicket)) {
        Debug::LogVerbose("MAX: " + adUnitId + " is already loading");
        return;
    }
    if (unit.ready) {
        // The SDK hands back the advert it already holds.
        const AdCreative ready = *unit.ready;
        // The creative is captured by value, so the event can still describe it if the unit is
        // shown or reset first.
        ServiceScheduler::After(0.0, [format, adUnitId, ready] {
            CallbacksFor(format).OnAdLoaded.Raise(adUnitId, InfoFor(format, adUnitId, &ready));
        });
        return;
    }
    unit.loadTicket =
        AdSimulator::Load(AdSimNetwork::Max, format, adUnitId, [format, adUnitId](const AdLoadResult& r) {
            // Looks the unit up again instead of capturing a reference, which would dangle once
            // Reset replaced the map.
            FullScreenUnit& u = GetState().fullScreen[{format, adUnitId}];
            u.loadTicket = 0;
            if (r.filled) {
                // Stored before the event is raised, so a listener can call the matching show
                // method straight away.
                u.ready = r.creative;
                CallbacksFor(format).OnAdLoaded.Raise(adUnitId, InfoFor(format, adUnitId, &r.creative));
            } else {
                CallbacksFor(format).OnAdLoadFailed.Raise(adUnitId,
                                                          ErrorFor(r.failure.code, r.failure.message));
            }
        });
}

// Uses find rather than indexing, so asking about an unknown id returns false without creating a
// unit.
bool IsReady(AdSimFormat format, const std::string& adUnitId) {
    const State& s = GetState();
    auto it = s.fullScreen.find({format, adUnitId});
    return it != s.fullScreen.end() && it->second.ready && !it->second.showing;
}

void ShowFullScreen(AdSimFormat format, const std::string& adUnitId) {
    FullScreenUnit& unit = GetState().fullScreen[{format, adUnitId}];
    // Builds a failure handler with a fixed code and message; the simulator's own reason is
    // ignored. The event's info carries no creative, so its network and revenue fields keep their
    // defaults.
    auto displayFailed = [format, adUnitId](int code, const std::string& message) {
        return [format, adUnitId, code, message](AdShowFailure) {
            GetState().fullScreen[{format, adUnitId}].showing = false;
            CallbacksFor(format).OnAdDisplayFailed.Raise(adUnitId, ErrorFor(code, message),
                                                         InfoFor(format, adUnitId));
        };
    };
    if (!unit.ready || unit.showing) {
        Debug::LogWarning("MAX: " + adUnitId + " shown while not ready");
        // Even this refusal is delivered as a later OnAdDisplayFailed event, so callers have one
        // path for handling failed shows.
        AdSimulator::FailShowLater(AdShowFailure::NotReady, displayFailed(kNotReadyCode, "Ad not ready"));
        return;
    }
    // Copied before the reset, which destroys the stored one. The creative is used up from here
    // on, even if the show fails, so another show needs another load.
    const AdCreative creative = *unit.ready;
    unit.ready.reset();
    unit.showing = true;
    // The handlers capture this by value, so the displayed, paid, clicked, rewarded and hidden
    // events of one show describe the same creative.
    const MaxAdInfo info = InfoFor(format, adUnitId, &creative);
    FullScreenHandlers h;
    h.opened = [format, adUnitId, info] { CallbacksFor(format).OnAdDisplayed.Raise(adUnitId, info); };
    h.paid = [format, adUnitId, info](const AdCreative&) {
        CallbacksFor(format).OnAdRevenuePaid.Raise(adUnitId, info);
    };
    h.clicked = [format, adUnitId, info] { CallbacksFor(format).OnAdClicked.Raise(adUnitId, info); };
    // Other formats leave the rewarded handler empty.
    if (format == AdSimFormat::Rewarded) {
        const MaxReward reward{creative.rewardLabel, static_cast<int>(creative.rewardAmount)};
        h.rewarded = [adUnitId, info, reward] {
            g_events.Rewarded.OnAdReceivedReward.Raise(adUnitId, reward, info);
        };
    }
    h.closed = [format, adUnitId, info] {
        // Cleared before OnAdHidden is raised, so a listener that loads or shows the next advert
        // does not find the unit still showing.
        GetState().fullScreen[{format, adUnitId}].showing = false;
        CallbacksFor(format).OnAdHidden.Raise(adUnitId, info);
    };
    // The unit itself passed the checks above, so a failure from here on is reported as another
    // full-screen advert being in the way.
    h.failedToShow = displayFailed(kAlreadyShowingCode, "Fullscreen ad already showing");
    AdSimulator::Show(creative, std::move(h));
}
}  // namespace

namespace max_internal {
State& GetState() {
    // Built on first use and kept until the program ends, so callers share one object.
    static State state;
    return state;
}

const char* FormatText(AdSimFormat format) {
    switch (format) {
        case AdSimFormat::Banner:
            return "BANNER";
        case AdSimFormat::MediumRectangle:
            return "MREC";
        case AdSimFormat::Interstitial:
            return "INTER";
        case AdSimFormat::Rewarded:
            return "REWARDED";
        case AdSimFormat::RewardedInterstitial:
            return "REWARDED_INTER";
        case AdSimFormat::AppOpen:
            return "APPOPEN";
    }
    return "BANNER";
}

MaxAdInfo InfoFor(AdSimFormat format, const std::string& adUnitId, const AdCreative* creative) {
    MaxAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatText(format);
    // Without a creative only the unit id and the format are filled in.
    if (creative) {
        info.networkName = creative->sourceName;
        info.networkPlacement = adUnitId;
        info.creativeIdentifier = creative->creativeId;
        info.revenue = creative->revenue;
        info.revenuePrecision = PrecisionText(creative->precision);
    }
    return info;
}

MaxErrorInfo ErrorFor(int code, const std::string& message) {
    MaxErrorInfo e;
    e.code = code;
    e.message = message;
    // There is no separate network error in the simulation, so both pairs of fields carry the same
    // code and message.
    e.mediatedNetworkErrorCode = code;
    e.mediatedNetworkErrorMessage = message;
    return e;
}

ScreenAnchor ToScreenAnchor(MaxAdPosition position) {
    switch (position) {
        case MaxAdPosition::TopLeft:
            return ScreenAnchor::TopLeft;
        case MaxAdPosition::TopCenter:
            return ScreenAnchor::TopCenter;
        case MaxAdPosition::TopRight:
            return ScreenAnchor::TopRight;
        case MaxAdPosition::Centered:
            return ScreenAnchor::Center;
        case MaxAdPosition::CenterLeft:
            return ScreenAnchor::CenterLeft;
        case MaxAdPosition::CenterRight:
            return ScreenAnchor::CenterRight;
        case MaxAdPosition::BottomLeft:
            return ScreenAnchor::BottomLeft;
        case MaxAdPosition::BottomCenter:
            return ScreenAnchor::BottomCenter;
        case MaxAdPosition::BottomRight:
            return ScreenAnchor::BottomRight;
    }
    return ScreenAnchor::BottomCenter;
}
}  // namespace max_internal

MaxCallbacks& MaxSdk::Events() {
    return g_events;
}

void MaxSdk::InitializeSdk() {
    State& s = GetState();
    // Refused while start-up is running or after it succeeded. A failed start-up clears both
    // flags, so a later call may try again.
    if (s.initialized || s.initializing) {
        Debug::LogWarning("MAX: InitializeSdk called again; ignored");
        return;
    }
    s.initializing = true;
    const AdNetworkConfig& n = ServiceHub::Config().Network(AdSimNetwork::Max);
    const bool succeeds = n.initSucceeds;
    ServiceScheduler::After(n.initSeconds, [succeeds] {
        State& st = GetState();
        // Both flags are settled before the event is raised, so a listener may start loading
        // adverts at once. The event is raised on failure too, with the result inside it.
        st.initializing = false;
        st.initialized = succeeds;
        if (!succeeds) Debug::LogWarning("MAX: initialization failed (simulated)");
        g_events.OnSdkInitialized.Raise(MaxSdkConfiguration{succeeds, "US"});
    });
}

bool MaxSdk::IsInitialized() {
    return GetState().initialized;
}

void MaxSdk::ShowMediationDebugger() {
    const State& s = GetState();
    const ServicesConfig& config = ServiceHub::Config();
    Debug::Log(std::string("MAX mediation debugger: SDK ") +
               (s.initialized ? "initialized" : (s.initializing ? "initializing" : "not initialized")) +
               ", " + std::to_string(s.adViews.size() + s.fullScreen.size()) + " ad units");
    for (const auto& adapter : config.Network(AdSimNetwork::Max).adapters)
        Debug::Log("  network " + adapter.name + ": " + (adapter.ready ? "ready" : "not ready"));
    auto describe = [&](AdSimFormat format, const std::string& id, const std::string& state) {
        const AdBehaviour b = config.Behaviour(AdSimNetwork::Max, format, id);
        // The fill rate is stored as a fraction and shown as a percentage: 0.25 becomes 25.
        Debug::Log(std::string("  ") + FormatText(format) + " " + id + ": " + state + " (fill " +
                   FormatDouble(b.fillRate * 100.0) + "%, latency " + FormatDouble(b.loadLatency.min) + "-" +
                   FormatDouble(b.loadLatency.max) + " s)");
    };
    for (const auto& [id, view] : s.adViews) {
        // The lookup can yield null, which is reported as hidden.
        const BannerState* b = AdSimulator::Banner(view.banner);
        std::string state =
            AdSimulator::IsLoadPending(view.loadTicket) ? "loading" : (view.loaded ? "loaded" : "not loaded");
        state += b && b->visible ? ", shown" : ", hidden";
        if (view.autoRefresh) state += ", auto refresh";
        describe(view.format, id, state);
    }
    for (const auto& [key, unit] : s.fullScreen) {
        // The order decides the answer when several hold: a unit that is showing while its next
        // advert loads is listed as showing.
        const std::string state = unit.showing                                  ? "showing"
                                  : unit.ready                                  ? "ready"
                                  : AdSimulator::IsLoadPending(unit.loadTicket) ? "loading"
                                                                                : "not loaded";
        describe(key.first, key.second, state);
    }
}

void MaxSdk::LoadInterstitial(const std::string& id) {
    LoadFullScreen(AdSimFormat::Interstitial, id);
}
bool MaxSdk::IsInterstitialReady(const std::string& id) {
    return IsReady(AdSimFormat::Interstitial, id);
}
void MaxSdk::ShowInterstitial(const std::string& id) {
    ShowFullScreen(AdSimFormat::Interstitial, id);
}
void MaxSdk::LoadRewardedAd(const std::string& id) {
    LoadFullScreen(AdSimFormat::Rewarded, id);
}
bool MaxSdk::IsRewardedAdReady(const std::string& id) {
    return IsReady(AdSimFormat::Rewarded, id);
}
void MaxSdk::ShowRewardedAd(const std::string& id) {
    ShowFullScreen(AdSimFormat::Rewarded, id);
}
void MaxSdk::LoadAppOpenAd(const std::string& id) {
    LoadFullScreen(AdSimFormat::AppOpen, id);
}
bool MaxSdk::IsAppOpenAdReady(const std::string& id) {
    return IsReady(AdSimFormat::AppOpen, id);
}
void MaxSdk::ShowAppOpenAd(const std::string& id) {
    ShowFullScreen(AdSimFormat::AppOpen, id);
}

// Assigning in place keeps references from Events and GetState valid, but drops the listeners and
// units. Nothing queued in the scheduler or the simulator is cancelled here; a callback still
// waiting there would act on the new state.
void MaxSdk::Reset() {
    GetState() = State{};
    g_events = MaxCallbacks{};
}
