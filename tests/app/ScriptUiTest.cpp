/*
 * Runs the click, type, drag and text commands of a script against a canvas whose widgets are each
 * set up for one outcome, such as clickable, locked, hidden or covered. Play steps the engine with
 * the runner and input in place, and the pointer events reach the widgets, whose callbacks fill
 * clicks, ended and the drag pad. The tests compare these effects with the runner's exit code and
 * text. A script that has quit needs a Rebuild before the next one.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/automation/ScriptRunner.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {
// Records the drag it is given, as a look region would.
class DragPad : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    TT_COMPONENT(DragPad)
    Vector2 moved;
    bool began = false, ended = false;
    void OnBeginDrag(PointerEventData&) override { began = true; }
    // The deltas are summed, so the total does not depend on how many frames the drag is spread
    // over.
    void OnDrag(PointerEventData& d) override { moved += d.delta; }
    void OnEndDrag(PointerEventData&) override { ended = true; }
};

// Canvas
//   Play (button, counts clicks)   Locked (button, not interactable)   Hidden (inactive button)
//   Under (button) with Cover (an image on top of it)   Score (text)   Pad (drag target)
class ScriptUi : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        play = Widget("Play", canvas, {-600, 0})->AddComponent<Button>();
        play->onClick.AddListener([this] { ++clicks; });
        // The button is there and active but refuses input, so a click on it must fail with a
        // reason of its own and not as a missing object.
        Widget("Locked", canvas, {-300, 0})->AddComponent<Button>()->interactable = false;
        Widget("Hidden", canvas, {0, 0})->AddComponent<Button>();
        canvas->transform()->Find("Hidden")->gameObject()->SetActive(false);
        Widget("Under", canvas, {300, 0})->AddComponent<Button>();
        // Created after Under at the same position, so it lies on top and takes the pointer first.
        // It is a plain Image without a button, which is enough to block what is below.
        Widget("Cover", canvas, {300, 0});
        auto* score = GameObject::Create("Score", canvas->transform());
        score->AddComponent<RectTransform>();
        // The tags are part of the stored string, so the tests can check that both 1500 and the
        // tagged form match.
        score->AddComponent<Text>()->text = "<b>1500</b>";
        pad = Widget("Pad", canvas, {0, 300})->AddComponent<DragPad>();
        name = Widget("Name", canvas, {0, -300})->AddComponent<InputField>();
        auto* label = GameObject::Create("Label", name->transform());
        label->AddComponent<RectTransform>()->FillParent();
        // The field shows its text through this child, so it is connected before the first
        // SetText.
        name->textComponent = label->AddComponent<Text>();
        name->SetText("Player");
        // Added after the starting text is set, so ended holds only edits made by the script.
        name->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
        Widget("Sign", canvas, {600, -300})->AddComponent<InputField>()->readOnly = true;
    }

    // Makes a widget under the parent with an Image, the graphic that the pointer can hit. Callers
    // add the component that reacts to it; Cover shows that the Image alone already catches the
    // pointer.
    GameObject* Widget(const char* name, GameObject* parent, Vector2 at) {
        auto* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>()->anchoredPosition = at;
        go->AddComponent<Image>();
        return go;
    }

    struct Result {
        int code = -1;
        std::string out, err;
    };
    // Runs the text until it quits, for at most 1000 frames, so that a script which gets stuck
    // cannot hang the test. The streams stand outside the block because the runner writes to them
    // through pointers.
    Result Play(const std::string& text) {
        std::ostringstream out, err;
        ScriptRunner::Options options;
        options.out = &out;
        options.err = &err;
        {
            ScriptRunner runner(ParseScript(text).script, options);
            InputSystem input;
            UiSystem ui;  // pointer events arrive while input is sampled
            engine->AddSystem(&runner);
            engine->AddSystem(&input);
            for (int i = 0; i < 1000 && !engine->quitRequested(); ++i) Step();
            engine->RemoveSystem(&input);
        }
        return {engine->exitCode(), out.str(), err.str()};
    }
    // Also clears what the callbacks recorded, so counts start from zero. SetUp assigns play, pad
    // and name anew; copies of the old pointers are no longer valid.
    void Rebuild() {
        engine.reset();
        clicks = 0;
        ended.clear();
        SetUp();
    }

    Button* play = nullptr;
    DragPad* pad = nullptr;
    InputField* name = nullptr;
    std::vector<std::string> ended;
    int clicks = 0;
};
}  // namespace

TEST_F(ScriptUi, ClicksTextAndDrags) {
    // The full path and the bare name reach the same button, which gives two clicks. Text may be
    // expected with or without its tags, while print returns the stored string with them.
    Result r = Play(
        "click Canvas/Play\nclick Play\n"
        "expect text Score \"1500\"\nexpect text Score \"<b>1500</b>\"\nprint text Canvas/Score\n"
        "until text Score 1500 1\n"
        "drag Pad 120 -40 0.2\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(r.out, "{\"line\":5,\"print\":\"text\",\"path\":\"Canvas/Score\",\"value\":\"<b>1500</b>\"}\n");
    EXPECT_TRUE(pad->began);
    EXPECT_TRUE(pad->ended);
    // The distance is a sum of per-frame steps, so half a unit of rounding is allowed.
    EXPECT_NEAR(pad->moved.x, 120, 0.5);
    EXPECT_NEAR(pad->moved.y, -40, 0.5);
}

TEST_F(ScriptUi, TypingReplacesTheFieldAndEndsTheEdit) {
    // The field starts as Player, so the result shows that typing replaces the old text and does
    // not append to it. The edit is also closed: focus is gone and ended holds exactly one entry.
    Result r = Play("type Canvas/Name \"Ravi Kumar\"\nexpect text Name \"Ravi Kumar\"\nprint text Name\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(name->text(), "Ravi Kumar");
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Ravi Kumar"});
    EXPECT_NE(r.out.find("\"value\":\"Ravi Kumar\""), std::string::npos) << r.out;
}

TEST_F(ScriptUi, RefusedWidgetsFailTheirLine) {
    struct Case {
        const char* command;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {"click Canvas/Hidden", "'Hidden' is inactive"},
             {"click Locked", "'Locked' is not interactable"},
             {"click Under", "'Under' is blocked by 'Cover'"},
             {"click Canvas/Nope", "'Canvas' has no child 'Nope'"},
             {"drag Hidden 10 0", "'Hidden' is inactive"},
             {"drag Under 10 0", "'Under' is blocked by 'Cover'"},
             {"expect text Score 1499", "failed: the text is \"<b>1500</b>\""},
             {"print text Play", "'Play' has no Text or InputField"},
             {"type Sign hello", "'Sign' is read-only"},
             {"type Score hello", "'Score' has no InputField"},
             {"click Canvas", "'Canvas' has nothing that reacts to a click"},
             {"until text Score 9 0.1", "timed out after 0.1 s (the text is \"<b>1500</b>\")"},
         }) {
        // The row before has made its engine quit, and its widgets may have changed, so every row
        // gets a new canvas.
        Rebuild();
        Result r = Play(std::string("wait 0.05\n") + c.command + "\nclick Play\n");
        EXPECT_EQ(r.code, 1) << c.command;
        // Matching from position 0 makes this a prefix test: the message must open with the line
        // number and the command as written.
        EXPECT_EQ(r.err.rfind(std::string("script:2: ") + c.command + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << c.command << " -> " << r.err;
        EXPECT_EQ(clicks, 0) << "nothing runs after the failure";
    }
}
