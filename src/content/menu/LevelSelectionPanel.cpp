/*
 * Builds the level page: a row of numbered tiles, each with a lock and a selection ring, and the
 * Back and Next buttons around them. Tiles report a press to the LevelSelection component by
 * index, and that component holds Refs to the tiles, rings and Next button. The weather page lies
 * behind this one and the car shop ahead.
 */
#include <string>

#include "content/Palette.h"
#include "content/art/Icons.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "menus/LevelSelection.h"
#include "menus/UIManager.h"
#include "platform/ui/Sprites.h"

using namespace menuui;

namespace {
// The tile row is spaced for exactly five: x runs from -680 to 680 in steps of 340, leaving 60
// between tiles.
constexpr int kLevels = 5;

// A numbered tile with its lock over it and its selection ring.
void LevelTile(Transform* t, LevelSelection& page, int i) {
    Ref<LevelSelection> lp(&page);
    auto* go = ui::Node(t, "Level" + std::to_string(i + 1), {{0.5f, 0.5f}, {-680.0f + 340 * i, 0}, {280, 280}});
    auto* face = go->AddComponent<Image>();
    face->sprite = Sprites::RoundedRect(30);
    face->type = ImageType::Sliced;
    face->color = palette::Sky;
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = face;
    b->onClick.AddListener([lp, i] {
        if (lp) lp->SelectLevel(i);
    });
    ui::Label(b->transform(), "Open", std::to_string(i + 1), {{0.5f, 0.5f}, {0, 0}, {260, 260}}, 120);
    auto* lock = ui::Box(b->transform(), "Lock", {{0.5f, 0.5f}, {0, 0}, {280, 280}}, palette::Dim);
    // The lock does not stop taps; a press on a locked tile still reaches SelectLevel, so any
    // refusal has to come from there.
    lock->raycastTarget = false;
    Picture(lock->transform(), "Icon", Icons::Get("lock"), {{0.5f, 0.5f}, {0, 0}, {120, 120}});
    auto* mark = Picture(b->transform(), "Selected", Sprites::Ring(0.06f), {{0.5f, 0.5f}, {0, 0}, {320, 320}});
    mark->color = palette::Sun;
    mark->gameObject()->SetActive(false);
    // Both lists are filled together, so index i means the same level in each and in
    // SelectLevel(i); level 1 is index 0.
    page.levelButtons.push_back(Ref<GameObject>(b->gameObject()));
    page.levelSelected.push_back(Ref<GameObject>(mark->gameObject()));
}
}  // namespace

GameObject* BuildLevelSelectionPanel(Transform* root) {
    auto* levels = Screen(root, "LevelSelectionPanel", "CHOOSE A LEVEL", palette::Panel);
    auto* page = levels->AddComponent<LevelSelection>();
    for (int i = 0; i < kLevels; ++i) LevelTile(levels->transform(), *page, i);
    BackButton(levels, Call(&UIManager::WeatherSelectionPanel));
    auto* next = NextButton(levels, Call(&UIManager::CarSelectionPanel));
    // No way forward is offered at first; the page holds the Ref for showing it.
    next->gameObject()->SetActive(false);
    page->nextBtn = Ref<GameObject>(next->gameObject());
    return levels;
}
