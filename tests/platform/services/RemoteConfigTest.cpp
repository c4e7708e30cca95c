/*
 * Follows remote settings from fetch to use. A fetch brings values from remote-config.json or a
 * URL, Activate puts them into effect, and GetValue looks first at active remote values, then at
 * defaults. Results arrive through callbacks that need ServiceHub::Update, and for URL fetches
 * also MainThread::Drain, so the helpers pump these until an answer is there. Failed fetches,
 * throttling and the reading of text as numbers or bools are covered too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "ServicesFixture.h"
#include "platform/core/MainThread.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/services/RemoteConfigService.h"

namespace {
class RemoteConfig : public ServicesFixture {
  protected:
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before a following Fetch reads it.
    void WriteServerFile(const std::string& text) { std::ofstream(dir / "remote-config.json") << text; }

    // Fetches (cache expiry 0 unless given) and waits for the outcome.
    TaskOutcome FetchAndWait(double cacheExpiry = 0.0) {
        std::optional<TaskOutcome> outcome;
        RemoteConfigService::Fetch(cacheExpiry, [&](TaskOutcome o) { outcome = o; });
        // The limit is in real time, because a URL fetch depends on a worker thread and not on the
        // simulated clock.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (!outcome && std::chrono::steady_clock::now() < giveUp) {
            // Drain runs work handed over to the main thread and Update moves the service clock,
            // which the configured latency needs. Leaving out either could keep some fetches
            // waiting until the limit.
            MainThread::Drain();
            ServiceHub::Update(1.0f / 60.0f);
        }
        EXPECT_TRUE(outcome);
        // Cancelled is an outcome that no test here expects, so a fetch that timed out also fails
        // at the caller.
        return outcome.value_or(TaskOutcome::Cancelled);
    }
    // Activation finishes in the next update, and a step of zero seconds is enough for it. The
    // result is ignored; tests that need it call Activate themselves.
    void ActivateAndWait() {
        RemoteConfigService::Activate(nullptr);
        ServiceHub::Update(0.0f);
    }
};
}  // namespace

TEST_F(RemoteConfig, ValuesComeFromRemoteThenDefaultsThenNothing) {
    RemoteConfigService::SetDefaults(
        {{"text", std::string("a")}, {"num", 2.5}, {"flag", true}, {"only_default", std::string("x")}});
    // The array under "odd" is not a supported type. Only that key is skipped and logged; the
    // fetch still completes with the other three.
    WriteServerFile(R"({"text": "remote", "num": 7, "shared": "yes", "odd": [1]})");

    EXPECT_EQ(RemoteConfigService::GetValue("num").StringValue(), "2.5");
    EXPECT_EQ(RemoteConfigService::GetValue("flag").StringValue(), "true");
    EXPECT_TRUE(RemoteConfigService::GetValue("flag").BooleanValue());
    EXPECT_EQ(RemoteConfigService::GetValue("text").Source(), ValueSource::DefaultValue);
    // A key known to neither the server nor the defaults still gives a value, marked as
    // StaticValue, rather than an error.
    EXPECT_EQ(RemoteConfigService::GetValue("missing").Source(), ValueSource::StaticValue);
    EXPECT_EQ(RemoteConfigService::GetValue("missing").StringValue(), "");

    EXPECT_EQ(FetchAndWait(), TaskOutcome::Completed);
    EXPECT_EQ(RemoteConfigService::Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_TRUE(Logged("odd: expected a text, number or bool"));
    // Fetched is not active until activated.
    EXPECT_EQ(RemoteConfigService::GetValue("text").StringValue(), "a");
    EXPECT_TRUE(RemoteConfigService::Keys().empty());

    bool changed = false;
    RemoteConfigService::Activate([&](bool c) { changed = c; });
    ServiceHub::Update(0.0f);
    EXPECT_TRUE(changed);
    const ConfigValue text = RemoteConfigService::GetValue("text");
    EXPECT_EQ(text.StringValue(), "remote");
    EXPECT_EQ(text.Source(), ValueSource::RemoteValue);
    EXPECT_DOUBLE_EQ(RemoteConfigService::GetValue("num").DoubleValue(), 7.0);
    EXPECT_TRUE(RemoteConfigService::GetValue("shared").BooleanValue());
    // Only keys the server has; defaults-only keys are not "known".
    EXPECT_EQ(RemoteConfigService::Keys(), (std::vector<std::string>{"num", "shared", "text"}));
    EXPECT_EQ(RemoteConfigService::GetValue("only_default").Source(), ValueSource::DefaultValue);

    // No fetch came in between, so there is nothing new to activate. changed is still true from
    // the first call, so false here shows that the callback really ran.
    RemoteConfigService::Activate([&](bool c) { changed = c; });
    ServiceHub::Update(0.0f);
    EXPECT_FALSE(changed);
}

TEST_F(RemoteConfig, MalformedAnswerFailsWithReasonErrorAndKeepsTheValues) {
    RemoteConfigService::SetDefaults({{"placement", std::string("2")}});
    WriteServerFile(R"({"placement": "1", "kept": "yes"})");
    ASSERT_EQ(FetchAndWait(), TaskOutcome::Completed);
    ActivateAndWait();

    // An array or a bare text is valid JSON but not an object of keys, so it is refused just like
    // broken syntax.
    for (const char* body : {"{not json", "[1, 2, 3]", "\"text\"", ""}) {
        SCOPED_TRACE(body);
        log.clear();
        WriteServerFile(body);
        EXPECT_EQ(FetchAndWait(), TaskOutcome::Faulted);
        const ConfigInfo info = RemoteConfigService::Info();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(Logged("remote-config.json")) << "the log names the file";
        // Activating after a failed fetch must not clear or replace what the last good fetch
        // delivered.
        ActivateAndWait();
        EXPECT_EQ(RemoteConfigService::GetValue("placement").StringValue(), "1");
        EXPECT_EQ(RemoteConfigService::Keys(), (std::vector<std::string>{"kept", "placement"}));
    }
}

TEST_F(RemoteConfig, MalformedFirstFetchKeepsTheDefaults) {
    RemoteConfigService::SetDefaults({{"placement", std::string("2")}});
    WriteServerFile("{\"placement\": ");
    EXPECT_EQ(FetchAndWait(), TaskOutcome::Faulted);
    // With no good fetch before it, this activation has nothing to apply, so the default stays in
    // effect and no key counts as known.
    ActivateAndWait();
    EXPECT_EQ(RemoteConfigService::GetValue("placement").StringValue(), "2");
    EXPECT_EQ(RemoteConfigService::GetValue("placement").Source(), ValueSource::DefaultValue);
    EXPECT_TRUE(RemoteConfigService::Keys().empty());
}

TEST_F(RemoteConfig, RepeatedFetchesAreThrottledUntilTheWindowPasses) {
    Configure(
        R"({"remoteConfig": {"throttleMaxFetches": 3, "throttleWindowSeconds": 60, "fetchSeconds": 0.1}})");
    // Taken before the first fetch, because the window is counted from there: the throttle ends 60
    // s after this moment, however long the fetches take.
    const double firstAt = ServiceHub::Now();
    // Three fetches use up the whole allowance of throttleMaxFetches. The expiry of 0 makes each
    // one ask the server instead of using the cache.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FetchAndWait(), TaskOutcome::Completed);
    // A cached answer does not ask the server, so it is not throttled.
    EXPECT_EQ(FetchAndWait(3600.0), TaskOutcome::Completed);
    EXPECT_EQ(RemoteConfigService::Info().lastFetchStatus, LastFetchStatus::Success);

    // The fourth request to the server within 60 s is turned down, and the failure reason tells it
    // apart from a bad answer.
    EXPECT_EQ(FetchAndWait(), TaskOutcome::Faulted);
    ConfigInfo info = RemoteConfigService::Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.throttledEndTime, ServiceHub::WallTime(firstAt + 60.0));

    // One second more than the window, so the earlier fetches no longer count.
    Advance(61.0);
    EXPECT_EQ(FetchAndWait(), TaskOutcome::Completed);
    EXPECT_EQ(RemoteConfigService::Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfig, FetchIsPendingUntilItsLatencyHasPassed) {
    Configure(R"({"remoteConfig": {"fetchSeconds": 0.5}})");
    bool done = false;
    RemoteConfigService::Fetch(0.0, [&](TaskOutcome) { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(RemoteConfigService::Info().lastFetchStatus, LastFetchStatus::Pending);
    // 0.45 s lies just below the latency of 0.5 s, and the further 0.1 s brings the total to 0.55
    // s.
    Advance(0.45);
    EXPECT_FALSE(done);
    Advance(0.1);
    EXPECT_TRUE(done);
}

TEST_F(RemoteConfig, UrlFetchRunsOnAWorkerButCompletesOnTheMainThread) {
    LocalHttpServer server;
    server.SetReply({200, R"({"from_url": "yes"})", false});
    Configure(R"({"remoteConfig": {"url": ")" + server.Url("/config") + R"("}})");
    // A local file must not be used when a URL is given.
    WriteServerFile(R"({"from_file": "yes"})");

    std::optional<std::thread::id> completedOn;
    // Stores the thread that runs the callback, to be compared with the test's own thread once the
    // wait is over.
    RemoteConfigService::Fetch(0.0, [&](TaskOutcome) { completedOn = std::this_thread::get_id(); });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!completedOn && std::chrono::steady_clock::now() < giveUp) {
        ServiceHub::Update(1.0f / 60.0f);
        MainThread::Drain();
        // Gives the worker real time to finish its request; the simulated clock alone would not
        // help it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(completedOn);
    EXPECT_EQ(*completedOn, std::this_thread::get_id());
    EXPECT_EQ(server.RequestCount(), 1);
    ActivateAndWait();
    // Only the key served over HTTP is present, so the local file was not merged in either.
    EXPECT_EQ(RemoteConfigService::Keys(), (std::vector<std::string>{"from_url"}));

    // The first reply has a valid JSON body but status 500, the second has status 200 but a body
    // that is not JSON. Either alone must make the fetch fail.
    for (const LocalHttpServer::Reply& bad :
         {LocalHttpServer::Reply{500, "{}", false}, LocalHttpServer::Reply{200, "<html>", false}}) {
        server.SetReply(bad);
        EXPECT_EQ(FetchAndWait(), TaskOutcome::Faulted);
        EXPECT_EQ(RemoteConfigService::Info().lastFetchFailureReason, FetchFailureReason::Error);
    }
}

TEST_F(RemoteConfig, DependencyCheckAnswersAvailableUnlessConfigured) {
    std::optional<DependencyStatus> status;
    RemoteConfigService::CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    // The answer is never given inside the call; it comes with the next update, even one of zero
    // seconds.
    EXPECT_FALSE(status);
    ServiceHub::Update(0.0f);
    EXPECT_EQ(status, DependencyStatus::Available);

    Configure(R"({"remoteConfig": {"dependencyStatus": "missing"}})");
    RemoteConfigService::CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    ServiceHub::Update(0.0f);
    // status still held Available from the first check, so this also shows that the second answer
    // was delivered.
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
    EXPECT_STREQ(DependencyStatusName(*status), "UnavailableMissing");
}

// Needs no fixture, as ConfigValue converts its own text without any service running.
TEST(ConfigValueReading, TextIsReadAsNumberAndBool) {
    struct Case {
        const char* text;
        double number;
        bool flag;
    };
    // Text that is not a number reads as 0 instead of failing, and blanks around a number are
    // ignored. For bools, case does not matter, and a number other than 1 is not true: " 2.5 " and
    // "-3" both give false.
    for (const Case& c : {Case{"1", 1.0, true}, Case{"0", 0.0, false}, Case{" 2.5 ", 2.5, false},
                          Case{"TRUE", 0.0, true}, Case{"yes", 0.0, true}, Case{"off", 0.0, false},
                          Case{"abc", 0.0, false}, Case{"", 0.0, false}, Case{"-3", -3.0, false}}) {
        SCOPED_TRACE(c.text);
        const ConfigValue v(c.text, ValueSource::RemoteValue);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.number);
        EXPECT_EQ(v.BooleanValue(), c.flag);
    }
}
