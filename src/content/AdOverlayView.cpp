/*
 * Mirrors the state of AdOverlay onto UI objects. Awake builds a fixed pool of banner boxes and
 * one full-screen panel, all hidden; LateUpdate then polls the state and shows, places and fills
 * what it calls for. Presses on the panel and its close button go straight to AdOverlay, and their
 * effect is seen at a later poll.
 */
#include "content/AdOverlayView.h"

#include <cmath>

#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/services/AdOverlay.h"
#include "platform/ui/Canvas.h"

namespace {
// Advert rectangles are screen pixels from the top-left; the canvas counts in its own units.
void PlaceOnCanvas(RectTransform* r, const ScreenRect& px, float scale) {
    // With anchor and pivot at the top-left, position and size are plain distances from that
    // corner; y is negated because canvas y grows upward. At scale 2, a 640 x 100 rectangle at
    // (100, 40) lands at (50, -20), sized 320 x 50.
    r->SetAnchors({0, 1}, {0, 1});
    r->pivot = {0, 1};
    r->anchoredPosition = {px.x / scale, -px.y / scale};
    r->sizeDelta = {px.width / scale, px.height / scale};
}
}  // namespace

void AdOverlayView::Awake() {
    Transform* root = transform();
    for (int i = 0; i < kBannerSlots; ++i) {
        auto* box = ui::Box(root, "AdBanner" + std::to_string(i), {}, Color::white());
        auto* label = ui::Label(box->transform(), "Label", "", {}, 26, TextAnchor::MiddleCenter, Color::black());
        ui::Rect(label->gameObject())->FillParent();
        box->gameObject()->SetActive(false);
        banners_.push_back({Ref<Image>(box), Ref<Text>(label)});
    }
    auto* full = ui::Panel(root, "AdFullScreen", Color(0.96f, 0.96f, 0.98f, 1));
    // The whole panel is a button, so a press on the advert's face counts as a click.
    full->AddComponent<Button>()->onClick.AddListener([] { AdOverlay::Click(); });
    title_ = Ref<Text>(ui::Label(full->transform(), "Title", "Advertisement", {{0.5f, 0.7f}, {0, 0}, {1400, 160}},
                                 110, TextAnchor::MiddleCenter, palette::Night));
    caption_ = Ref<Text>(ui::Label(full->transform(), "Caption", "", {{0.5f, 0.52f}, {0, 0}, {1600, 100}}, 44,
                                   TextAnchor::MiddleCenter, palette::Shadow));
    countdown_ = Ref<Text>(ui::Label(full->transform(), "Countdown", "", {{0.5f, 0.38f}, {0, 0}, {600, 120}}, 80,
                                     TextAnchor::MiddleCenter, palette::Alert));
    close_ = Ref<Button>(ui::TextButton(full->transform(), "CloseButton", "Close", {{1, 1}, {-220, -90}, {360, 110}},
                                        palette::Shadow, [] { AdOverlay::RequestClose(); }));
    full->SetActive(false);
    fullScreen_ = Ref<GameObject>(full);
}

void AdOverlayView::LateUpdate() {
    auto* canvas = GetComponentInParent<Canvas>();
    // PlaceOnCanvas divides by this, so a missing canvas or a zero scale gives 1.
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    AdOverlayState state = AdOverlay::Current();
    // Slots past the end of the list are hidden; a fifth banner would not be drawn.
    for (int i = 0; i < kBannerSlots; ++i) {
        BannerSlot& slot = banners_[i];
        bool shown = i < static_cast<int>(state.banners.size());
        slot.box->gameObject()->SetActive(shown);
        if (!shown) continue;
        const OverlayBanner& b = state.banners[i];
        PlaceOnCanvas(ui::Rect(slot.box->gameObject()), b.rect, scale);
        slot.box->color = b.background;
        // Weighted brightness picks the text colour: yellow (1, 1, 0) gives 0.89 and black text,
        // blue (0, 0, 1) gives 0.11 and white.
        float luma = 0.3f * b.background.r + 0.59f * b.background.g + 0.11f * b.background.b;
        slot.label->color = luma < 0.5f ? Color::white() : Color::black();
        slot.label->text = b.label;
    }
    fullScreen_->SetActive(state.fullScreen.has_value());
    if (!state.fullScreen) return;
    const OverlayFullScreen& f = *state.fullScreen;
    title_->text = f.title;
    caption_->text = f.caption;
    // Rounded up, so 2.1 seconds shows 3, and 1 stays until the time runs out and the text goes
    // blank.
    countdown_->text = f.remainingSeconds > 0 ? std::to_string(static_cast<int>(std::ceil(f.remainingSeconds))) : "";
    close_->interactable = f.closeEnabled;
    if (auto* label = close_->GetComponentInChildren<Text>()) label->text = f.closeHint;
    // The last sibling is drawn on top, so the advert covers the banner boxes.
    fullScreen_->transform()->SetAsLastSibling();
}
