/*
 * Checks which object a mouse or finger event reaches, and when a press and release count as a
 * click. The fixture stacks two buttons on one spot and counts their clicks, so a test can tell
 * whether the upper one took, blocked or let through the pointer. Input is set first and takes
 * effect in Step, so press, move and release each need a step of their own. Scripted clicks follow
 * the same blocking rules and give a reason when they refuse.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {
// Records the pointer events an object receives, in order.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
    TT_COMPONENT(Recorder)
    std::vector<std::string> events;
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

class EventSystemTest : public UiFixture {
  protected:
    // Two buttons over the same spot; the second is drawn later, so on top.
    void SetUp() override {
        // Comes first, as the buttons are attached to the fixture's root().
        UiFixture::SetUp();
        bottom = UiFactory::CreateButton(root(), "Bottom", "B");
        top = UiFactory::CreateButton(root(), "Top", "T");
        bottom->onClick.AddListener([this] { ++bottomClicks; });
        top->onClick.AddListener([this] { ++topClicks; });
    }
    Button* bottom = nullptr;
    Button* top = nullptr;
    int bottomClicks = 0, topClicks = 0;
    const Vector2 centre{960, 540};
};
}  // namespace

TEST_F(EventSystemTest, ClickGoesToTheTopmostInteractableTarget) {
    ClickAt(centre);
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 0);
}

TEST_F(EventSystemTest, DisabledTopButtonSwallowsTheClick) {
    top->interactable = false;
    // Being disabled does not take a button out of the hit test: it still covers the one below, so
    // neither count moves.
    ClickAt(centre);
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, 0);
}

TEST_F(EventSystemTest, GroupsAndSortingDecideWhatIsOnTop) {
    // A group that lets the pointer through exposes the button below.
    CanvasGroup* group = top->gameObject()->AddComponent<CanvasGroup>();
    // Unlike `interactable`, this flag takes the whole group out of the hit test.
    group->blocksRaycasts = false;
    ClickAt(centre);
    EXPECT_EQ(bottomClicks, 1);
    EXPECT_EQ(topClicks, 0);

    // A group that is not interactable keeps its buttons from clicking, and still blocks.
    group->blocksRaycasts = true;
    group->interactable = false;
    ClickAt(centre);
    EXPECT_EQ(bottomClicks, 1);
    EXPECT_EQ(topClicks, 0);

    // A canvas with a higher sorting order is above, whatever the creation order.
    Canvas* overlay = UiFactory::CreateCanvas("Overlay", 5);
    // Created last but sorted lowest. If creation order decided, this canvas would be on top and
    // `high` would get no click.
    Canvas* under = UiFactory::CreateCanvas("Under", -5);
    Button* high = UiFactory::CreateButton(overlay->transform(), "High", "H");
    UiFactory::CreateButton(under->transform(), "Low", "L");
    int highClicks = 0;
    high->onClick.AddListener([&] { ++highClicks; });
    ClickAt(centre);
    EXPECT_EQ(highClicks, 1);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressIsNoClick) {
    Input::SetMousePosition(centre);
    Input::SetMouseButton(0, true);
    Step();
    // The button is still held while the pointer leaves, so the release happens in a later step
    // and away from the pressed object.
    Input::SetMousePosition({50, 50});
    Step();
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_EQ(topClicks, 0);
}

TEST_F(EventSystemTest, EventsReachTheNearestHandlerAndPointerOverUi) {
    Recorder* rec = top->gameObject()->AddComponent<Recorder>();
    Text* label = top->GetComponentInChildren<Text>();
    label->raycastTarget = true;  // the label is hit first; its button handles the events
    Input::SetMousePosition({10, 10});
    Step();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    // The hit test returns the label itself. Passing the event up to the nearest parent that
    // handles it is a separate step, which is why the button and the recorder still receive the
    // click.
    EXPECT_EQ(EventSystem::RaycastAt(centre), label->gameObject());

    ClickAt(centre);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    Input::SetMousePosition({10, 10});
    Step();
    // The pointer stays on the label throughout the click, so there is one enter, and the exit
    // comes only with the move away. The recorder and the button share an object, and both are
    // called.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(topClicks, 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, FingersPressAndClickLikeTheMouse) {
    // 3 is the finger's id, and pointer queries for that finger take the same number.
    Input::SetTouch(3, centre, true);
    Step();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(3));
    EXPECT_EQ(top->currentSelectionState(), SelectionState::Pressed);
    Input::SetTouch(3, centre, false);
    Step();
    EXPECT_EQ(topClicks, 1);
    // The release was handled in the step before; one more step is needed until the finger no
    // longer counts as being over the UI.
    Step();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(3));
}

TEST_F(EventSystemTest, ScriptedClickSaysWhyItRefuses) {
    Step();
    EventSystem* es = EventSystem::current();
    EXPECT_TRUE(es->Click(top->gameObject()));
    EXPECT_EQ(topClicks, 1);

    UiClickResult r = es->Click(bottom->gameObject());
    EXPECT_FALSE(r);
    // The topmost object at the button's position is Top, and the reason names it, so a failing
    // script can see what is in the way.
    EXPECT_NE(r.reason.find("blocked by 'Top'"), std::string::npos) << r.reason;

    top->interactable = false;
    r = es->Click(top->gameObject());
    EXPECT_NE(r.reason.find("not interactable"), std::string::npos) << r.reason;

    // Deactivating the object removes it from the hit test, unlike disabling it, and so uncovers
    // the bottom button.
    top->gameObject()->SetActive(false);
    r = es->Click(top->gameObject());
    EXPECT_NE(r.reason.find("inactive"), std::string::npos) << r.reason;
    EXPECT_TRUE(es->Click(bottom->gameObject()));  // nothing above it now
    EXPECT_EQ(bottomClicks, 1);

    // Moved 5000 units sideways, the button has no point left on screen that a pointer could hit.
    bottom->GetComponent<RectTransform>()->anchoredPosition = {5000, 0};
    r = es->Click(bottom->gameObject());
    EXPECT_NE(r.reason.find("nothing to hit"), std::string::npos) << r.reason;
    EXPECT_FALSE(es->Click(nullptr));
    // One accepted click on each button; the refused ones did not reach the listeners.
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 1);
}
