/*
 * Checks the script language from text to parsed commands: which operation each line becomes, how
 * its arguments are split and converted, and what is reported for lines that are wrong. Most tests
 * pass text straight to ParseScript and look at its commands and errors. The last one goes through
 * LoadScriptFile, which reads a file and writes errors to a stream. Errors are collected per line,
 * so a parse can return many of them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/automation/Script.h"

namespace {
// One line of script with the operation and the argument texts it must parse to. The arguments are
// listed after quotes are removed.
struct FormCase {
    const char* line;
    ScriptOp op;
    std::vector<std::string> args;
};

// Leaves only the text of each argument, so a whole argument list can be compared in one check.
// The converted numbers are checked separately.
std::vector<std::string> ArgTexts(const ScriptCommand& c) {
    std::vector<std::string> out;
    for (auto& a : c.args) out.push_back(a.text);
    return out;
}
}  // namespace

TEST(ScriptParser, EveryCommandForm) {
    // Optional arguments appear both ways, as in drag with and without its seconds or quit with
    // and without a code. An argument that is left out is absent from the list, not filled with a
    // default.
    const std::vector<FormCase> cases = {
        {"wait 2.5", ScriptOp::Wait, {"2.5"}},
        {"frames 3", ScriptOp::Frames, {"3"}},
        {"until active MainMenu 20", ScriptOp::UntilActive, {"MainMenu", "20"}},
        {"until inactive Canvas/Loading 5", ScriptOp::UntilInactive, {"Canvas/Loading", "5"}},
        {"until scene Gameplay 30", ScriptOp::UntilScene, {"Gameplay", "30"}},
        {"until text Canvas/Timer \"01:15\" 90", ScriptOp::UntilText, {"Canvas/Timer", "01:15", "90"}},
        {"until log \"Level Complete Called\" 60", ScriptOp::UntilLog, {"Level Complete Called", "60"}},
        {"click Canvas/ProfilePanel/BackButton", ScriptOp::Click, {"Canvas/ProfilePanel/BackButton"}},
        {"drag Canvas/Look 120 -40", ScriptOp::Drag, {"Canvas/Look", "120", "-40"}},
        {"drag Canvas/Look 120 -40 0.5", ScriptOp::Drag, {"Canvas/Look", "120", "-40", "0.5"}},
        {"type Canvas/ProfilePanel/NameInput \"Ravi\"",
         ScriptOp::Type,
         {"Canvas/ProfilePanel/NameInput", "Ravi"}},
        {"key down W", ScriptOp::KeyDown, {"W"}},
        {"key up W", ScriptOp::KeyUp, {"W"}},
        {"key tap Space", ScriptOp::KeyTap, {"Space"}},
        {"axis Horizontal -1", ScriptOp::Axis, {"Horizontal", "-1"}},
        {"axis Horizontal off", ScriptOp::Axis, {"Horizontal", "off"}},
        {"clock advance 24h", ScriptOp::ClockAdvance, {"24h"}},
        {"clock set 2027-01-01T00:00:00Z", ScriptOp::ClockSet, {"2027-01-01T00:00:00Z"}},
        {"expect active PATH", ScriptOp::ExpectActive, {"PATH"}},
        {"expect inactive PATH", ScriptOp::ExpectInactive, {"PATH"}},
        {"expect text PATH \"01:15\"", ScriptOp::ExpectText, {"PATH", "01:15"}},
        {"expect pref Coins 1500", ScriptOp::ExpectPref, {"Coins", "1500"}},
        {"expect scene Gameplay", ScriptOp::ExpectScene, {"Gameplay"}},
        {"expect log \"Level Complete Called\"", ScriptOp::ExpectLog, {"Level Complete Called"}},
        {"expect count Pedestrian 12", ScriptOp::ExpectCount, {"Pedestrian", "12"}},
        {"expect field Bike Rigidbody.mass 180", ScriptOp::ExpectField, {"Bike", "Rigidbody.mass", "180"}},
        {"print pref Coins", ScriptOp::PrintPref, {"Coins"}},
        {"print text PATH", ScriptOp::PrintText, {"PATH"}},
        {"print position PATH", ScriptOp::PrintPosition, {"PATH"}},
        {"print rotation PATH", ScriptOp::PrintRotation, {"PATH"}},
        {"print scene", ScriptOp::PrintScene, {}},
        {"print active PATH", ScriptOp::PrintActive, {"PATH"}},
        {"print field PATH Transform.position.y", ScriptOp::PrintField, {"PATH", "Transform.position.y"}},
        {"dump tree", ScriptOp::DumpTree, {}},
        {"dump tree out/tree.json", ScriptOp::DumpTree, {"out/tree.json"}},
        {"screenshot out.png", ScriptOp::Screenshot, {"out.png"}},
        {"quit", ScriptOp::Quit, {}},
        {"quit 3", ScriptOp::Quit, {"3"}},
    };
    for (auto& c : cases) {
        ScriptParse p = ParseScript(c.line);
        // The message is built only when the assertion fails, so errors[0] is not read while the
        // list is empty.
        ASSERT_TRUE(p.errors.empty()) << c.line << ": " << p.errors[0].message;
        ASSERT_EQ(p.script.commands.size(), 1u) << c.line;
        EXPECT_EQ(p.script.commands[0].op, c.op) << c.line;
        EXPECT_EQ(ArgTexts(p.script.commands[0]), c.args) << c.line;
    }
    // Numeric arguments carry a converted value beside their text. For drag the path is argument
    // 0, so the second offset is argument 2.
    EXPECT_DOUBLE_EQ(ParseScript("wait 2.5").script.commands[0].args[0].number, 2.5);
    EXPECT_DOUBLE_EQ(ParseScript("drag X 120 -40").script.commands[0].args[2].number, -40);
}

TEST(ScriptParser, DurationsCountInSeconds) {
    ScriptParse p = ParseScript("clock advance 2d\nclock advance -90m\nclock advance 1.5h\nclock advance 30s\n");
    ASSERT_TRUE(p.errors.empty());
    std::vector<double> seconds;
    for (auto& c : p.script.commands) seconds.push_back(c.args[0].number);
    // Days, hours and minutes are turned into seconds: 2d is 2 × 86400 = 172800 and 1.5h is 5400.
    // A negative duration keeps its sign, so -90m is -5400.
    EXPECT_EQ(seconds, (std::vector<double>{172800, -5400, 5400, 30}));
}

TEST(ScriptParser, CommentsBlankLinesQuotesAndLineNumbers) {
    // The text mixes both line endings, indentation, escaped quotes and a # inside quotes, which
    // is plain text there and not the start of a comment.
    ScriptParse p = ParseScript(
        "# a whole-line comment\r\n"
        "\n"
        "   wait 1   # trailing comment\r\n"
        "type Canvas/Name \"Ravi \\\"the\\\" #1\"\n"
        "expect text \"Canvas/Play Button\" \"\"\n"
        "\t\n");
    ASSERT_TRUE(p.errors.empty()) << p.errors[0].message;
    ASSERT_EQ(p.script.commands.size(), 3u);
    EXPECT_EQ(p.script.commands[0].line, 3);
    EXPECT_EQ(p.script.commands[0].source, "wait 1") << "the comment is not part of the command";
    EXPECT_EQ(p.script.commands[1].line, 4);
    EXPECT_EQ(p.script.commands[1].args[1].text, "Ravi \"the\" #1");
    EXPECT_EQ(p.script.commands[2].args[0].text, "Canvas/Play Button");
    // An empty pair of quotes is a real argument with empty text, which lets a script expect a
    // blank label.
    EXPECT_EQ(p.script.commands[2].args[1].text, "");
}

TEST(ScriptParser, SyntaxErrorsNameTheirLines) {
    // A faulty line with a part of the message it must cause. Only a part is compared, so the rest
    // of the wording may change.
    struct Bad {
        const char* line;
        const char* complaint;
    };
    const std::vector<Bad> bad = {
        {"wiat 2", "unknown command 'wiat'"},
        {"expect happy X", "unknown 'expect happy'"},
        {"expect", "'expect' needs one of"},
        {"wait", "expected: wait SECONDS"},
        {"wait -1", "not a number of seconds"},
        {"wait soon", "not a number of seconds"},
        {"frames 2.5", "not a whole number"},
        {"until active MainMenu", "expected: until active PATH SECONDS"},
        {"print scene now", "expected: print scene"},
        {"print field X mass", "is not Component.field"},
        {"axis Horizontal full", "neither a number nor off"},
        {"drag X 1", "expected: drag PATH NUMBER NUMBER [SECONDS]"},
        {"quit 300", "not an exit code"},
        {"key tap Spacebar", "unknown key 'Spacebar'"},
        {"type X \"unterminated", "unterminated quoted text"},
        {"clock advance 24", "not a duration"},
        {"clock advance soon", "not a duration"},
        {"clock set tomorrow", "not a date"},
    };
    std::string text = "wait 1\n";
    for (auto& b : bad) text += std::string(b.line) + "\n";
    ScriptParse p = ParseScript(text, "flow.script");
    // The sizes must match before the loop, since it reads both lists with the same index. The
    // count also shows that an unterminated quote ends with its line and does not swallow the next
    // one.
    ASSERT_EQ(p.errors.size(), bad.size()) << "every bad line is reported, not just the first";
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(p.errors[i].line, static_cast<int>(i) + 2) << bad[i].line;
        EXPECT_NE(p.errors[i].message.find(bad[i].complaint), std::string::npos)
            << bad[i].line << " -> " << p.errors[i].message;
    }
}

TEST(ScriptParser, LoadingAFileReportsFileAndLine) {
    // A directory of its own, named by process id, lets the clean-up at the end remove everything
    // at once.
    auto dir = std::filesystem::temp_directory_path() / ("tt_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = (dir / "bad.script").string();
    // Only the second line is wrong, so the error has to carry the number 2 and not just the
    // file's name.
    std::ofstream(path) << "wait 1\nexpect scene\nquit\n";

    std::ostringstream err;
    EXPECT_FALSE(LoadScriptFile(path, err));
    EXPECT_EQ(err.str(), path + ":2: expected: expect scene NAME\n");

    // Opening the file again empties it first, so nothing of the faulty script is left.
    std::ofstream(path) << "wait 1\nquit\n";
    // The stream is cleared between loads because it gathers text, and an old message could
    // otherwise satisfy a later check.
    err.str("");
    auto script = LoadScriptFile(path, err);
    ASSERT_TRUE(script);
    // A loaded script takes the path it was read from as its name.
    EXPECT_EQ(script->name, path);
    EXPECT_EQ(script->commands.size(), 2u);

    err.str("");
    // A file that cannot be read fails like a faulty one, with an empty result and a message on
    // the stream.
    EXPECT_FALSE(LoadScriptFile((dir / "missing.script").string(), err));
    EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
    std::filesystem::remove_all(dir);
}
