/*
 * Asks before quitting: one button ends the game through the menu controller and the other returns
 * to the main menu, so the panel keeps no state of its own.
 */
#include "content/Palette.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "menus/UIManager.h"

using namespace menuui;

GameObject* BuildExitPanel(Transform* root) {
    auto* exit = Screen(root, "ExitPanel", "QUIT TORQUE TOWN?", palette::Panel);
    RoundButton(exit->transform(), "YesButton", "QUIT", {{0.5f, 0.45f}, {-220, 0}, {360, 130}}, palette::Alert,
                Call(&UIManager::ExitFromGame));
    RoundButton(exit->transform(), "NoButton", "STAY", {{0.5f, 0.45f}, {220, 0}, {360, 130}}, palette::Grass,
                Call(&UIManager::MainMenuPanel));
    return exit;
}
