// Banners and medium rectangles of the MAX-style SDK.
#include "platform/core/Log.h"
#include "platform/services/MaxInternal.h"
#include "platform/services/MaxSdk.h"
#include "platform/services/ServiceHub.h"

using namespace max_internal;

namespace {
// Only banners and medium rectangles reach this file, so whatever is not a medium rectangle
// reports through the banner events.
MaxAdViewCallbacks& CallbacksFor(AdSimFormat format) {
    return format == AdSimFormat::MediumRectangle ? MaxSdk::Events().MRec : MaxSdk::Events().Banner;
}

// Looks the view up by id and checks its format, so a banner call on an id created as a medium
// rectangle gets null and a warning, just like an unknown id. The pointer refers to the entry in
// adViews: use it at once and don't keep it across event handlers, which may destroy the view.
AdView* Find(AdSimFormat format, const std::string& adUnitId, const char* operation) {
    auto& views = GetState().adViews;
    auto it = views.find(adUnitId);
    if (it == views.end() || it->second.format != format) {
        Debug::LogWarning(std::string("MAX: ") + operation + " for " + FormatText(format) + " " + adUnitId +
                          ", which was not created");
        return nullptr;
    }
    return &it->second;
}

// Unknown ids and ids of the other format are ignored without a warning. The load and the timer
// are cancelled before the entry goes, because their callbacks find the view by id: a view created
// later under the same id would otherwise receive the old one's result.
void Destroy(AdSimFormat format, const std::string& adUnitId) {
    auto& views = GetState().adViews;
    auto it = views.find(adUnitId);
    if (it == views.end() || it->second.format != format) return;
    AdSimulator::CancelLoad(it->second.loadTicket);
    ServiceScheduler::Cancel(it->second.refreshTimer);
    AdSimulator::RemoveBanner(it->second.banner);
    views.erase(it);
}

void Create(AdSimFormat format, const std::string& adUnitId, MaxAdPosition position) {
    if (GetState().adViews.count(adUnitId)) {
        Debug::LogWarning(std::string("MAX: ") + FormatText(format) + " " + adUnitId +
                          " created again; replacing it");
        // Passes the existing view's format, not the requested one. When a banner replaces a
        // medium rectangle, the requested format would make Destroy return early and leave the old
        // advert in the simulator with no entry pointing to it.
        Destroy(GetState().adViews[adUnitId].format, adUnitId);
    }
    // Parameters are stored apart from the views and Destroy leaves them alone, so they can be set
    // before the first creation and still apply to a later one. Looking up an id without
    // parameters adds an empty set.
    const auto& extras = GetState().extraParameters[adUnitId];
    const auto adaptive = extras.find("adaptive_banner");
    BannerPlacement p;
    p.network = AdSimNetwork::Max;
    p.format = format;
    p.adUnitId = adUnitId;
    p.anchor = ToScreenAnchor(position);
    // The adaptive parameter matters for banners only and must be exactly "true"; otherwise the
    // placement keeps its default size.
    if (format == AdSimFormat::MediumRectangle) {
        p.width = 300;
        p.height = 250;
    } else if (adaptive != extras.end() && adaptive->second == "true") {
        p.width = BannerPlacement::kFullWidth;
        p.height = BannerPlacement::kAdaptiveHeight;
    }
    // Captures the id and format by value, because the view is not stored until the end of this
    // function and may be replaced later.
    p.onImpression = [format, adUnitId](const AdCreative& creative) {
        CallbacksFor(format).OnAdRevenuePaid.Raise(adUnitId, InfoFor(format, adUnitId, &creative));
    };
    AdView view;
    view.format = format;
    view.banner = AdSimulator::AddBanner(std::move(p));
    GetState().adViews[adUnitId] = view;
}

// Declared early because Load and ScheduleRefresh call each other: a finished load sets the timer,
// and the timer starts the next load.
void Load(AdSimFormat format, const std::string& adUnitId);

// Starts the wait for the next load, if auto refresh is on.
void ScheduleRefresh(AdSimFormat format, const std::string& adUnitId) {
    AdView* view = Find(format, adUnitId, "refresh");
    // A view has at most one timer or load outstanding. If a load is still running, its completion
    // calls this function again, so nothing is lost by returning here.
    if (!view || !view->autoRefresh || ServiceScheduler::IsPending(view->refreshTimer) ||
        AdSimulator::IsLoadPending(view->loadTicket))
        return;
    const double seconds = ServiceHub::Config().Behaviour(AdSimNetwork::Max, format, adUnitId).refreshSeconds;
    view->refreshTimer = ServiceScheduler::After(seconds, [format, adUnitId] { Load(format, adUnitId); });
}

// Starts a load for an existing view; the result arrives later through the format's events. An
// unfilled load also leads to ScheduleRefresh, so refreshing goes on after a failure.
void Load(AdSimFormat format, const std::string& adUnitId) {
    AdView* view = Find(format, adUnitId, "load");
    if (!view) return;
    if (!GetState().initialized) {
        Debug::LogWarning("MAX: load of " + adUnitId + " before the SDK finished initializing");
        // Deferred so that the handler does not run inside the caller's own load call. This path
        // sets no refresh timer.
        ServiceScheduler::After(0.0, [format, adUnitId] {
            CallbacksFor(format).OnAdLoadFailed.Raise(
                adUnitId, ErrorFor(kNotInitializedCode, "The SDK has not finished initializing"));
        });
        return;
    }
    // A new load replaces both the running load and the waiting refresh. With a 30 second refresh,
    // a manual load 20 seconds into the wait drops the timer, and the next 30 seconds count from
    // the completion of this load.
    AdSimulator::CancelLoad(view->loadTicket);
    ServiceScheduler::Cancel(view->refreshTimer);
    view->loadTicket =
        AdSimulator::Load(AdSimNetwork::Max, format, adUnitId, [format, adUnitId](const AdLoadResult& r) {
            // Looks the view up again instead of capturing the pointer, which may not outlive the
            // wait.
            auto& views = GetState().adViews;
            auto it = views.find(adUnitId);
            if (it == views.end()) return;
            // Cleared before the events are raised: a handler may start another load, and clearing
            // afterwards would wipe out the new ticket.
            it->second.loadTicket = 0;
            if (r.filled) {
                it->second.loaded = true;
                AdSimulator::SetBannerCreative(it->second.banner, r.creative);
                CallbacksFor(format).OnAdLoaded.Raise(adUnitId, InfoFor(format, adUnitId, &r.creative));
            } else {
                // A failed refresh keeps the advert already on screen, as the SDK does.
                CallbacksFor(format).OnAdLoadFailed.Raise(adUnitId,
                                                          ErrorFor(r.failure.code, r.failure.message));
            }
            // Goes by id, since a handler above may have destroyed the view and made the iterator
            // invalid.
            ScheduleRefresh(format, adUnitId);
        });
}

void SetVisible(AdSimFormat format, const std::string& adUnitId, bool visible) {
    if (AdView* view = Find(format, adUnitId, visible ? "show" : "hide"))
        AdSimulator::SetBannerVisible(view->banner, visible);
}

// Switching on twice is harmless, because ScheduleRefresh keeps a timer that is already pending.
void SetAutoRefresh(AdSimFormat format, const std::string& adUnitId, bool on) {
    AdView* view = Find(format, adUnitId, "auto refresh");
    if (!view) return;
    view->autoRefresh = on;
    // Before the first advert has loaded only the flag is set, and the completion of a load then
    // starts the timer. Switching off cancels the timer but lets a running load finish;
    // ScheduleRefresh then finds the flag off and stops there.
    if (on && view->loaded)
        ScheduleRefresh(format, adUnitId);
    else if (!on)
        ServiceScheduler::Cancel(view->refreshTimer);
}

// Takes no format: banner and medium rectangle parameters share one set per ad unit id. The value
// is stored even when the warning is logged.
void SetExtra(const std::string& adUnitId, const std::string& key, const std::string& value) {
    GetState().extraParameters[adUnitId][key] = value;
    if (key == "adaptive_banner" && GetState().adViews.count(adUnitId))
        Debug::LogWarning("MAX: \"adaptive_banner\" for " + adUnitId +
                          " set after the banner was created; it applies "
                          "the next time the banner is created");
}

void SetBackground(AdSimFormat format, const std::string& adUnitId, Color colour) {
    if (AdView* view = Find(format, adUnitId, "background colour"))
        AdSimulator::SetBannerBackground(view->banner, colour);
}
}  // namespace

