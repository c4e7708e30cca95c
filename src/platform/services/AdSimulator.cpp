/*
 * Runs simulated adverts from load to close. Load draws the whole outcome up front and delivers it
 * after the drawn latency; Show claims the single session slot and opens it through the scheduler,
 * and from then on Tick moves it through click, reward and close. Banners live in their own map,
 * and Tick reports one impression for each creative they are given. Handlers may call back in and
 * change this shared state, so the code copies what it needs, or looks it up again, around those
 * calls.
 */
#include "platform/services/AdSimulator.h"

#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/services/AdLedger.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/ServiceRandom.h"
#include "platform/services/ServiceScheduler.h"

namespace {
// The state of the one full-screen advert. It exists from Show until CloseSession, but the
// countdown and the close button count only once opened is set.
struct FullScreenSession {
    uint64_t id = 0;
    AdCreative creative;
    FullScreenHandlers handlers;
    double startedAt = 0.0;
    bool opened = false;
    bool clicked = false;
    bool rewardGiven = false;
    bool closeRequested = false;
    // Kept apart from closeRequested because the tick that acts on the request may run after the
    // countdown has ended; the reward must still be withheld then.
    bool closeRequestedEarly = false;
};

// Creatives drawn so far per "network/adUnitId", used to number their ids.
std::map<std::string, int> g_creativeCounts;
std::optional<FullScreenSession> g_session;
// Reset leaves this counter alone, so a task still holding an id from before a reset cannot match
// a later session.
uint64_t g_nextSessionId = 1;
std::map<AdSimulator::BannerId, BannerState> g_banners;
AdSimulator::BannerId g_nextBannerId = 1;
bool g_interactive = false;

// Each network and ad unit pair has its own stream name, such as "ad/MAX/unit1", so loads of one
// unit do not draw from the stream of another.
ServiceRandom& StreamFor(AdSimNetwork network, const std::string& adUnitId) {
    return ServiceHub::RandomStream(std::string("ad/") + AdSimNetworkName(network) + "/" + adUnitId);
}

// The order of the draws is part of the result: revenue, show time, early close, then click.
// Adding or moving a draw changes what every later draw from the same stream gives.
AdCreative DrawCreative(AdSimNetwork network, AdSimFormat format, const std::string& adUnitId,
                        const AdBehaviour& b, ServiceRandom& rng) {
    AdCreative c;
    c.network = network;
    c.format = format;
    c.adUnitId = adUnitId;
    const int n = ++g_creativeCounts[std::string(AdSimNetworkName(network)) + "/" + adUnitId];
    // The first creative of "unit1" is "unit1#1", the next "unit1#2". Unfilled loads use no
    // number.
    c.creativeId = adUnitId + "#" + std::to_string(n);
    c.sourceName = b.sourceName;
    c.revenue = rng.Range(b.revenue.min, b.revenue.max);
    c.precision = b.precision;
    c.currency = b.currency;
    c.rewardLabel = b.rewardLabel;
    c.rewardAmount = b.rewardAmount;
    if (IsFullScreenFormat(format)) {
        c.showSeconds = rng.Range(b.showSeconds.min, b.showSeconds.max);
        // Only rewarded adverts can be left early. With 10 show seconds and a factor of 0.5, the
        // viewer leaves at 5 seconds, before the reward is due.
        if (IsRewardedFormat(format) && c.showSeconds > 0.0 && rng.Chance(b.earlyCloseChance))
            c.earlyCloseAfter = c.showSeconds * rng.Range(0.1, 0.9);
        if (rng.Chance(b.clickChance)) c.clickAfter = c.showSeconds * rng.Range(0.2, 0.8);
    }
    return c;
}

nlohmann::ordered_json RevenueFields(const AdCreative& c) {
    return {{"value", c.revenue},
            {"currency", c.currency},
            {"precision", RevenuePrecisionKey(c.precision)},
            {"source", c.sourceName}};
}

// Needs a live session. It is moved to a local first, so its handlers and creative outlive the
// cleared slot.
void CloseSession(bool completed) {
    FullScreenSession s = std::move(*g_session);
    g_session.reset();  // before the handler, which may show the next advert
    AdLedger::Record("closed", s.creative,
                     {{"watchedSeconds", ServiceHub::Now() - s.startedAt}, {"completed", completed}});
    if (s.handlers.closed) s.handlers.closed();
}

// Advances an opened session by one step. The order matters: a click due in the same tick is
// reported before a close, and the reward comes before the closed handler.
void TickSession() {
    if (!g_session || !g_session->opened) return;
    FullScreenSession& s = *g_session;
    const AdCreative& c = s.creative;
    const double elapsed = ServiceHub::Now() - s.startedAt;
    if (!g_interactive && !s.clicked && c.clickAfter >= 0.0 && elapsed >= c.clickAfter) {
        s.clicked = true;
        if (s.handlers.clicked) s.handlers.clicked();
        // The handler may have cleared the session through Reset, and s and c refer into it.
        if (!g_session) return;
    }
    // Tested before the reward, so a long frame that passes both the early close time and the full
    // countdown still ends without one.
    if (!g_interactive && c.earlyCloseAfter >= 0.0 && elapsed >= c.earlyCloseAfter) {
        Debug::LogVerbose(std::string("Simulated viewer closed the ") + AdSimFormatTitle(c.format) +
                          " advert " + c.adUnitId + " early");
        return CloseSession(false);
    }
    const bool watchedAll = elapsed >= c.showSeconds;
    if (watchedAll && IsRewardedFormat(c.format) && !s.rewardGiven && !s.closeRequestedEarly) {
        s.rewardGiven = true;
        AdLedger::Record("reward", c, {{"label", c.rewardLabel}, {"amount", c.rewardAmount}});
        if (s.handlers.rewarded) s.handlers.rewarded();
        if (!g_session) return;
    }
    // Interactive sessions wait for RequestClose even after the countdown; headless ones close by
    // themselves. A request made at 4 of 10 seconds counts as not completed, however late this
    // tick runs.
    if (s.closeRequested || (!g_interactive && watchedAll))
        CloseSession(watchedAll && !s.closeRequestedEarly);
}

void TickBanners() {
    // Ids are collected first because a handler may add or remove banners, which would upset a
    // loop running over the map itself.
    std::vector<AdSimulator::BannerId> due;
    for (const auto& [id, b] : g_banners)
        if (b.visible && b.creative && !b.impressionDone) due.push_back(id);
    for (auto id : due) {
        auto it = g_banners.find(id);
        if (it == g_banners.end() || it->second.impressionDone) continue;
        // Set before the handler runs, and the creative and handler are copied, since the handler
        // may replace the creative or remove the banner.
        it->second.impressionDone = true;
        const AdCreative creative = *it->second.creative;
        auto onImpression = it->second.placement.onImpression;
        AdLedger::Record("impression", creative);
        AdLedger::Record("revenue", creative, RevenueFields(creative));
        if (onImpression) onImpression(creative);
    }
}
}  // namespace

