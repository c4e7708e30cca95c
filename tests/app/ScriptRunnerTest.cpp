/*
 * Plays text scripts through ScriptRunner against a small live scene and checks the exit code,
 * frame count, printed JSON and error text. Play parses the text, adds the runner and an
 * InputSystem to the fixture's engine and steps until a quit is requested, then hands everything
 * back in an Outcome. Two small behaviours act as the game: one changes the scene after a delay,
 * the other records the input it saw. A quit stays set on its engine, so a test that plays a
 * second script calls Rebuild in between.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/automation/ScriptRunner.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {
// Wakes an object up, logs or loads a scene once some game time has passed.
class Later : public Behaviour {
    TT_COMPONENT(Later)
    float after = 0.5f;
    // Left unset it tests false in Update, so a Later can also be used just to log or to load a
    // scene.
    Ref<GameObject> activate;
    std::string say;
    std::string loadScene;
    void Update() override {
        elapsed_ += Time::deltaTime;
        if (elapsed_ < after || done_) return;
        // Set before the actions so that they run a single time, although Update goes on being
        // called every frame.
        done_ = true;
        if (activate) activate->SetActive(true);
        if (!say.empty()) Debug::Log(say);
        if (!loadScene.empty()) SceneManager::LoadScene(loadScene);
    }
    // Registers after and say under the names a script uses, as in Later.say; activate and
    // loadScene are not added here. The base is called first so that its own fields stay listed.
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t("after", after)("say", say);
    }

  private:
    float elapsed_ = 0;
    bool done_ = false;
};

// What the game saw of the keyboard and axes, frame by frame.
class InputProbe : public Behaviour {
    TT_COMPONENT(InputProbe)
    std::string frames;  // per frame: 's' Space went down, 'w' W held, '+' Horizontal > 0, '.' nothing
    void Update() override {
        // Characters are added in the fixed order s, w, +, so one frame can yield several of them.
        // The dot keeps an idle frame visible, which lets a test read timing from the position in
        // the string.
        std::string f;
        if (Input::GetKeyDown(KeyCode::Space)) f += 's';
        if (Input::GetKey(KeyCode::W)) f += 'w';
        if (Input::GetAxisRaw("Horizontal") > 0) f += '+';
        frames += f.empty() ? "." : f;
    }
};

struct Outcome {
    // Stays -1 when the script never asked to quit, which keeps a run that hit the frame limit
    // apart from a real exit code.
    int exitCode = -1;
    int frames = 0;
    std::string out, err;
    // Splits the output at newlines and parses each piece. The parser throws on anything that is
    // not JSON, so stray output fails the test; empty output gives an empty list.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
        return lines;
    }
};

class ScriptRunnerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Prefs are reached through static calls and not through the engine, so they are cleared
        // here and again in TearDown to keep one test's values out of the next.
        PlayerPrefs::Reset();
        //  Root (at 1,2,3, turned 90 degrees about y)
        //    Child
        //    Hidden (inactive) / Deep
        //  Dup, Dup, Shown, Timer (Later: wakes Root/Hidden after 0.5 s and logs)
        root = GameObject::Create("Root");
        root->transform()->SetPosition({1, 2, 3});
        root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        // Child gets no offset of its own, so its world position equals Root's. The tests that
        // expect [1,2,3], or [4,5,6] after a move, at Root/Child rely on this.
        GameObject::Create("Child", root->transform());
        hidden = GameObject::Create("Hidden", root->transform());
        GameObject::Create("Deep", hidden->transform());
        // Only Hidden's own flag is cleared. Deep keeps its flag set and is inactive through its
        // parent, the case where a script prints value false but activeSelf true.
        hidden->SetActive(false);
        // The repeated name makes a lookup of Dup ambiguous while a count of Dup gives 2.
        GameObject::Create("Dup");
        GameObject::Create("Dup");
        GameObject::Create("Shown");
        auto* later = GameObject::Create("Timer")->AddComponent<Later>();
        later->activate = hidden;
        later->say = "Hidden woke up";
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        EngineFixture::TearDown();
    }

    // A fresh engine and scene: a script that quit leaves its engine quitting.
    void Rebuild() {
        // The old engine goes before SetUp makes the next one. SetUp reassigns root and hidden,
        // but other pointers into the old scene must not be used afterwards. It also clears the
        // prefs, so a test sets those for its next script after this call.
        engine.reset();
        SetUp();
    }

    // Runs the text until it quits and collects the results. The out and err of the options passed
    // in are overwritten, so callers use them for other settings such as screenshot. The limit of
    // 10000 frames ends a script that never quits instead of hanging the test run.
    Outcome Play(const std::string& text, ScriptRunner::Options options = {}) {
        ScriptParse parsed = ParseScript(text);
        // The message is evaluated only when the check fails, so errors[0] is not read from an
        // empty list.
        EXPECT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
        // Declared outside the block below so that the streams outlive the runner, which is given
        // their addresses.
        std::ostringstream out, err;
        options.out = &out;
        options.err = &err;
        Outcome o;
        {
            ScriptRunner runner(std::move(parsed.script), std::move(options));
            InputSystem input;
            engine->AddSystem(&runner);  // first, as in the game
            engine->AddSystem(&input);
            while (!engine->quitRequested() && o.frames < 10000) {
                Step();
                ++o.frames;
            }
            engine->RemoveSystem(&input);
        }
        o.exitCode = engine->quitRequested() ? engine->exitCode() : -1;
        o.out = out.str();
        o.err = err.str();
        return o;
    }

    GameObject* root = nullptr;
    GameObject* hidden = nullptr;
};
}  // namespace

// The command frames 10 uses ten steps and quit takes the next, giving 11. In the same way wait 1
// takes 60 steps of 1/60 s plus one for quit, giving 61.
TEST_F(ScriptRunnerTest, WaitsCountFramesAndUnscaledTime) {
    EXPECT_EQ(Play("frames 10\nquit").frames, 11) << "quit runs at the start of the 11th frame";
    Rebuild();
    Time::timeScale = 0;  // a paused game still lets wait run out
    Outcome o = Play("wait 1\nquit");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.frames, 61);
}

TEST_F(ScriptRunnerTest, UntilWaitsForTheConditionAndTimesOutWithItsLine) {
    // Timer wakes Hidden at 0.5 s, which is 30 frames, and the script notices about one frame
    // later. The log line was written in that same Update, so the last until is met by a line that
    // is already there and adds no real wait.
    Outcome o = Play("until active Root/Hidden/Deep 2\nprint active Root/Hidden\nuntil log \"woke up\" 1\n");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NEAR(o.frames, 31, 1) << "Hidden wakes after half a second";
    ASSERT_EQ(o.Lines().size(), 1u);
    EXPECT_EQ(o.Lines()[0]["value"], true);

    Rebuild();
    Outcome late = Play("wait 0.1\n\nuntil inactive Shown 0.5\nprint scene\n");
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_EQ(late.err, "script:3: until inactive Shown 0.5: timed out after 0.5 s (Shown is active)\n");
    // The wait of 0.1 s is 6 frames, the timeout of 0.5 s is 30, and one more covers the frame in
    // which the failure ends the run.
    EXPECT_NEAR(late.frames, 6 + 30 + 1, 1);
    EXPECT_EQ(late.out, "") << "nothing after the failure runs";
}

// ArrivedHere is created only by the registered scene's builder, so finding it shows that names
// are looked up in the scene loaded while the script was running. The load comes after the default
// 0.5 s, well inside the 2 s limit.
TEST_F(ScriptRunnerTest, UntilSceneFollowsALoad) {
    SceneManager::Register("ScriptTestNext", 90, [] { GameObject::Create("ArrivedHere"); });
    root->AddComponent<Later>()->loadScene = "ScriptTestNext";
    Outcome o = Play(
        "until scene ScriptTestNext 2\nexpect active ArrivedHere\nexpect scene ScriptTestNext\nprint scene");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Here at() throws if nothing was printed, where operator[] on an empty vector would be
    // undefined behaviour.
    EXPECT_EQ(o.Lines().at(0)["value"], "ScriptTestNext");
}

TEST_F(ScriptRunnerTest, PassingExpectationsRunToTheEndAndExitZero) {
    PlayerPrefs::SetInt("Coins", 1500);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("Name", "Ravi Kumar");
    Outcome o = Play(
        "expect active Root/Child\n"
        "expect inactive Root/Hidden/Deep\n"
        "expect inactive Hidden\n"
        "expect pref Coins 1500\n"
        "expect pref Volume 0.5\n"
        "expect pref Name \"Ravi Kumar\"\n"
        "expect count Dup 2\n"
        "expect count Root/Hidden 0\n"
        "expect count Nobody 0\n"
        "expect field Root Transform.position [1,2,3]\n"
        "expect field Root Transform.position.y 2.00001\n"
        "expect field Timer Later.say \"Hidden woke up\"\n"
        "wait 1\n"
        "expect log \"Hidden woke up\"\n"
        "expect active Root/Hidden/Deep\n");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
}

TEST_F(ScriptRunnerTest, SetFieldChangesAComponentThroughItsFieldTable) {
    // Root has no parent, so its local position is also its world position, and Child without an
    // offset reads the same [4,5,6]. The lines after each set read the value back through the
    // component.
    Outcome o = Play(
        "set field Root Transform.localPosition [4,5,6]\n"
        "expect field Root/Child Transform.position [4,5,6]\n"
        "set field Timer Later.say Bye\n"
        "expect field Timer Later.say Bye\n"
        "set field Timer Later.enabled false\n"
        "expect field Timer Later.enabled false\n");
    EXPECT_EQ(o.exitCode, 0) << o.err;
}

TEST_F(ScriptRunnerTest, EveryFailureNamesItsLineAndWhy) {
    struct Case {
        const char* command;
        const char* why;
    };
    // The second string is a fragment to be found somewhere in the message, so a row may give just
    // the part that tells its failure from the others.
    const std::vector<Case> cases = {
        {"expect active Root/Hidden", "failed: Root/Hidden is inactive"},
        {"expect active Root/Hidden/Deep", "inactive (a parent is inactive)"},
        {"expect inactive Shown", "failed: Shown is active"},
        {"expect active Nobody", "no object named 'Nobody'"},
        {"expect active Dup", "'Dup' is ambiguous: 2 objects match (Dup, Dup)"},
        {"expect active Root/Missing/Deep", "'Root/Missing/Deep' not found: 'Root' has no child 'Missing'"},
        {"expect active Nowhere/Child", "no root object named 'Nowhere'"},
        {"print position Root/Child/Gone", "'Root/Child' has no child 'Gone'"},
        {"expect pref Coins 99", "failed: 'Coins' holds int 1500"},
        {"expect pref Name 5", "failed: 'Name' holds string \"Ravi\""},
        {"expect pref Gems 0", "'Gems' is not set"},
        {"expect scene Nowhere", "unknown scene 'Nowhere'"},
        {"expect log \"never said\"", "no log line contains that text"},
        {"expect count Dup 3", "failed: 2 active objects match"},
        {"expect count Dup 1", "failed: 2 active objects match"},  // more than expected fails too
        {"expect field Root Transform.position.x 2", "failed: Transform.position.x is 1.0"},
        {"expect field Root Transform.position.y 2.01", "failed: Transform.position.y is 2.0"},  // 0.01 off
        {"print field Root Rigidbody.mass", "'Root' has no Rigidbody (it has: Transform)"},
        {"print field Root Transform.mass",
         "no registered field 'mass' (registered: localPosition, localScale, position, rotation)"},
        {"print field Root Transform.position.q", "has 3 elements; 'q' is not one"},
        {"set field Root Transform.localPosition [1,2]", "Transform.localPosition did not take [1,2]"},
        {"set field Root Transform.position [1,2,3]", "did not take"},  // shown, not settable
        {"set field Root Transform.position.y 1", "set field takes Component.field"},
        {"set field Root Rigidbody.mass 1", "'Root' has no Rigidbody"},
    };
    for (auto& c : cases) {
        // A failed script has already made its engine quit, so each row needs a new one. This
        // clears the prefs too, hence the two set again below.
        Rebuild();
        PlayerPrefs::SetInt("Coins", 1500);
        PlayerPrefs::SetString("Name", "Ravi");
        Outcome o = Play(std::string("# checks\nframes 1\n") + c.command + "\nprint scene\n");
        EXPECT_EQ(o.exitCode, 1) << c.command;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(o.err.rfind(std::string("script:3: ") + c.command + ": ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.why), std::string::npos) << c.command << " -> " << o.err;
        EXPECT_EQ(o.out, "") << c.command;
    }
}

TEST_F(ScriptRunnerTest, PrintsOneJsonLineEach) {
    PlayerPrefs::SetInt("Coins", 1500);
    PlayerPrefs::SetFloat("Volume", 0.1f);
    PlayerPrefs::SetString("Name", "Ravi");
    Outcome o = Play(
        "print pref Coins\nprint pref Volume\nprint pref Name\nprint pref Gems\n"
        "print scene\nprint position Root/Child\nprint rotation Root\nprint active Root/Hidden/Deep\n"
        "print field Root Transform.localScale\nprint field Timer Later.after\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    auto lines = o.Lines();
    // An ASSERT, because the indexed reads below are valid only if all ten lines are there.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(R"({"line":1,"print":"pref","key":"Coins","kind":"int","value":1500})"));
    // 0.1f widened to double is about 0.10000000149, so this exact comparison fails if the value
    // is printed with double precision.
    EXPECT_EQ(lines[1]["value"], 0.1) << "float-born numbers print at float precision";
    EXPECT_EQ(lines[1]["kind"], "float");
    EXPECT_EQ(lines[2]["value"], "Ravi");
    // Printing an unset pref is not a failure: it gives a null value and the script goes on,
    // whereas expect pref on the same key fails.
    EXPECT_EQ(lines[3]["kind"], "missing");
    EXPECT_TRUE(lines[3]["value"].is_null());
    EXPECT_EQ(lines[4]["value"], "Untitled");
    EXPECT_EQ(lines[5],
              nlohmann::json::parse(R"({"line":6,"print":"position","path":"Root/Child","value":[1,2,3]})"));
    // Element 1 is the turn about y. It is recovered from a quaternion, so it is compared with a
    // little slack.
    EXPECT_NEAR(lines[6]["value"][1].get<double>(), 90, 1e-3);
    EXPECT_EQ(lines[7]["value"], false);
    EXPECT_EQ(lines[7]["activeSelf"], true);
    EXPECT_EQ(lines[8]["value"], nlohmann::json::parse("[1,1,1]"));
    EXPECT_EQ(lines[9]["field"], "Later.after");
    EXPECT_EQ(lines[9]["value"], 0.5);
}

TEST_F(ScriptRunnerTest, DumpsTheTreeInactiveObjectsIncluded) {
    // The process id in the name keeps test processes running at the same time from writing to one
    // file.
    auto file = std::filesystem::temp_directory_path() / ("tt_tree_" + std::to_string(::getpid()) + ".json");
    Outcome o = Play("dump tree\ndump tree " + file.string() + "\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    auto lines = o.Lines();
    ASSERT_EQ(lines.size(), 1u) << "the file form prints nothing";
    const auto& roots = lines[0]["value"];
    // The roots come in creation order: Root, Dup, Dup, Shown, Timer. That puts Timer at index 4,
    // and its Later at component 1, behind the Transform.
    ASSERT_EQ(roots.size(), 5u);
    EXPECT_EQ(roots[0]["name"], "Root");
    EXPECT_EQ(roots[0]["position"], nlohmann::json::parse("[1,2,3]"));
    EXPECT_EQ(roots[0]["children"][1]["name"], "Hidden");
    EXPECT_EQ(roots[0]["children"][1]["active"], false);
    EXPECT_EQ(roots[0]["children"][1]["children"][0]["name"], "Deep");
    EXPECT_EQ(roots[4]["components"][1]["type"], "Later");
    EXPECT_EQ(roots[4]["components"][1]["fields"]["after"], 0.5);

    std::ifstream in(file);
    // The file holds the bare array that the printed form wraps under "value".
    EXPECT_EQ(nlohmann::json::parse(in), roots);
    std::filesystem::remove(file);
}

TEST_F(ScriptRunnerTest, QuitCodesEndOfScriptAndBenchMode) {
    Outcome o = Play("quit 3\nprint scene\n");
    EXPECT_EQ(o.exitCode, 3);
    EXPECT_EQ(o.out, "") << "nothing after quit runs";
    EXPECT_EQ(o.frames, 1);

    Rebuild();
    EXPECT_EQ(Play("").exitCode, 0) << "an empty script quits at once";

    Rebuild();
    ScriptRunner::Options keepRunning;
    // Play would step to its frame limit with this setting, since no quit ever comes. The runner
    // is therefore driven by hand for a fixed five steps.
    keepRunning.quitAtEnd = false;
    std::ostringstream out;
    keepRunning.out = &out;
    ScriptRunner runner(ParseScript("print scene").script, keepRunning);
    engine->AddSystem(&runner);
    Steps(5);
    EXPECT_TRUE(runner.finished());
    // Comparing the raw text also fixes the key order and the closing newline, which the
    // comparisons of parsed JSON elsewhere ignore.
    EXPECT_EQ(out.str(), "{\"line\":1,\"print\":\"scene\",\"value\":\"Untitled\"}\n");
    EXPECT_FALSE(engine->quitRequested()) << "a benchmark's script ends, the game goes on";
}

TEST_F(ScriptRunnerTest, ScreenshotsAreSkippedHeadlessAndSavedThroughTheWindow) {
    // Play leaves the screenshot callback unset by default; the command then logs that it was
    // skipped and the script carries on with exit code 0.
    Outcome o = Play("screenshot shot.png\nprint scene\n");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("script:1: screenshot skipped: a headless run has no picture"));

    std::vector<std::string> saved;
    ScriptRunner::Options window;
    window.screenshot = [&](const std::string& path, std::string& error) {
        saved.push_back(path);
        error = "disk full";
        return saved.size() < 2;
    };
    Rebuild();
    o = Play("screenshot a.png\nscreenshot b.png\nprint scene\n", window);
    EXPECT_EQ(saved, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.err, "script:2: screenshot b.png: disk full\n");
}

TEST_F(ScriptRunnerTest, KeysAndAxesReachTheGameInTheirFrame) {
    // The probe is read after Play, which works because the scene is not rebuilt in this test.
    auto* probe = root->AddComponent<InputProbe>();
    Outcome o = Play(
        "key tap Space\nkey tap Space\n"
        "key down W\nframes 2\nkey up W\n"
        "axis Horizontal 1\nframes 2\naxis Horizontal off\nframes 1\n");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Two taps are two presses; W is held for the two frames; the override holds two frames.
    EXPECT_EQ(probe->frames, "s.sww++..");
}
