/*
 * Runs the remote configuration start-up against simulated services, from the device check to the
 * values that callers read. Start sets up the services, Server writes what the simulated server
 * answers, and Build creates the objects; the flow then advances with Simulate. Two parties fetch
 * at start: the placement table in the runtime object, and the handler, which also waits for the
 * ad back ends that announced defaults. Throttle limits are used to count fetches, since one too
 * many shows up as a failure. Results are read from the objects, the log, the two event counters
 * and the analytics file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "analytics/FirebaseAnalyticsHandler.h"
#include "analytics/GA_Funnel.h"
#include "analytics/GameAnalyticsInitializer.h"
#include "content/RemoteConfigObjects.h"
#include "platform/core/GameObject.h"
#include "platform/services/EventLoggerService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServicesConfig.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/storage/GameData.h"
#include "platform/storage/PersistentData.h"
#include "remote/FireBaseInitializer.h"
#include "remote/FirebaseRemoteConfigHandler.h"
#include "remote/FirebaseRemoteConfigRuntime.h"
#include "support/EngineFixture.h"

namespace {
// The boot scene's remote objects on the simulated services, with the server in
// remote-config.json of a private data folder.
class RemoteConfigFlow : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("tt-remote-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        PersistentData::SetRoot(dir);
        PersistentData::Root();
        ServiceHub::Reset();
        // The events are static and outlive a test, so listeners from earlier ones are dropped
        // before new ones are added.
        FirebaseRemoteConfigHandler::RemoteConfigUpdated.RemoveAllListeners();
        FirebaseRemoteConfigHandler::RemoteConfigureFailed.RemoveAllListeners();
        FirebaseRemoteConfigHandler::RemoteConfigUpdated.Subscribe([this] { ++updated; });
        FirebaseRemoteConfigHandler::RemoteConfigureFailed.Subscribe([this] { ++failed; });
    }
    void TearDown() override {
        // The listeners hold a pointer to this fixture and must be gone before it is destroyed.
        FirebaseRemoteConfigHandler::RemoteConfigUpdated.RemoveAllListeners();
        FirebaseRemoteConfigHandler::RemoteConfigureFailed.RemoveAllListeners();
        services.reset();
        EngineFixture::TearDown();
        ServiceHub::Reset();
        std::filesystem::remove_all(dir);
    }

    // services.json fields of the remoteConfig section, on top of quick local fetches.
    void Start(const std::string& remoteConfigJson = "{}") {
        // The given fields are merged over this default, so a test that sets throttle limits still
        // gets the 0.1 s fetch unless it passes its own fetchSeconds.
        nlohmann::json doc = {{"remoteConfig", {{"fetchSeconds", 0.1}}}};
        doc["remoteConfig"].update(nlohmann::json::parse(remoteConfigJson));
        services = std::make_unique<ServicesSystem>(ParseServicesConfig(doc, "test.json"));
    }
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // service comes to read it.
    void Server(const std::string& json) { std::ofstream(dir / "remote-config.json") << json; }

    // The kept objects in boot order; `placements` rows get their default.
    void Build(std::initializer_list<std::pair<AdPlacement, const char*>> placements = {}) {
        auto* firebase = GameObject::Create("FirebaseManager");
        firebase->AddComponent<FireBaseInitializer>();
        firebase->AddComponent<FirebaseAnalyticsHandler>();
        handler = GameObject::Create("Handler")->AddComponent<FirebaseRemoteConfigHandler>();
        runtime = GameObject::Create("Runtime")->AddComponent<FirebaseRemoteConfigRuntime>();
        for (auto [placement, value] : placements) {
            RuntimeAdPlacementValue row;
            row.placement = placement;
            row.defaultValue = value;
            runtime->adPlacements.push_back(row);
        }
    }

    std::filesystem::path dir;
    std::unique_ptr<ServicesSystem> services;
    FirebaseRemoteConfigHandler* handler = nullptr;
    FirebaseRemoteConfigRuntime* runtime = nullptr;
    // Counts of the two events since SetUp; the handler's fetch raises them, while the table's own
    // fetch does not.
    int updated = 0;
    int failed = 0;
};
}  // namespace

TEST_F(RemoteConfigFlow, WithoutBackEndsTheServiceStartsOnceTheDeviceCheckPassed) {
    Start();
    Server(R"({"menu_ad_5": "1"})");
    Build({{AdPlacement::menu_ad_5, "2"}});
    Simulate(3);

    EXPECT_TRUE(runtime->isRemoteInitialized);
    // The server's "1" wins over the row's default of "2".
    EXPECT_EQ(runtime->GetValue("menu_ad_5"), "1");
    EXPECT_TRUE(FireBaseInitializer::Instance->_firebaseInitialized);
    EXPECT_TRUE(FirebaseAnalyticsHandler::Instance->isInitialized);
    EXPECT_TRUE(EventLoggerService::IsCollectionEnabled());
    // No back end announced itself, so there are no defaults to wait for and an empty table must
    // not hold up the start.
    EXPECT_TRUE(handler->dict.empty());
    EXPECT_TRUE(handler->initialized);
    EXPECT_EQ(log.Count("Firebase RemoteConfig initialized successfully."), 1);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(RemoteConfigFlow, WaitsForEveryBackEndAndStartsExactlyOnce) {
    Start();
    Build();
    // Two back ends are announced and one reports at first, so even three seconds later the
    // handler has to be still waiting.
    handler->ExpectDefaultsFrom("AdMob");
    handler->ExpectDefaultsFrom("MAX");
    handler->dict["Admob_Banner_0"] = std::string("admob-banner");
    handler->DefaultsFilled("AdMob");  // before the device check: must not start the service
    Simulate(3);
    EXPECT_FALSE(handler->initialized);
    EXPECT_EQ(updated, 0);

    // The entry is put in the table before the back end reports, because that report completes the
    // set and lets the service start with the table as its defaults.
    handler->dict["Max_Banner_0_ANDROID"] = std::string("max-banner");
    handler->DefaultsFilled("MAX");
    handler->CheckInitilization();  // a second ask while the start is under way
    Simulate(2);
    handler->CheckInitilization();  // and one after it
    // Calls the start directly, past the check, and must still not cause a second one; the log
    // line and the event are both expected exactly once.
    handler->InitializeFirebase_RemoteConfig(handler->dict);
    Simulate(2);

    EXPECT_TRUE(handler->initialized);
    EXPECT_EQ(log.Count("Firebase RemoteConfig initialized successfully."), 1);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(RemoteConfigService::GetValue("Max_Banner_0_ANDROID").StringValue(), "max-banner");
}

TEST_F(RemoteConfigFlow, BackEndsReadyBeforeTheDeviceCheckDoNotStartTheServiceEarly) {
    Start();
    Build();
    handler->ExpectDefaultsFrom("AdMob");
    handler->dict["Admob_Banner_0"] = std::string("admob-banner");
    handler->DefaultsFilled("AdMob");
    Step();
    // StaticValue means that the service knows neither a default nor a fetched value for the key,
    // so nothing was registered yet. After the device check the same key reports DefaultValue.
    EXPECT_EQ(RemoteConfigService::GetValue("Admob_Banner_0").Source(), ValueSource::StaticValue);
    Simulate(3);
    EXPECT_EQ(RemoteConfigService::GetValue("Admob_Banner_0").Source(), ValueSource::DefaultValue);
    EXPECT_EQ(log.Count("Firebase RemoteConfig initialized successfully."), 1);
}

TEST_F(RemoteConfigFlow, AThrottledFetchRaisesOnlyFailedAndSaysWhy) {
    Start(R"({"throttleMaxFetches": 1, "throttleWindowSeconds": 600})");  // the table's fetch uses it up
    Build({{AdPlacement::menu_ad_5, "2"}});
    Simulate(3);

    // A failed fetch does not undo the start: both objects count as initialized and the row
    // default is what callers get.
    EXPECT_TRUE(runtime->isRemoteInitialized);
    EXPECT_TRUE(handler->initialized);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(updated, 0);
    EXPECT_TRUE(log.Contains("Remote config fetch failed (Throttled until "));
    EXPECT_EQ(runtime->GetValue("menu_ad_5"), "2");
}

TEST_F(RemoteConfigFlow, AFailedDeviceCheckTellsTheListeners) {
    Start(R"({"dependencyStatus": "missing"})");
    Build();
    Simulate(3);

    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
    // No fetch took place, yet the failure event is raised, so listeners are not left waiting. The
    // handler stays uninitialized.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(handler->initialized);
    EXPECT_FALSE(FirebaseAnalyticsHandler::Instance->isInitialized);
}

TEST_F(RemoteConfigFlow, BlankRemoteValuesFallBackToTheRowDefault) {
    Start();
    // One value is blank and one is filled: the blank must give way to the row default of "2", the
    // filled one must replace it.
    Server(R"({"compl_panel_ad": "", "fail_panel_ad": "1"})");
    // Two rows for one placement: the later default is registered, the first row answers.
    Build({{AdPlacement::compl_panel_ad, "2"},
           {AdPlacement::fail_panel_ad, "2"},
           {AdPlacement::cooldowntimer, "10"},
           {AdPlacement::cooldowntimer, "20"}});
    Simulate(3);

    EXPECT_EQ(runtime->GetValue("compl_panel_ad"), "2");
    EXPECT_TRUE(log.Contains("RemoteConfig [compl_panel_ad] =    Null"));
    EXPECT_EQ(runtime->GetValue("fail_panel_ad"), "1");
    // Row 2 is the first of the two cooldowntimer rows. Its own default is "10", but the later row
    // registered "20" for the same key, and that is what it reads back.
    EXPECT_EQ(runtime->adPlacements[2].runtimeValue, "20");
    EXPECT_EQ(runtime->GetInt("cooldowntimer").value, 20);
    // An unknown name gives empty text here, while the integer read below reports Missing, so a
    // caller can tell it from a real 0.
    EXPECT_EQ(runtime->GetValue("no_such_placement"), "");
    EXPECT_EQ(runtime->GetInt("no_such_placement").state, RemoteInt::State::Missing);
}

TEST_F(RemoteConfigFlow, ASecondStartOfTheTableDoesNothing) {
    // The window has room for exactly the two start fetches, one by the table and one by the
    // handler.
    Start(R"({"throttleMaxFetches": 2, "throttleWindowSeconds": 600})");
    Build({{AdPlacement::menu_ad_5, "2"}});
    Simulate(3);
    // Both starts are asked for again; the placement's log line must still appear once.
    runtime->InitializeRemoteConfig();
    handler->InitializeFirebase_RemoteConfig({});
    Simulate(2);
    // Only the two start fetches ran: a third would have been throttled.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(log.Count("RemoteConfig [menu_ad_5] = 2"), 1);
}

TEST_F(RemoteConfigFlow, MirrorTableLookupsAreCaseSensitiveAndLowerCased) {
    Start();
    Server(R"({"Ad_Enable": "TRUE", "gap": 2.5})");
    Build();
    // Rows 0 and 2 share a key but differ in type, which shows that the stored form and the
    // looked-up form are separate: the bool row holds "True", while the lookup returns "true".
    handler->RemoteData = {{"Ad_Enable", "", "", remoteData::Type::String},
                           {"gap", "", "", remoteData::Type::Number},
                           {"Ad_Enable", "", "", remoteData::Type::Bool}};
    Simulate(3);

    EXPECT_EQ(handler->GetRemoteDataValueByString("Ad_Enable"), "true");
    // The value is lower-cased but the key is not, so a key in another case finds nothing.
    EXPECT_EQ(handler->GetRemoteDataValueByString("ad_enable"), std::nullopt);
    EXPECT_EQ(handler->GetRemoteDataValueByIndex(1), "2.5");
    EXPECT_EQ(handler->RemoteData[2].value, "True");
    // Three rows make 0 to 2 valid; -1 and 3 are the first indices outside on either side.
    EXPECT_EQ(handler->GetRemoteDataValueByIndex(-1), std::nullopt);
    EXPECT_EQ(handler->GetRemoteDataValueByIndex(3), std::nullopt);
}

TEST_F(RemoteConfigFlow, KeysAddedTogetherShareOneFetch) {
    // The two start fetches and one more fit the window; a fetch per key would not.
    Start(R"({"throttleMaxFetches": 3, "throttleWindowSeconds": 600})");
    Server(R"({"Admob_Inter_0": "remote-inter"})");
    Build();
    Simulate(3);
    ASSERT_TRUE(handler->initialized);

    // The start fetch already brought a value for this key, so it is returned in place of the
    // current one that was passed in.
    EXPECT_EQ(handler->AddOrUpdateKey("Admob_Inter_0", "mine", "default"), "remote-inter");
    // With the key above these make five additions, and the window has one fetch left after the
    // two at start. They must therefore be gathered into a single fetch.
    for (int i = 1; i <= 4; ++i) {
        const std::string key = "Admob_Banner_" + std::to_string(i);
        EXPECT_EQ(handler->AddOrUpdateKey(key, "current", "default-" + std::to_string(i)), "current");
    }
    Simulate(2);

    // A second extra fetch would have been throttled and shown up here or in the log.
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(log.Contains("added keys failed"));
    // The server has no such key, so the default that was passed along with it is what the service
    // now holds.
    EXPECT_EQ(RemoteConfigService::GetValue("Admob_Banner_3").StringValue(), "default-3");
}

TEST_F(RemoteConfigFlow, ScriptDefaultsReachThePlacementTable) {
    Start();
    Server(R"({"menu_ad_5": "1"})");
    Build({{AdPlacement::enable_CutScenes_1, "0"}, {AdPlacement::menu_ad_5, "2"}});
    FirebaseRemoteConfigHandler::SetLocalDefault("enable_CutScenes_1", 1.0);  // before the table starts
    Simulate(3);
    // The row's own default is "0", so reading 1 shows that the default set by the script took
    // precedence. It was given as 1.0 and still reads as a whole number.
    EXPECT_EQ(FirebaseRemoteConfigHandler::ReadInt("enable_CutScenes_1").value, 1);

    FirebaseRemoteConfigHandler::SetLocalDefault("enable_CutScenes_1", 0.0);  // and after it
    FirebaseRemoteConfigHandler::SetLocalDefault("menu_ad_5", std::string("0"));
    EXPECT_EQ(FirebaseRemoteConfigHandler::ReadInt("enable_CutScenes_1").value, 0);
    EXPECT_EQ(FirebaseRemoteConfigHandler::ReadText("menu_ad_5"), "1");  // the fetched value still wins
    // A key that nobody set gives no value at all, which differs from empty text.
    EXPECT_EQ(FirebaseRemoteConfigHandler::ReadText("never_set"), std::nullopt);
}

TEST_F(RemoteConfigFlow, TheBootObjectsStartRemoteConfigAndAnalyticsFromTheShippedData) {
    // The path is built from this source file's location, so it does not depend on the directory
    // the test is run from.
    GameData::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../../data");
    Start();
    AddRemoteConfigObjects();
    Simulate(3);
    // Writes out pending events, so that the file read below is complete.
    AnalyticsLog::Flush();

    // One such line is logged for each placement, so the count shows that the whole table was
    // filled.
    EXPECT_EQ(log.Count("RemoteConfig ["), kAdPlacementCount);
    EXPECT_EQ(FirebaseRemoteConfigHandler::ReadInt("enable_CutScenes_1").value, 0);
    EXPECT_EQ(FirebaseRemoteConfigHandler::ReadText("menu_ad_5"), "2");
    EXPECT_FALSE(FirebaseRemoteConfigHandler::Instance->RemoteData.empty());
    std::vector<std::string> events;
    std::ifstream in(dir / "analytics.jsonl");
    // The file holds one JSON object per line; service and event are joined to names such as
    // "Funnel.initialize".
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        events.push_back(j["service"].get<std::string>() + "." + j["event"].get<std::string>());
    }
    // Checks that the events are present, not the order in which they came.
    for (const char* wanted : {"Funnel.initialize", "Impression.preinitialize", "Impression.initialize",
                               "EventLogger.collection_enabled", "EventLogger.user_property",
                               "EventLogger.session_timeout"})
        EXPECT_NE(std::find(events.begin(), events.end(), wanted), events.end()) << wanted;
    EXPECT_TRUE(log.Contains("SEUnity:initSuccessCallback  code : 0"));
}

TEST_F(RemoteConfigFlow, ABrokenDefaultsFileLeavesEveryPlacementOnItsFallback) {
    // The text breaks off inside an object, so it does not parse as a whole and the placement
    // named in it gets nothing from it.
    std::ofstream(dir / "remote-defaults.json") << R"({"placements": {"menu_ad_5": [1], "not_a_placement": "1",)";
    // Points the game data at the test's own folder, where the broken file was just written.
    GameData::SetRoot(dir);
    Start();
    AddRemoteConfigObjects();
    Simulate(3);

    EXPECT_TRUE(log.Contains("remote-defaults.json"));
    EXPECT_EQ(log.Count("RemoteConfig ["), kAdPlacementCount);
    // The code's own fallback is "2", in contrast to the shipped data, where this placement reads
    // 0.
    EXPECT_EQ(FirebaseRemoteConfigHandler::ReadText("enable_CutScenes_1"), "2");
    EXPECT_TRUE(FirebaseRemoteConfigHandler::Instance->initialized);
}

TEST_F(RemoteConfigFlow, FunnelStepsAreNamedByNumberAndName) {
    Start();
    GA_Funnel::LogStep(15, "GA_lvl_0");  // no funnel object yet: dropped, no crash
    auto* analytics = GameObject::Create("Analytics");
    analytics->AddComponent<GameAnalyticsInitializer>();
    analytics->AddComponent<GA_Funnel>();
    // Lets the new components start before steps are logged through them.
    Step();
    GA_Funnel::LogStep(15, "GA_lvl_7", ProgressionStatus::Fail);
    GA_Funnel::Instance->LogAppProgressionFunnel(4, "Menu_GA");
    AnalyticsLog::Flush();

    std::vector<nlohmann::json> progressions;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "progression") progressions.push_back(j["parameters"]);
    }
    // Three steps were logged but two are expected, as the one sent before the funnel object
    // existed was dropped.
    ASSERT_EQ(progressions.size(), 2u);
    // Number and name are joined by a space.
    EXPECT_EQ(progressions[0]["progression01"], "15 GA_lvl_7");
    EXPECT_EQ(progressions[0]["status"], "Fail");
    EXPECT_EQ(progressions[1]["progression01"], "4 Menu_GA");
    // No status was passed for this step, so Complete is the default.
    EXPECT_EQ(progressions[1]["status"], "Complete");
}

TEST(RemoteIntParse, WholeNumbersInRangeOnly) {
    struct Case {
        // Optional, so that a missing value can be told from empty text: the first is Missing, the
        // second Invalid.
        std::optional<std::string> text;
        RemoteInt::State state;
        int value;
    };
    // The accepted maximum is the largest 32-bit int. 4294967297 is 2^32 + 1 and would turn into 1
    // if cut down to 32 bits, so it has to be refused and not wrapped. Surrounding spaces and a
    // single sign are accepted; a fraction, a double sign or trailing letters are not.
    const Case cases[] = {
        {"7", RemoteInt::State::Value, 7},
        {" -3 ", RemoteInt::State::Value, -3},
        {"+12", RemoteInt::State::Value, 12},
        {"0", RemoteInt::State::Value, 0},
        {"2147483647", RemoteInt::State::Value, 2147483647},
        {std::nullopt, RemoteInt::State::Missing, 0},
        {"abc", RemoteInt::State::Invalid, 0},
        {"4294967297", RemoteInt::State::Invalid, 0},
        {"1.5", RemoteInt::State::Invalid, 0},
        {"+-5", RemoteInt::State::Invalid, 0},
        {"", RemoteInt::State::Invalid, 0},
        {"3x", RemoteInt::State::Invalid, 0},
    };
    LogCapture log;
    for (const auto& c : cases) {
        const RemoteInt r = ParseRemoteInt(c.text, "key");
        EXPECT_EQ(r.state, c.state) << c.text.value_or("<missing>");
        EXPECT_EQ(r.value, c.value) << c.text.value_or("<missing>");
    }
    // Six cases are Invalid and log this line; the Missing one also returns 0 but does so
    // silently.
    EXPECT_EQ(log.Count("?? Key 'key' missing or invalid, returning 0"), 6);
}
