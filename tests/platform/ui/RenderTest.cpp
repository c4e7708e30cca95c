/*
 * Builds widgets under the canvas, renders them into the shared UiBatch and inspects the
 * triangles, colours and clip rectangles left there. Render empties the batch first, so vertex
 * indexes count from the first graphic of that render. Tests that depend on input or tweens
 * advance frames before they look at the widgets or the batch.
 */
#include "UiFixture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiTweens.h"

namespace {
class RenderTest : public UiFixture {
  protected:
    // Renders one frame's UI and keeps the batch for inspection.
    void Render() {
        // The batch is static and outlives a render, so it is emptied to make counts and indexes
        // describe this one.
        UiBatch::Clear();
        ui->Render();
    }
};
}  // namespace

TEST_F(RenderTest, GraphicsLandInScreenPixelsInDrawingOrder) {
    Screen::SetSize(960, 540);
    Image* back = UiFactory::CreatePanel(root(), "Back", Color::black());
    Image* front = UiFactory::CreateImage(root(), "Front", nullptr, Color::red(), {200, 100});
    // Anchors and pivot in the lower left corner start the image at pixel (0, 0), so the largest
    // vertex coordinates below equal its size.
    front->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    front->GetComponent<RectTransform>()->pivot = {0, 0};
    Render();
    // Two plain images give two quads of two triangles. Vertices 0 to 5 belong to the back panel,
    // 6 to 11 to the front image.
    ASSERT_EQ(UiBatch::TriangleCount(), 4);
    const auto& v = UiBatch::Vertices();
    EXPECT_EQ(v[0].color, Color32(0, 0, 0, 255));
    EXPECT_EQ(v[6].color, Color32(255, 0, 0, 255));
    float x1 = 0, y1 = 0;
    for (size_t i = 6; i < 12; ++i) x1 = std::max(x1, v[i].position.x), y1 = std::max(y1, v[i].position.y);
    EXPECT_NEAR(x1, 100, 0.01f);  // half scale on a half-size screen
    EXPECT_NEAR(y1, 50, 0.01f);

    // Group alpha and hidden objects.
    CanvasGroup* g = front->gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    back->gameObject()->SetActive(false);
    Render();
    ASSERT_EQ(UiBatch::TriangleCount(), 2);
    // Hiding the panel moves the front image to vertex 0. Half of 255 is 127.5, which must round
    // up to 128.
    EXPECT_EQ(UiBatch::Vertices()[0].color.a, 128);
}

TEST_F(RenderTest, ButtonTintFollowsItsState) {
    Button* b = UiFactory::CreateButton(root(), "Play", "Play", {300, 100}, Color::white());
    Image* bg = b->GetComponent<Image>();
    // Without a fade the tint reaches its target within the one step taken before it is checked.
    b->colors.fadeDuration = 0;
    Step();
    EXPECT_EQ(bg->transitionTint, b->colors.normalColor);
    Input::SetMousePosition({960, 540});
    Input::SetMouseButton(0, true);
    Step();
    EXPECT_EQ(bg->transitionTint, b->colors.pressedColor);
    // The mouse button is still down here, so this also shows that the disabled colour wins over
    // the pressed one.
    b->interactable = false;
    Step();
    EXPECT_EQ(bg->transitionTint, b->colors.disabledColor);
    Render();
    // The background is white, so multiplying by the tint leaves exactly the tint in the vertices.
    EXPECT_EQ(UiBatch::Vertices()[0].color, Color32(b->colors.disabledColor));
}

TEST_F(RenderTest, ScrollContentIsClippedToItsViewport) {
    ScrollRect* list = UiFactory::CreateScrollList(root(), "List", {600, 400});
    UiFactory::CreateButton(list->content->transform(), "Row", "Row", {0, 100});
    Render();
    bool sawClip = false;
    for (const UiDrawCommand& c : UiBatch::Commands())
        if (c.clipped) {
            sawClip = true;
            // A centred 600x400 list on a 1920x1080 screen starts at (960 - 300, 540 - 200).
            ExpectRectNear(c.clipRect, Rect(660, 340, 600, 400));
        }
    // Without this flag the test would pass when no command was clipped, since the loop would
    // check nothing.
    EXPECT_TRUE(sawClip);
}

TEST_F(RenderTest, TweenShortcutsDriveWidgets) {
    TweenSystem tweens;
    Image* img = UiFactory::CreateImage(root(), "Bar", nullptr, Color::white());
    img->type = ImageType::Filled;
    img->SetFillAmount(0);
    DOFillAmount(img, 1, 1).SetEase(Ease::Linear);
    DOFade(img, 0, 1).SetEase(Ease::Linear);
    DOScale(img->transform(), 2, 1).SetEase(Ease::Linear);
    DOAnchorPos(img->rectTransform(), {100, 0}, 1).SetEase(Ease::Linear);
    // Halfway through one linear second: fill 0 to 1 gives 0.5, alpha 1 to 0 gives 0.5, scale 1 to
    // 2 gives 1.5 and x 0 to 100 gives 50.
    Simulate(0.5f);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.05f);
    EXPECT_NEAR(img->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(img->transform()->localScale().x, 1.5f, 0.05f);
    EXPECT_NEAR(img->rectTransform()->anchoredPosition.x, 50, 5);
    // The total of 1.1 seconds passes the end, where the values must be the targets themselves and
    // not near them.
    Simulate(0.6f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    // A tween on a destroyed widget stops quietly.
    DOFade(img, 1, 1);
    Destroy(img->gameObject());
    Simulate(0.5f);
    // Half a second is too short for the one-second fade to finish, so a count of zero means the
    // destroyed widget ended it.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(RenderTest, RoundedRectsAreSlicedAndMadeOnce) {
    auto rounded = Sprites::RoundedRect(24);
    EXPECT_GT(rounded->border.x, 0);
    // Compares the handles, not the contents: asking again for the same radius must return the
    // same sprite.
    EXPECT_EQ(Sprites::RoundedRect(24), rounded);
}

// The walk keeps each object's UI components between frames; adding or removing one shows
// on the next frame.
TEST_F(RenderTest, GraphicsAddedOrRemovedLaterAreDrawnOrDropped) {
    Image* panel = UiFactory::CreatePanel(root(), "Panel", Color::black());
    Render();
    ASSERT_EQ(UiBatch::TriangleCount(), 2);

    Image* second = panel->gameObject()->AddComponent<Image>();
    Render();
    EXPECT_EQ(UiBatch::TriangleCount(), 4);

    // Destroys the component, not its object, so the second image stays and its vertices become
    // the first in the batch.
    DestroyImmediate(panel);
    Render();
    ASSERT_EQ(UiBatch::TriangleCount(), 2);
    EXPECT_EQ(UiBatch::Vertices()[0].color, Color32(second->color));
}