void MaxSdk::CreateBanner(const std::string& id, MaxAdPosition position) {
    Create(AdSimFormat::Banner, id, position);
}
void MaxSdk::CreateBanner(const std::string& id, const MaxAdViewConfiguration& c) {
    Create(AdSimFormat::Banner, id, c.position);
}
void MaxSdk::SetBannerExtraParameter(const std::string& id, const std::string& key,
                                     const std::string& value) {
    SetExtra(id, key, value);
}
void MaxSdk::SetBannerBackgroundColor(const std::string& id, Color c) {
    SetBackground(AdSimFormat::Banner, id, c);
}
void MaxSdk::LoadBanner(const std::string& id) {
    Load(AdSimFormat::Banner, id);
}
void MaxSdk::StartBannerAutoRefresh(const std::string& id) {
    SetAutoRefresh(AdSimFormat::Banner, id, true);
}
void MaxSdk::StopBannerAutoRefresh(const std::string& id) {
    SetAutoRefresh(AdSimFormat::Banner, id, false);
}
void MaxSdk::ShowBanner(const std::string& id) {
    SetVisible(AdSimFormat::Banner, id, true);
}
void MaxSdk::HideBanner(const std::string& id) {
    SetVisible(AdSimFormat::Banner, id, false);
}
void MaxSdk::DestroyBanner(const std::string& id) {
    Destroy(AdSimFormat::Banner, id);
}

void MaxSdk::CreateMRec(const std::string& id, MaxAdPosition position) {
    Create(AdSimFormat::MediumRectangle, id, position);
}
void MaxSdk::CreateMRec(const std::string& id, const MaxAdViewConfiguration& c) {
    Create(AdSimFormat::MediumRectangle, id, c.position);
}
void MaxSdk::SetMRecExtraParameter(const std::string& id, const std::string& key, const std::string& value) {
    SetExtra(id, key, value);
}
void MaxSdk::SetMRecBackgroundColor(const std::string& id, Color c) {
    SetBackground(AdSimFormat::MediumRectangle, id, c);
}
void MaxSdk::LoadMRec(const std::string& id) {
    Load(AdSimFormat::MediumRectangle, id);
}
void MaxSdk::StartMRecAutoRefresh(const std::string& id) {
    SetAutoRefresh(AdSimFormat::MediumRectangle, id, true);
}
void MaxSdk::StopMRecAutoRefresh(const std::string& id) {
    SetAutoRefresh(AdSimFormat::MediumRectangle, id, false);
}
void MaxSdk::ShowMRec(const std::string& id) {
    SetVisible(AdSimFormat::MediumRectangle, id, true);
}
void MaxSdk::HideMRec(const std::string& id) {
    SetVisible(AdSimFormat::MediumRectangle, id, false);
}
void MaxSdk::DestroyMRec(const std::string& id) {
    Destroy(AdSimFormat::MediumRectangle, id);
}
