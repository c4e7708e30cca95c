/*
 * Builds the screen for choosing between two modes. A tap reports the mode's index first to the
 * current controller and then to the panel's own component. The hidden outlines and the hidden
 * Next button are handed to the controller passed in, which holds references to them from then on.
 */
#include <string>

#include "content/Palette.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "menus/ModeSelection.h"
#include "menus/UIManager.h"
#include "platform/ui/Sprites.h"

using namespace menuui;

GameObject* BuildModeSelectionPanel(Transform* root, UIManager& menu) {
    auto* modes = Screen(root, "ModeSelectionPanel", "CHOOSE A MODE", kClear);
    auto* t = modes->transform();
    Ref<ModeSelection> mp(modes->AddComponent<ModeSelection>());
    const char* names[] = {"LevelModeButton", "OpenWorldButton"};
    const char* labels[] = {"LEVELS", "OPEN WORLD"};
    for (int m = 0; m < 2; ++m) {
        // Mode 0 lands at x = -340 and mode 1 at x = 340.
        const Vector2 at(-340.0f + 680 * m, 0);
        auto* outline = Rounded(t, std::string(names[m]) + "Outline", {{0.5f, 0.5f}, at, {600, 400}}, palette::Sun, 30);
        outline->raycastTarget = false;
        outline->gameObject()->SetActive(false);
        // Appended in loop order, so index m finds the outline of mode m.
        menu.modeSelectionOutline.push_back(Ref<GameObject>(outline->gameObject()));
        RoundButton(t, names[m], labels[m], {{0.5f, 0.5f}, at, {560, 360}}, m ? palette::Grass : palette::Sky, [m, mp] {
            if (auto* controller = Controller()) controller->ModeSelection(m);
            if (mp) mp->SelectMode(m);
        });
    }
    BackButton(modes, Call(&UIManager::MainMenuPanel));
    auto* next = NextButton(modes, Call(&UIManager::WeatherSelectionPanel));
    next->gameObject()->SetActive(false);
    menu.modeSelectNextBtn = Ref<GameObject>(next->gameObject());
    return modes;
}
