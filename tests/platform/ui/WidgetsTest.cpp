/*
 * Exercises the interactive widgets both from code and through simulated input. Setters are
 * checked for clamping and for how often listeners are called; ClickAt, typed text and the mouse
 * wheel then go through whole frames, while EventSystem's Click targets an object directly and
 * reports whether it worked. Listeners append to local lists or counters, so the order and number
 * of calls can be compared as well as the final values.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {
using WidgetsTest = UiFixture;

// Adds up half the cross product of two sides for each group of three vertices. For (0,0),
// (200,0), (200,100) that is 200 * 100 / 2 = 10000. The absolute value makes the winding
// irrelevant, but overlapping triangles would be counted twice.
float MeshArea(const UiMesh& mesh) {
    float area = 0;
    const auto& v = mesh.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
}  // namespace

TEST_F(WidgetsTest, FillAmountIsClampedAndShapesTheMesh) {
    Image* img = UiFactory::CreateImage(root(), "Bar", nullptr, Color::white(), {200, 100});
    // Pairs of input and expected result. NAN must become 0, as it would otherwise spread into the
    // vertex positions.
    const std::pair<float, float> clamps[] = {{-1, 0}, {0.25f, 0.25f}, {2, 1}, {NAN, 0}, {1, 1}};
    for (auto [in, out] : clamps) {
        img->SetFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }

    img->type = ImageType::Filled;
    const struct {
        FillMethod method;
        int origin;
        float amount;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.5f},
        {FillMethod::Horizontal, FillOrigin::Right, 0.3f},
        {FillMethod::Vertical, FillOrigin::Top, 0.75f},
        {FillMethod::Radial360, FillOrigin::RadialTop, 0.25f},
        {FillMethod::Radial360, FillOrigin::RadialBottom, 0.5f},
        {FillMethod::Radial360, FillOrigin::RadialLeft, 1.0f},
        {FillMethod::Radial360, FillOrigin::RadialRight, 0.0f},
    };
    // Radial fills sweep an angle; at these amounts the angle and the area agree.
    UiMesh mesh;
    for (const auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        // Emptied for each case so that the area measured belongs to this fill alone.
        mesh.Clear();
        img->PopulateMesh(mesh, {});
        // Quarter turns cut the rectangle along its axes, so 0.25 gives 5000 of 20000. An eighth
        // would not do: a 45 degree sweep from the top covers a triangle of 50 * 50 / 2 = 1250 and
        // not 2500.
        EXPECT_NEAR(MeshArea(mesh), 200 * 100 * c.amount, 1.0f)
            << static_cast<int>(c.method) << " " << c.amount;
    }
    // A clock hand from twelve, turning clockwise: a quarter is the top-right quarter.
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = FillOrigin::RadialTop;
    img->fillClockwise = true;
    img->SetFillAmount(0.25f);
    mesh.Clear();
    img->PopulateMesh(mesh, {});
    // The origin is the image's centre, so the top right quarter has no negative coordinates. The
    // small tolerance absorbs rounding in the sweep.
    for (const UiVertex& v : mesh.vertices()) EXPECT_TRUE(v.position.x >= -1e-3f && v.position.y >= -1e-3f);
    img->fillClockwise = false;
    mesh.Clear();
    img->PopulateMesh(mesh, {});
    // The same amount turned the other way mirrors to the top left quarter: x changes sign, y does
    // not.
    for (const UiVertex& v : mesh.vertices()) EXPECT_TRUE(v.position.x <= 1e-3f && v.position.y >= -1e-3f);

    // From the right: the strip sits at the right edge.
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = FillOrigin::Right;
    img->SetFillAmount(0.3f);
    mesh.Clear();
    img->PopulateMesh(mesh, {});
    float minX = 1e9f;
    for (const UiVertex& v : mesh.vertices()) minX = std::min(minX, v.position.x);
    // The right edge is at 100 and the strip is 0.3 * 200 = 60 wide, so it begins at 40.
    EXPECT_NEAR(minX, 100 - 60, 1e-3f);
}

TEST_F(WidgetsTest, SliderReportsChangesOnceAndFollowsThePointer) {
    Slider* s = UiFactory::CreateSlider(root(), "Volume", {400, 40});
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(0.5f);
    s->SetValue(0.5f);  // no change, no call
    s->SetValue(7);     // clamped
    // Changes the value and skips the listeners, which is why 0.2 is missing from the list below.
    s->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(s->value(), 0.2f);

    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3);
    // Changing the limit does not touch the value by itself. The next step pulls 3 down to 2 and
    // reports it like any other change.
    s->maxValue = 2;  // the range moved under the value
    Step();
    EXPECT_FLOAT_EQ(s->value(), 2);
    EXPECT_FLOAT_EQ(seen.back(), 2);

    // A press a quarter of the way along the handle's track sets a quarter.
    s->wholeNumbers = false;
    s->maxValue = 1;
    Step();
    // The handle travels inside its parent, so pointer positions are measured against that
    // rectangle and not the whole slider.
    const Rect track = s->handleRect->parentRect()->ScreenRect();
    ClickAt({track.xMin() + track.width * 0.25f, track.center().y});
    EXPECT_NEAR(s->value(), 0.25f, 1e-3f);
    EXPECT_NEAR(seen.back(), 0.25f, 1e-3f);
    // The fill stretches to the value, the handle sits on it.
    EXPECT_NEAR(s->fillRect->anchorMax.x, 0.25f, 1e-3f);
    EXPECT_NEAR(s->handleRect->ScreenRect().center().x, track.xMin() + track.width * 0.25f, 0.01f);

    s->interactable = false;
    // On a working slider a press at the far end would give nearly 1; a disabled one must keep
    // 0.25.
    ClickAt({track.xMax() - 1, track.center().y});
    EXPECT_NEAR(s->value(), 0.25f, 1e-3f);
}

TEST_F(WidgetsTest, TogglesInAGroupActAsRadioButtons) {
    ToggleGroup* group = UiFactory::CreateObject("Group", root())->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = UiFactory::CreateToggle(root(), "A", "A");
    Toggle* b = UiFactory::CreateToggle(root(), "B", "B");
    // Moved down so that the two toggles do not cover each other when they are clicked.
    b->GetComponent<RectTransform>()->anchoredPosition = {0, -200};
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::pair<char, bool>> changes;
    a->onValueChanged.AddListener([&](bool on) { changes.emplace_back('a', on); });
    b->onValueChanged.AddListener([&](bool on) { changes.emplace_back('b', on); });

    a->SetIsOn(true);
    // Switching b on makes the group switch a off. The list below fixes the order: a reports off
    // before b reports on.
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->graphic->enabled());  // the check mark follows
    b->SetIsOn(false);                    // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // The refused switch-off of b leaves no entry, so listeners are not told about a change that
    // did not happen.
    EXPECT_EQ(changes, (std::vector<std::pair<char, bool>>{{'a', true}, {'a', false}, {'b', true}}));

    // The new toggles have not been through a frame yet, so one runs before the clicks.
    Step();
    EXPECT_TRUE(EventSystem::current()->Click(a->gameObject()));
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // From here a click on the toggle that is on may turn it off and leave the group with none.
    group->allowSwitchOff = true;
    EXPECT_TRUE(EventSystem::current()->Click(a->gameObject()));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, InputFieldTypesWithinItsLimitAndEndsOnReturn) {
    InputField* field = UiFactory::CreateInputField(root(), "Name", "Your name");
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    Step();
    EXPECT_TRUE(field->placeholder->enabled());

    EXPECT_TRUE(EventSystem::current()->Click(field->gameObject()));
    EXPECT_TRUE(field->isFocused());
    Step();
    // The click that gives focus must not add text of its own.
    EXPECT_EQ(field->text(), "");
    Input::TypeText("Ravi Kumar");
    Step();
    // The limit keeps the first five characters, the space among them, and drops the rest.
    EXPECT_EQ(field->text(), "Ravi ");
    EXPECT_FALSE(field->placeholder->enabled());
    EXPECT_EQ(field->textComponent->text, "Ravi ");
    // Press and release fall in the same frame and must still delete one character. The deletion
    // has to come before the typed letter: the field is full, so the letter would be refused if it
    // were handled first.
    Input::SetKey(KeyCode::Backspace, true);
    Input::SetKey(KeyCode::Backspace, false);
    Input::TypeText("\xC3\xA9");  // é counts as one character
    Step();
    EXPECT_EQ(field->text(), "Ravi\xC3\xA9");
    // The field already holds five characters, though six bytes, so the letters are dropped and
    // cause no change event. The line break ends the edit.
    Input::TypeText("xyz\n");
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ravi\xC3\xA9"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"Ravi ", "Ravi\xC3\xA9"}));  // once a frame

    field->SetText("Alexandra");  // scripts are held to the limit too
    EXPECT_EQ(field->text(), "Alexa");
    Input::TypeText("more");  // not focused: nothing happens
    Step();
    EXPECT_EQ(field->text(), "Alexa");
}

TEST_F(WidgetsTest, InputFieldEndsEditWhenThePlayerPressesElsewhere) {
    InputField* field = UiFactory::CreateInputField(root(), "Name", "");
    Button* ok = UiFactory::CreateButton(root(), "Ok", "OK");
    // Puts the button's centre at 540 - 300 = 240, where the second click lands, well away from
    // the field in the middle.
    ok->GetComponent<RectTransform>()->anchoredPosition = {0, -300};
    int ended = 0;
    field->onEndEdit.AddListener([&](const std::string&) { ++ended; });
    Step();
    ClickAt({960, 540});
    EXPECT_TRUE(field->isFocused());
    ClickAt({960, 240});
    EXPECT_FALSE(field->isFocused());
    // Losing focus this way reports the end of the edit once, not again on release.
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetsTest, ScrollListScrollsClampedAndADragIsNotAClick) {
    ScrollRect* list = UiFactory::CreateScrollList(root(), "List", {600, 400});
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button* row =
            UiFactory::CreateButton(list->content->transform(), "Row" + std::to_string(i), "Row", {0, 100});
        row->onClick.AddListener([&] { ++clicks; });
    }
    Step();
    // Ten rows of 100 with spacing 10 and padding 16: 1122 units of content in a 400 view.
    EXPECT_NEAR(list->content->rect().height, 10 * 100 + 9 * 10 + 32, 0.01f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-3f);  // starts at the top

    Input::SetMousePosition({960, 540});
    Input::AddMouseScroll({0, -3});  // wheel down: further down the list
    Step();
    // The content moves up as the view goes down the list, so a negative wheel step gives a
    // positive y.
    EXPECT_NEAR(list->content->anchoredPosition.y, 3 * list->scrollSensitivity, 0.01f);
    Input::AddMouseScroll({0, 100});  // far past the top: stops at the top
    Step();
    EXPECT_NEAR(list->content->anchoredPosition.y, 0, 0.01f);

    // Drag up by 200 over a row: the list follows, the row is not clicked.
    list->inertia = false;
    Input::SetMouseButton(0, true);
    Step();
    // Moves in four steps of 50, with a frame after each, so the list sees a drag and not one
    // jump.
    for (int k = 1; k <= 4; ++k) {
        Input::SetMousePosition({960, 540 + 50.0f * k});
        Step();
    }
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_NEAR(list->content->anchoredPosition.y, 200, 0.01f);
    // The press began over a row, but the movement turned it into a scroll, so the release must
    // not count as a click.
    EXPECT_EQ(clicks, 0);

    // Rows scrolled out of the view are clipped and cannot be hit.
    const UiDrawItem* rowItem = nullptr;
    // Row0 lies 16 to 116 units below the top of the content. After scrolling by 200 it is wholly
    // above the view, yet it still has a draw item.
    for (const UiDrawItem& item : UiScene::Items())
        if (item.graphic->gameObject()->name == "Row0") rowItem = &item;
    ASSERT_NE(rowItem, nullptr);
    EXPECT_TRUE(rowItem->clipped);
    ExpectRectNear(rowItem->clip, list->GetComponent<RectTransform>()->ScreenRect());
    // A refused click explains itself in its reason, and the text is checked so that a refusal for
    // another cause would not pass.
    EXPECT_NE(EventSystem::current()
                  ->Click(list->content->transform()->GetChild(0)->gameObject())
                  .reason.find("nothing to hit"),
              std::string::npos);
    // The centre is 200 below the top of the view, so 400 into the content. Rows start at 16 + 110
    // * k, which puts the fourth one, from 346 to 446, under the pointer.
    ClickAt({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, CopiedWidgetsPointAtTheirOwnParts) {
    GameObject* tmpl = GameObject::CreateTemplate("RowTemplate");
    tmpl->AddComponent<RectTransform>();
    Button* b = UiFactory::CreateButton(tmpl->transform(), "Button", "Go");
    int clicks = 0;
    // Added to the template before it is copied, so the count below shows that the copy carries
    // the listener with it.
    b->onClick.AddListener([&] { ++clicks; });

    GameObject* copy = Instantiate(tmpl, root());
    Button* cb = copy->GetComponentInChildren<Button>();
    ASSERT_NE(cb, nullptr);
    // The reference must be redirected to the copy's own image. If it still led to the template,
    // using the copy would tint the template, which the last check would catch.
    EXPECT_EQ(cb->targetGraphic.Get(), cb->GetComponent<Image>());
    Step();
    EXPECT_TRUE(EventSystem::current()->Click(cb->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->GetComponent<Image>()->transitionTint, Color::white());  // the template is untouched
}
