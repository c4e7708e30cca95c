/*
 * Builds the hidden modal panels of the play screen and the callbacks behind their buttons.
 * Callers fill the panel's window and keep the returned object so it can be shown later.
 */
#include "content/hud/HudWidgets.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/GameManager.h"

namespace hudui {
std::function<void()> Call(GameManager& gm, void (GameManager::*op)()) {
    // The manager is held as a Ref and tested at each press, so a callback that outlives it does
    // nothing.
    return [m = Ref<GameManager>(&gm), op] {
        if (m) (m.Get()->*op)();
    };
}

GameObject* ModalPanel(Transform* canvas, const std::string& name, const std::string& title) {
    auto* panel = ui::Panel(canvas, name, palette::Dim);
    auto* box = ui::Box(panel->transform(), "Window", {{0.5f, 0.5f}, {0, 0}, {1000, 640}}, palette::Panel);
    ui::Label(box->transform(), "Title", title, {{0.5f, 1}, {0, -80}, {900, 120}}, 72, TextAnchor::MiddleCenter,
              palette::Sun);
    panel->SetActive(false);
    return panel;
}

// Relies on the name ModalPanel gives its box; change both together.
Transform* WindowOf(GameObject* panel) { return panel->transform()->Find("Window"); }

void WindowButton(Transform* window, const std::string& name, const std::string& label, float height, Color colour,
                  std::function<void()> onClick) {
    ui::TextButton(window, name, label, {{0.5f, height}, {0, 0}, {500, 110}}, colour, std::move(onClick));
}
}  // namespace hudui
