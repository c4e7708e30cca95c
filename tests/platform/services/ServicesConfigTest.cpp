/*
 * Compares loaded service settings with the built-in defaults. One test loads the JSON file from
 * the source tree and expects equal behaviour for each network and format, another feeds in small
 * documents with one bad value each, and the last loads files that cannot be used. The tests read
 * the fixture's captured log, since a rejected value shows up there as a line while the setting
 * itself keeps its default.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/services/ServicesConfig.h"

namespace {
class ServicesConfigFile : public ServicesFixture {};

// The path starts from this source file's own location, three folders up and then into data, so
// moving the test to another depth means changing the number of "..".
const std::filesystem::path kShippedFile =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/services.json";
}  // namespace

TEST_F(ServicesConfigFile, ShippedFileIsCleanAndMatchesTheBuiltInBehaviour) {
    ServicesConfig shipped;
    ASSERT_TRUE(LoadServicesConfig(kShippedFile, shipped));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    const ServicesConfig builtIn = ServicesConfig::Defaults();
    for (AdSimNetwork network : {AdSimNetwork::AdMob, AdSimNetwork::Max}) {
        for (AdSimFormat format : kAllAdSimFormats) {
            SCOPED_TRACE(std::string(AdSimNetworkName(network)) + " " + AdSimFormatKey(format));
            const AdBehaviour a = shipped.Behaviour(network, format, "x");
            const AdBehaviour b = builtIn.Behaviour(network, format, "x");
            EXPECT_EQ(a.fillRate, b.fillRate);
            EXPECT_EQ(a.loadLatency.max, b.loadLatency.max);
            EXPECT_EQ(a.revenue.min, b.revenue.min);
            EXPECT_EQ(a.showSeconds.min, b.showSeconds.min);
            EXPECT_EQ(a.earlyCloseChance, b.earlyCloseChance);
            EXPECT_EQ(a.sourceName, b.sourceName);
            // ASSERT stops the test when the lengths differ, before the lists are indexed. Beyond
            // the count, only the first failure's code is compared.
            ASSERT_EQ(a.failures.size(), b.failures.size());
            EXPECT_EQ(a.failures[0].code, b.failures[0].code);
        }
    }
    EXPECT_EQ(shipped.remoteConfig.throttleMaxFetches, builtIn.remoteConfig.throttleMaxFetches);
    EXPECT_EQ(shipped.analytics.flushSeconds, builtIn.analytics.flushSeconds);
}

TEST_F(ServicesConfigFile, BadValuesAreLoggedWithFileAndFieldAndKeepTheirDefault) {
    struct Case {
        const char* document;
        const char* logged;
    };
    // Every document is valid JSON with one wrong field. The expected text is matched as a
    // substring, so some entries leave out the file name or the start of the path. "fillrate" with
    // a small r is an unknown field: keys are case-sensitive.
    const Case cases[] = {
        {R"({"networks": {"AdMob": {"formats": {"banner": {"fillRate": 1.5}}}}})",
         "test.json: networks.AdMob.formats.banner: fillRate: value 1.5 is outside 0.0..1.0"},
        {R"({"networks": {"MAX": {"formats": {"rewarded": {"loadLatency": [2, 1]}}}}})",
         "test.json: networks.MAX.formats.rewarded: loadLatency: expected a number or [min, max]"},
        {R"({"networks": {"AdMob": {"formats": {"interstitial": {"failures": []}}}}})",
         "networks.AdMob.formats.interstitial: failures: expected a non-empty list"},
        {R"({"networks": {"AdMob": {"formats": {"banner": {"precision": "sure"}}}}})",
         "banner: precision: expected"},
        {R"({"networks": {"AdMob": {"formats": {"banner": {"fillrate": 0}}}}})",
         "banner: fillrate: unknown field"},
        {R"({"networks": {"AdMob": {"adUnits": {"u1": {"fillRate": "all"}}}}})",
         "networks.AdMob.adUnits.u1: fillRate: expected a number, got string"},
        {R"({"seed": -4})", "test.json: seed: expected a whole number of 0 or more"},
        {R"({"remoteConfig": {"throttleMaxFetches": 0}})",
         "remoteConfig: throttleMaxFetches: value 0 is out of range"},
        {R"({"analytics": {"flushSeconds": 5}})", "analytics: flushSeconds: value 5 is outside"},
        {R"({"trackingStatus": "maybe"})", "test.json: trackingStatus: expected"},
    };
    const ServicesConfig builtIn = ServicesConfig::Defaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Without this, a line from an earlier case could satisfy the check or be printed as this
        // case's failure.
        log.clear();
        const ServicesConfig parsed = ParseServicesConfig(nlohmann::json::parse(c.document), "test.json");
        EXPECT_TRUE(Logged(c.logged)) << (log.empty() ? "(nothing logged)" : log.front());
        EXPECT_EQ(parsed.seed, builtIn.seed);
        // "u1" is the unit whose own fillRate is "all" in one case, so asking for it also shows
        // that a bad unit override leaves the banner's rate in force. The expected rate comes from
        // formats[0], which relies on Banner being the first format.
        const AdBehaviour banner = parsed.Behaviour(AdSimNetwork::AdMob, AdSimFormat::Banner, "u1");
        EXPECT_EQ(banner.fillRate, builtIn.Network(AdSimNetwork::AdMob).formats[0].fillRate);
        EXPECT_EQ(banner.precision, RevenuePrecision::Estimated);
        EXPECT_EQ(parsed.remoteConfig.throttleMaxFetches, builtIn.remoteConfig.throttleMaxFetches);
        EXPECT_EQ(parsed.analytics.flushSeconds, builtIn.analytics.flushSeconds);
    }
}

TEST_F(ServicesConfigFile, UnreadableFileFallsBackToTheBuiltInBehaviour) {
    EXPECT_FALSE(ServiceHub::LoadConfig(dir / "missing.json"));
    EXPECT_TRUE(Logged("missing.json: not found; using the built-in service behaviour"));
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadConfig reads it. The text stops after the colon, so parsing must fail.
    std::ofstream(dir / "broken.json") << "{\"seed\": ";
    EXPECT_FALSE(ServiceHub::LoadConfig(dir / "broken.json"));
    EXPECT_TRUE(Logged("broken.json: not valid JSON"));
    EXPECT_EQ(ServiceHub::Config().seed, ServicesConfig::Defaults().seed);
}
