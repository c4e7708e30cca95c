/*
 * Checks the analytics services by what ends up in analytics.jsonl. Events from
 * EventLoggerService, FunnelService and ImpressionService share that one file in the order they
 * were logged, and they are held back until about a second of ServiceHub time has passed or
 * Shutdown is called. The tests therefore call Shutdown, or Update with enough time, before they
 * read the file. Revenue is also followed from simulated adverts to impression lines, and a child
 * process is killed to see which lines survive.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "ServicesFixture.h"
#include "platform/services/AdMobBannerView.h"
#include "platform/services/EventLoggerService.h"
#include "platform/services/FunnelService.h"
#include "platform/services/ImpressionService.h"
#include "platform/services/MaxSdk.h"

namespace {
// Both helpers read the file as it is at that moment, so events still held back are missing from
// their result.
class Analytics : public ServicesFixture {
  protected:
    std::vector<nlohmann::json> Lines() const { return ReadLines("analytics.jsonl"); }
    // Returns the unparsed text, because nlohmann::json sorts object keys when it parses and the
    // order in which parameters were written would be lost in Lines().
    std::string RawFile() const {
        std::ifstream in(dir / "analytics.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};
}  // namespace

TEST_F(Analytics, EachServiceWritesItsEventsAsJsonLines) {
    EventLoggerService::LogEvent("ad_impression", {{"ad_platform", "AdMob"},
                                                   {"ad_source", "AdMob"},
                                                   {"ad_unit_name", "unit"},
                                                   {"ad_format", "Banner"},
                                                   {"value", 0.25},
                                                   {"currency", "USD"}});
    // The same event is sent again after Initialize, so exactly one Funnel/design line in the file
    // shows that the early one was dropped and not kept for later.
    FunnelService::AddDesignEvent("time_played:3min");  // before Initialize: dropped
    FunnelService::Initialize();
    FunnelService::AddProgressionEvent(ProgressionStatus::Fail, "15 GA_lvl_7");
    FunnelService::AddDesignEvent("time_played:3min");
    FunnelService::AddAdEvent(FunnelAdAction::Show, FunnelAdType::Interstitial, "ADMOB", "unit");
    ImpressionService::TrackAdImpression(
        {"ADMOB",
         "ADMOB Mediation",
         "unit",
         2,
         250.0,
         "USD",
         true,
         {{"precision", std::string("Precise")}, {"country", std::string("English")}}});
    EXPECT_TRUE(Logged("Funnel: design event time_played:3min sent before Initialize; dropped"));
    // Writes out everything still held back; without it the file could lack the latest events when
    // it is read.
    ServiceHub::Shutdown();

    const auto lines = Lines();
    // One EventLogger line, four Funnel lines (initialize, progression, design, ad) and one
    // Impression line make six. The indexes used below rely on this order.
    ASSERT_EQ(lines.size(), 6u);
    std::vector<std::string> seen;
    for (const auto& l : lines) {
        EXPECT_TRUE(l.contains("time") && l.contains("t") && l["parameters"].is_object());
        seen.push_back(l["service"].get<std::string>() + "/" + l["event"].get<std::string>());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"EventLogger/ad_impression", "Funnel/initialize",
                                              "Funnel/progression", "Funnel/design", "Funnel/ad",
                                              "Impression/ad_impression"}));
    EXPECT_EQ(lines[0]["parameters"]["value"], 0.25);
    EXPECT_EQ(lines[2]["parameters"]["status"], "Fail");
    EXPECT_EQ(lines[2]["parameters"]["progression01"], "15 GA_lvl_7");
    EXPECT_EQ(lines[5]["parameters"]["ecpm"], 250.0);
    EXPECT_EQ(lines[5]["parameters"]["customProperties"]["country"], "English");
    // Parameters keep the order they were given in.
    const std::string raw = RawFile();
    // find returns the first match, which lies in the EventLogger line because that was written
    // first.
    EXPECT_LT(raw.find("\"ad_platform\""), raw.find("\"ad_source\""));
    EXPECT_LT(raw.find("\"ad_format\""), raw.find("\"value\""));
}

TEST_F(Analytics, LinesReachTheFileWithinASecond) {
    EventLoggerService::LogEvent("first");
    ServiceHub::Update(0.5f);
    EXPECT_TRUE(Lines().empty());
    // 0.5 + 0.55 = 1.05 s since the event, just past the one-second limit; at 0.5 s the file was
    // still empty.
    ServiceHub::Update(0.55f);
    EXPECT_EQ(Lines().size(), 1u);
    EventLoggerService::LogEvent("second");
    ServiceHub::Shutdown();  // quitting writes the rest at once
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(Analytics, CollectionSwitchAndSettingsAreHonoured) {
    EventLoggerService::SetAnalyticsCollectionEnabled(false);
    EventLoggerService::LogEvent("dropped");
    EventLoggerService::SetAnalyticsCollectionEnabled(true);
    EventLoggerService::SetUserProperty("sign_up_method", "Google");
    EventLoggerService::SetSessionTimeoutDuration(1800);
    EventLoggerService::LogEvent("kept");
    ServiceHub::Shutdown();
    std::vector<std::string> events;
    for (const auto& l : Lines()) events.push_back(l["event"]);
    // Switching collection off is itself recorded, as is switching it on again, so
    // collection_enabled appears twice while the event logged between them is missing.
    EXPECT_EQ(events, (std::vector<std::string>{"collection_enabled", "collection_enabled", "user_property",
                                                "session_timeout", "kept"}));
}

TEST_F(Analytics, ImpressionRevenueIsTakenFromTheNetworksPaidEvents) {
    Configure(
        R"({"networks": {"AdMob": {"formats": {"banner": {"fillRate": 1, "loadLatency": 0.1, "revenue": 0.002}}},
                               "MAX": {"formats": {"banner": {"fillRate": 1, "loadLatency": 0.1, "revenue": 0.003}}}}})");
    FunnelService::Initialize();
    AdMobBannerView banner("admob-banner", AdMobAdSize::Banner(), AdMobAdPosition::Bottom);
    FunnelService::SubscribeAdMobImpressions("admob-banner", banner);
    FunnelService::SubscribeAdMobImpressions("admob-banner", banner);  // once is enough
    // The MAX subscription is made before InitializeSdk and must still catch revenue events that
    // come later.
    FunnelService::SubscribeMaxImpressions();
    FunnelService::SubscribeMaxImpressions();
    banner.LoadAd({});
    MaxSdk::InitializeSdk();
    // Long enough for the SDK to start and for the AdMob banner, with its 0.1 s latency, to load
    // and pay.
    Advance(1.0);
    MaxSdk::CreateBanner("max-banner", MaxAdPosition::TopCenter);
    MaxSdk::LoadBanner("max-banner");
    // Show is called while the load is still pending; the banner appears and pays once the load
    // ends within the next 0.5 s.
    MaxSdk::ShowBanner("max-banner");
    Advance(0.5);
    ServiceHub::Shutdown();

    std::map<std::string, double> revenue;
    for (const auto& l : Lines())
        if (l["event"] == "impression")
            revenue[l["parameters"]["adUnitId"]] += l["parameters"]["revenue"].get<double>();
    // The size is checked before the lookups below, since operator[] on a map would add a missing
    // key with a value of 0.
    EXPECT_EQ(revenue.size(), 2u);
    EXPECT_DOUBLE_EQ(revenue["admob-banner"], 0.002);
    EXPECT_DOUBLE_EQ(revenue["max-banner"], 0.003);
}

TEST_F(Analytics, ImpressionServiceStartsAndReportsAttribution) {
    // Starting at -1 tells "not called yet" apart from the success code 0.
    int initCode = -1, attributionCode = -1;
    std::string data;
    ImpressionService::PreInitialize("key");
    ImpressionService::Initialize(
        "key", {}, [&](int c) { initCode = c; },
        [&](int c, const std::string& d) {
            attributionCode = c;
            data = d;
        });
    EXPECT_EQ(initCode, -1);
    Advance(0.5);
    EXPECT_EQ(initCode, 0);
    EXPECT_EQ(attributionCode, 0);
    EXPECT_FALSE(data.empty());
    EXPECT_TRUE(ImpressionService::IsInitialized());

    // Clears the first start, so that the second Initialize begins anew. It also passes no
    // attribution callback.
    ServiceHub::Reset();
    ImpressionService::Initialize(
        "", {}, [&](int c) { initCode = c; }, nullptr);
    Advance(0.5);
    EXPECT_EQ(initCode, ImpressionService::kMissingAppKeyCode);
}

// A killed game keeps every analytics line older than a second, and no line is cut in half.
TEST_F(Analytics, LinesSurviveAKillExceptTheLastSecond) {
    // The child reports each tick through this pipe: its index, the time it was logged and the
    // time after the update. The parent learns from that what the child had done before it died,
    // independently of the analytics file.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only logs and reports, and leaves through _exit so that it never returns into the
    // test runner or runs its exit handlers.
    if (child == 0) {
        ::close(pipeFds[0]);
        for (int i = 0; i < 100000; ++i) {
            const double loggedAt = ServiceHub::Now();
            EventLoggerService::LogEvent("tick", {{"i", i}, {"padding", std::string(200, 'x')}});
            // Each turn moves the service clock by 0.05 s, so the one-second write interval passes
            // every 20 ticks or so, while the short sleep keeps real time brief.
            ServiceHub::Update(0.05f);
            char line[64];
            const int n = std::snprintf(line, sizeof line, "%d %.6f %.6f\n", i, loggedAt, ServiceHub::Now());
            (void)!::write(pipeFds[1], line, static_cast<size_t>(n));
            ::usleep(300);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The parent has closed its own write end by now. Otherwise the read loop below would never
    // see the end of the pipe after the child dies.
    FILE* reports = ::fdopen(pipeFds[0], "r");
    std::map<int, double> loggedAt;
    double lastNow = 0.0;
    int i = 0;
    double at = 0.0, now = 0.0;
    bool killed = false;
    while (std::fscanf(reports, "%d %lf %lf", &i, &at, &now) == 3) {
        loggedAt[i] = at;
        lastNow = now;
        // SIGKILL cannot be caught, so the child gets no chance to write out held-back lines. At 3
        // s several write intervals have already passed.
        if (!killed && now >= 3.0) {
            ::kill(child, SIGKILL);
            killed = true;  // keep reading what was reported before it died
        }
    }
    std::fclose(reports);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Proves that the signal ended the child, not its own loop running out.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::ifstream in(dir / "analytics.jsonl");
    std::vector<int> written;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not complete JSON comes back as discarded,
        // and the assertion can name it.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "half-written line: " << line;
        written.push_back(j["parameters"]["i"].get<int>());
    }
    // Index and position must agree, which rules out gaps and duplicates as well as wrong order.
    // The size of written is then also the number of leading ticks that survived.
    for (size_t k = 0; k < written.size(); ++k)
        ASSERT_EQ(written[k], static_cast<int>(k)) << "lines out of order";
    int mustHave = 0;
    // A tick is required only if it is older than the one-second interval plus one 0.05 s frame
    // and a little rounding room. With a clock that started at 0 and a lastNow of 3.0 the limit is
    // 1.949, so tick 38 at 1.90 is the last one required and mustHave is 39.
    for (const auto& [index, t] : loggedAt)
        if (t <= lastNow - 1.0 - 0.051) mustHave = index + 1;
    // Keeps the final comparison from passing merely because almost nothing was required.
    EXPECT_GT(mustHave, 20);
    EXPECT_GE(static_cast<int>(written.size()), mustHave);
}
