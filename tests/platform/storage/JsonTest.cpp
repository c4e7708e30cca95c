/*
 * Fixes the contract for turning JSON text into values. Loading a file and parsing text report
 * failure through the return value and an error string, and leave the output as it was. The typed
 * getters instead return the caller's fallback and log a warning that names the source and the
 * field. Most messages are compared in full, so a change of wording has to be made here too.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "StorageTestSupport.h"
#include "platform/storage/Json.h"

TEST(Json, LoadJsonFileReportsTheFileAndTheProblem) {
    TempDir dir;
    // A marker value: a failed load that assigned null or a half-read document would overwrite it.
    nlohmann::json out = "untouched";
    std::string error;

    EXPECT_FALSE(LoadJsonFile(dir / "missing.json", out, error));
    EXPECT_EQ(error, (dir / "missing.json").string() + ": not found");

    WriteBytes(dir / "bad.json", "{\"a\": ");
    EXPECT_FALSE(LoadJsonFile(dir / "bad.json", out, error));
    // rfind with position 0 tests for a prefix, so the parser's own detail after it is left open
    // here.
    EXPECT_EQ(error.rfind((dir / "bad.json").string() + ": not valid JSON", 0), 0u) << error;
    EXPECT_EQ(out, "untouched");

    WriteBytes(dir / "good.json", R"({"speed": 12.5})");
    ASSERT_TRUE(LoadJsonFile(dir / "good.json", out, error));
    EXPECT_EQ(out["speed"], 12.5);
}

TEST(Json, GettersReturnTheValueOrLogAndFallBack) {
    const auto data = nlohmann::json::parse(R"({
        "count": 3, "wholeFloat": 4.0, "half": 2.5, "big": 300, "huge": 1e40, "negative": -1,
        "name": "tank", "on": true, "list": [1, 2]
    })");
    LogCapture log;
    // The fallback's type picks the type asked for: 0 asks for an int, 0.0f for a float. 4.0
    // passes as an int because it has no fraction, while 2.5 is refused further down.
    EXPECT_EQ(JsonGet(data, "count", 0, "cars.json"), 3);
    EXPECT_EQ(JsonGet(data, "wholeFloat", 0, "cars.json"), 4);
    EXPECT_EQ(JsonGet(data, "count", 0.0f, "cars.json"), 3.0f);
    EXPECT_EQ(JsonGet(data, "half", 0.0, "cars.json"), 2.5);
    EXPECT_EQ(JsonGet<std::string>(data, "name", "", "cars.json"), "tank");
    EXPECT_TRUE(JsonGet(data, "on", false, "cars.json"));
    EXPECT_EQ(JsonGet(data, "list", std::vector<int>{}, "cars.json"), (std::vector<int>{1, 2}));
    // The optional getter is silent about an absent field, but still warns when the field has the
    // wrong type, as "on" shows below.
    EXPECT_EQ(JsonGetOptional(data, "absent", 9, "cars.json"), 9);
    EXPECT_EQ(log.Count(), 0u);

    struct Case {
        int got;
        const char* expectedLine;
    };
    // The getters run while this list is being built, and braces evaluate from left to right, so
    // the warnings come out in the order of the cases.
    const Case cases[] = {
        {JsonGet(data, "absent", 7, "cars.json"), "cars.json: absent: missing"},
        {JsonGet(data, "name", 7, "cars.json"), "cars.json: name: expected a whole number, got string"},
        {JsonGet(data, "half", 7, "cars.json"), "cars.json: half: expected a whole number, got 2.5"},
        {JsonGetOptional(data, "on", 7, "cars.json"), "cars.json: on: expected a whole number, got boolean"},
        {JsonGet<int>(nlohmann::json::array(), "count", 7, "cars.json"),
         "cars.json: count: missing: the enclosing value is array, not an object"},
    };
    auto warnings = log.At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Every call above passes 7 as its fallback, and no field in the data holds 7.
        EXPECT_EQ(cases[i].got, 7);
        EXPECT_EQ(warnings[i], cases[i].expectedLine);
    }

    // Out of range for the asked type is an error, not a silent wrap.
    EXPECT_EQ(JsonGet<uint8_t>(data, "big", 1, "f"), 1);
    EXPECT_EQ(JsonGet<uint32_t>(data, "negative", 1, "f"), 1u);
    // 1e40 is beyond the largest float, about 3.4e38, but fits in a double, so only the float
    // request falls back.
    EXPECT_EQ(JsonGet(data, "huge", 1.0f, "f"), 1.0f);
    EXPECT_EQ(JsonGet(data, "huge", 1.0, "f"), 1e40);
    EXPECT_EQ(JsonGet<std::string>(data, "count", "x", "f"), "x");
    EXPECT_EQ(JsonGet(data, "name", std::vector<int>{5}, "f"), std::vector<int>{5});
    // Five of the six calls above warn; reading 1e40 as a double succeeds and logs nothing.
    EXPECT_EQ(log.At(LogLevel::Warning).size(), std::size(cases) + 5);
}

// A number too large for a double used to escape as an uncaught exception and end the game.
TEST(Json, EveryJsonErrorIsCaughtWithItsLine) {
    const std::filesystem::path overflow = std::filesystem::path(TT_FIXTURES_DIR) / "number-overflow.json";
    nlohmann::json out = "untouched";
    std::string error;
    EXPECT_FALSE(LoadJsonFile(overflow, out, error));
    // LoadJsonFile puts the path and "not valid JSON" before the same kind of problem text that
    // ParseJson returns alone.
    EXPECT_EQ(error, overflow.string() + ": not valid JSON: line 3, column 15: number overflow parsing '1e999'");
    EXPECT_EQ(out, "untouched");

    struct Case {
        const char* text;
        const char* problem;
    };
    // Columns count from 1. In the second line of the first text, two spaces, "[", "1" and ","
    // fill columns 1 to 5, so the extra comma is at 6. In "{} trailing" the parser takes "tr" for
    // the start of "true" and gives up at the "a", column 6.
    const Case cases[] = {
        {"{\"a\":\n  [1,,2]}", "line 2, column 6: unexpected ','; expected '[', '{', or a literal"},
        {"[1e999]", "line 1, column 2: number overflow parsing '1e999'"},
        {"", "line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
        {"{} trailing", "line 1, column 6: invalid literal; last read: '{} tra'; expected end of input"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseJson(c.text, out, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    EXPECT_TRUE(ParseJson("{\"a\": [1, 2]}", out, error));
    EXPECT_EQ(out["a"][1], 2);
}
