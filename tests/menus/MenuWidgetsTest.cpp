/*
 * Checks small menu components one at a time: a button that swells, text that types itself, a
 * preview that turns back, a selection colour and a click hook. Pointer events are passed straight
 * to the handlers, and simulated time then lets each effect play out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "menus/ButtonAnimation.h"
#include "menus/ObjectRotation.h"
#include "menus/SelectedObject.h"
#include "menus/Typewriter.h"
#include "menus/UIClickDetector.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "menus/MenuTestSupport.h"

using MenuWidgetsTest = MenuFixture;

TEST_F(MenuWidgetsTest, APressAndReleaseUnderThePointerEndsSwollenAndLeavingReturnsIt) {
    auto* go = GameObject::Create("Button");
    // A starting scale other than 1 shows that the swelling is relative: 2.2 is 10 percent above
    // 2.
    go->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* anim = go->AddComponent<ButtonAnimation>();
    Step();
    PointerEventData e;
    anim->OnPointerEnter(e);
    Step();
    anim->OnPointerDown(e);
    // The release comes while the press is still animating, so its tween must be replaced. If both
    // ran on, the button could settle away from 2.2.
    Simulate(0.05f);
    anim->OnPointerUp(e);  // the press's own scale is cut short, not finished on top
    Simulate(0.5f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.2f, 1e-4f);
    anim->OnPointerExit(e);
    Simulate(0.5f);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
}

TEST_F(MenuWidgetsTest, TypewriterRevealsOneCharacterPerStepAndAnEmptySentenceEndsAtOnce) {
    auto* go = GameObject::Create("Text");
    // Kept inactive so that the text, speed and listener are in place before typing starts.
    go->SetActive(false);
    go->AddComponent<Text>()->text = "Go now";
    auto* typing = go->AddComponent<Typewriter>();
    typing->typingSpeed = 0.1f;
    int ended = 0;
    typing->OnTextEnd.AddListener([&] { ++ended; });
    go->SetActive(true);
    Step(0.01f);
    EXPECT_EQ(go->GetComponent<Text>()->text, "G");
    // About 0.26 s in at 0.1 s a character: "G" at once, "o" after 0.1 s and the space after 0.2
    // s.
    Simulate(0.25f);
    EXPECT_EQ(go->GetComponent<Text>()->text, "Go ");
    Simulate(1);
    EXPECT_EQ(go->GetComponent<Text>()->text, "Go now");
    EXPECT_EQ(ended, 1);
    go->SetActive(false);
    go->SetActive(true);
    Simulate(0.5f);
    EXPECT_EQ(ended, 1);  // once per lifetime, not per enable

    auto* empty = GameObject::Create("Empty");
    empty->SetActive(false);
    empty->AddComponent<Text>();
    int emptyEnded = 0;
    empty->AddComponent<Typewriter>()->OnTextEnd.AddListener([&] { ++emptyEnded; });
    empty->SetActive(true);
    Step();
    EXPECT_EQ(emptyEnded, 1);
}

TEST_F(MenuWidgetsTest, APreviewLeftAloneTurnsBackOnlyAfterTheIdleTime) {
    auto* go = GameObject::Create("Gun");
    auto* turn = go->AddComponent<ObjectRotation>();
    Step();
    // Turned after the first frame, so the component has already kept the unturned pose as the one
    // to go back to.
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Simulate(3.5f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90, 0.01f);
    Simulate(5);
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), turn->initialRotation), 1);
}

TEST_F(MenuWidgetsTest, SelectionPaintsOnlyItsOwnRendererAndGivesTheColourBack) {
    // Both boxes share one material, so painting the material itself would turn B green as well.
    auto shared = Material::Create(Color(1, 1, 0, 1));
    auto* a = CreatePrimitive(PrimitiveType::Box, "A", shared);
    auto* b = CreatePrimitive(PrimitiveType::Box, "B", shared);
    auto* mark = a->AddComponent<SelectedObject>();
    Step();
    mark->Select();
    EXPECT_TRUE(mark->IsSelected());
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->drawMaterial().color, Color(0, 1, 0, 1));
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->drawMaterial().color, Color(1, 1, 0, 1));
    mark->Deselect();
    EXPECT_FALSE(mark->IsSelected());
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->drawMaterial().color, Color(1, 1, 0, 1));
}

namespace {
// Counts calls to the overridden hook, which shows that the base class reaches it from
// OnPointerClick.
class CountingClick : public UIClickDetector {
    TT_COMPONENT(CountingClick)
    int clicks = 0;
    void OnClick() override { ++clicks; }
};
}  // namespace

TEST_F(MenuWidgetsTest, ClickDetectorTakesPointerHitsLogsAndCallsItsHook) {
    auto* go = GameObject::Create("NextButton");
    auto* image = go->AddComponent<Image>();
    // Switched off on purpose: adding the detector must switch it on at once, since no frame runs
    // before the check.
    image->raycastTarget = false;
    auto* click = go->AddComponent<CountingClick>();
    click->clickType = 7;  // no sound of its own: still clicks
    EXPECT_TRUE(image->raycastTarget);
    PointerEventData e;
    click->OnPointerClick(e);
    EXPECT_TRUE(log.Contains("Clicked: NextButton"));
    EXPECT_EQ(click->clicks, 1);
}
