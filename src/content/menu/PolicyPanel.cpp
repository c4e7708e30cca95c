/*
 * Builds a text screen with two ways on: one button calls the controller's policy method, the
 * other its main menu method. Both look the controller up through the shared helper, so this
 * builder needs no controller argument.
 */
#include "content/Palette.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "menus/Typewriter.h"
#include "menus/UIManager.h"

using namespace menuui;

GameObject* BuildPolicyPanel(Transform* root) {
    auto* policy = Screen(root, "PolicyPanel", "PRIVACY POLICY", palette::Panel);
    // The typewriter component goes on the label's own object, not on the panel.
    ui::Label(policy->transform(), "Info",
              "Torque Town keeps your progress on this device.\nRead the full policy online.",
              {{0.5f, 0.55f}, {0, 0}, {1500, 240}}, 44)
        ->gameObject()
        ->AddComponent<Typewriter>();
    RoundButton(policy->transform(), "ReadButton", "READ ONLINE", {{0.5f, 0.3f}, {-230, 0}, {400, 120}}, palette::Sky,
                Call(&UIManager::PrivacyPolicy));
    RoundButton(policy->transform(), "AcceptButton", "OK", {{0.5f, 0.3f}, {230, 0}, {400, 120}}, palette::Grass,
                Call(&UIManager::MainMenuPanel));
    return policy;
}