// Everything random is drawn now rather than at completion, so results follow the order of the
// calls and not the order in which latencies end. A cancelled load has still used its draws and
// its creative number.
AdSimulator::LoadTicket AdSimulator::Load(AdSimNetwork network, AdSimFormat format,
                                          const std::string& adUnitId,
                                          std::function<void(const AdLoadResult&)> done) {
    const AdBehaviour b = ServiceHub::Config().Behaviour(network, format, adUnitId);
    ServiceRandom& rng = StreamFor(network, adUnitId);
    const double latency = rng.Range(b.loadLatency.min, b.loadLatency.max);
    AdLoadResult result;
    result.filled = rng.Chance(b.fillRate);
    if (result.filled) {
        result.creative = DrawCreative(network, format, adUnitId, b, rng);
    } else {
        result.failure =
            b.failures.empty() ? AdFailure{0, "No fill"} : b.failures[rng.Index(b.failures.size())];
    }
    return ServiceScheduler::After(latency, [result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

void AdSimulator::CancelLoad(LoadTicket ticket) {
    ServiceScheduler::Cancel(ticket);
}

bool AdSimulator::IsLoadPending(LoadTicket ticket) {
    // Ticket 0 stands for no load.
    return ticket != 0 && ServiceScheduler::IsPending(ticket);
}

// The slot is taken at once but the advert opens in a scheduled task, so a second Show before that
// task runs is already refused.
void AdSimulator::Show(const AdCreative& creative, FullScreenHandlers handlers) {
    if (g_session) {
        Debug::LogWarning(std::string(AdSimNetworkName(creative.network)) + ": cannot show " +
                          AdSimFormatTitle(creative.format) + " " + creative.adUnitId +
                          ": another full-screen advert is on screen");
        return FailShowLater(AdShowFailure::AnotherAdShowing, std::move(handlers.failedToShow));
    }
    FullScreenSession s;
    s.id = g_nextSessionId++;
    s.creative = creative;
    s.handlers = std::move(handlers);
    s.startedAt = ServiceHub::Now();
    const uint64_t id = s.id;
    g_session = std::move(s);
    ServiceScheduler::After(0.0, [id] {
        // The session may have been reset or replaced before this task ran.
        if (!g_session || g_session->id != id) return;
        g_session->opened = true;
        g_session->startedAt = ServiceHub::Now();  // the countdown starts when it is on screen
        // Copies, because the opened handler can clear or replace the session; paid is then
        // skipped unless the same session is still there.
        const AdCreative c = g_session->creative;
        auto opened = g_session->handlers.opened;
        auto paid = g_session->handlers.paid;
        AdLedger::Record("impression", c);
        AdLedger::Record("revenue", c, RevenueFields(c));
        if (opened) opened();
        if (paid && g_session && g_session->id == id) paid(c);
    });
}

void AdSimulator::FailShowLater(AdShowFailure failure, std::function<void(AdShowFailure)> failedToShow) {
    ServiceScheduler::After(0.0, [failure, failedToShow = std::move(failedToShow)] {
        if (failedToShow) failedToShow(failure);
    });
}

bool AdSimulator::IsShowingFullScreen() {
    return g_session.has_value();
}

// Points into the session, so it must not be kept past the close. It is set even before the advert
// has opened.
const AdCreative* AdSimulator::ShowingCreative() {
    return g_session ? &g_session->creative : nullptr;
}

double AdSimulator::ShowingElapsedSeconds() {
    return g_session && g_session->opened ? ServiceHub::Now() - g_session->startedAt : 0.0;
}

bool AdSimulator::CanCloseNow() {
    if (!g_session || !g_session->opened) return false;
    return IsRewardedFormat(g_session->creative.format) ||
           ShowingElapsedSeconds() >= g_session->creative.showSeconds;
}

// Only marks the session; the next TickSession closes it and runs the handler. For a rewarded
// advert, asking before the countdown ends gives up the reward.
bool AdSimulator::RequestClose() {
    if (!CanCloseNow()) return false;
    g_session->closeRequested = true;
    g_session->closeRequestedEarly = ShowingElapsedSeconds() < g_session->creative.showSeconds;
    return true;
}

void AdSimulator::Click() {
    if (!g_session || !g_session->opened || g_session->clicked) return;
    // Set at once so that repeated clicks report once, while the handler waits for the scheduler
    // and is dropped if the advert has gone by then.
    g_session->clicked = true;
    const uint64_t id = g_session->id;
    ServiceScheduler::After(0.0, [id] {
        if (g_session && g_session->id == id && g_session->handlers.clicked) g_session->handlers.clicked();
    });
}

void AdSimulator::SetInteractive(bool interactive) {
    g_interactive = interactive;
}
bool AdSimulator::Interactive() {
    return g_interactive;
}

AdSimulator::BannerId AdSimulator::AddBanner(BannerPlacement placement) {
    const BannerId id = g_nextBannerId++;
    BannerState state;
    state.id = id;
    state.placement = std::move(placement);
    g_banners.emplace(id, std::move(state));
    return id;
}

void AdSimulator::RemoveBanner(BannerId id) {
    g_banners.erase(id);
}

void AdSimulator::SetBannerVisible(BannerId id, bool visible) {
    if (auto it = g_banners.find(id); it != g_banners.end()) it->second.visible = visible;
}

void AdSimulator::SetBannerCreative(BannerId id, std::optional<AdCreative> creative) {
    if (auto it = g_banners.find(id); it != g_banners.end()) {
        it->second.creative = std::move(creative);
        // A new creative earns its own impression. Hiding and showing a banner does not touch this
        // flag, so the same creative is not counted twice.
        it->second.impressionDone = false;
    }
}

void AdSimulator::SetBannerBackground(BannerId id, Color colour) {
    if (auto it = g_banners.find(id); it != g_banners.end()) it->second.placement.background = colour;
}

// The pointer stays good while other banners come and go, as map nodes do not move, but ends with
// this banner's removal or a Reset.
const BannerState* AdSimulator::Banner(BannerId id) {
    auto it = g_banners.find(id);
    return it == g_banners.end() ? nullptr : &it->second;
}

std::vector<const BannerState*> AdSimulator::Banners() {
    std::vector<const BannerState*> out;
    for (const auto& [id, b] : g_banners) out.push_back(&b);
    return out;
}

void AdSimulator::Tick() {
    TickSession();
    TickBanners();
}

// Drops the session without calling its closed handler. Both id counters keep running, so old ids
// are not handed out again.
void AdSimulator::Reset() {
    g_creativeCounts.clear();
    g_session.reset();
    g_banners.clear();
    g_interactive = false;
}
