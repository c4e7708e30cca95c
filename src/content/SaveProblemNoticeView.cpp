/*
 * Builds the save-problem banner at the top of the canvas and connects it to the component that
 * controls it.
 */
#include "content/SaveProblemNoticeView.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "progress/SaveProblemNotice.h"

void AddSaveProblemNotice(Transform* canvas) {
    auto* holder = ui::Node(canvas, "SaveProblemNotice", {});
    ui::Rect(holder)->FillParent();
    auto* banner = ui::Box(holder->transform(), "Banner", {{0.5f, 1.0f}, {0, -70}, {1300, 110}}, palette::Night);
    banner->raycastTarget = false;  // a notice, not a wall: the buttons under it still work
    auto* text = ui::Label(banner->transform(), "Text",
                           "Progress cannot be saved: the data folder cannot be written",
                           {{0.5f, 0.5f}, {0, 0}, {1260, 100}}, 36, TextAnchor::MiddleCenter, palette::Sun);
    text->raycastTarget = false;
    // The banner starts hidden. Its component sits on the holder, which stays active, so it can
    // still run while the banner is off.
    banner->gameObject()->SetActive(false);
    holder->AddComponent<SaveProblemNotice>()->banner = Ref<GameObject>(banner->gameObject());
}
