/*
 * Builds a canvas with a hidden countdown panel and gives the panel and its number label to a
 * DisplayInterstitial, which is there to drive them.
 */
#include "content/AutoAdverts.h"

#include "ads/DisplayInterstitial.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/GameObject.h"

void BuildAutoAdverts() {
    // Above the play controls, under the advert overlay.
    auto* canvas = ui::Canvas("AutoAdCanvas", 1800);
    auto* panel = ui::Node(canvas->transform(), "AdCountDownPanel", {{0.5f, 0.5f}, {0, 0}, {640, 360}});
    ui::Box(panel->transform(), "Window", {{0.5f, 0.5f}, {0, 0}, {640, 360}}, palette::Shadow);
    ui::Label(panel->transform(), "Title", "AD BREAK IN", {{0.5f, 1}, {0, -70}, {600, 90}}, 56,
              TextAnchor::MiddleCenter, palette::Sun);
    auto* count = ui::Label(panel->transform(), "CountDownText", "3", {{0.5f, 0.5f}, {0, -40}, {300, 180}}, 140);
    panel->SetActive(false);

    // Sits on the canvas and not on the panel: the panel starts inactive, and a component on it
    // would be inactive too.
    auto* automatic = canvas->AddComponent<DisplayInterstitial>();
    automatic->adCountDownPanel = Ref<GameObject>(panel);
    automatic->countDownText = Ref<Text>(count);
}
