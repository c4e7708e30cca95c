/*
 * Shows the level's objective in a modal window whose one button tells the manager that it has
 * been read.
 */
#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/hud/HudPanels.h"
#include "content/hud/HudWidgets.h"
#include "gameplay/GameManager.h"
#include "menus/Typewriter.h"

using namespace hudui;

void BuildObjectivePanel(Transform* c, GameManager& gm, const std::string& objective) {
    auto* panel = ModalPanel(c, "ObjectivePanel", "OBJECTIVE");
    gm.objectivePanel = Ref<GameObject>(panel);
    Transform* w = WindowOf(panel);
    auto* text = ui::Label(w, "ObjectiveText", objective, {{0.5f, 0.55f}, {0, 0}, {880, 240}}, 44);
    // The typing effect goes on the label's own object, which already holds the full objective
    // text.
    text->gameObject()->AddComponent<Typewriter>();
    WindowButton(w, "OkButton", "LET'S GO", 0.18f, palette::Grass, Call(gm, &GameManager::ObjectiveReadDone));
}
