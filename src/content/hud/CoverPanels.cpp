// The panels that cover the play screen for a moment: loading, and the no-video message.
#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/hud/HudPanels.h"
#include "content/hud/HudWidgets.h"
#include "gameplay/GameManager.h"

using namespace hudui;

void BuildHudLoadingPanel(Transform* c, GameManager& gm) {
    // Built hidden and handed to the manager, which needs the reference to show it later.
    auto* loading = ui::Panel(c, "LoadingPanel", palette::Night);
    ui::Label(loading->transform(), "Text", "LOADING...", {{0.5f, 0.5f}, {0, 0}, {1000, 200}}, 90);
    loading->SetActive(false);
    gm.loadingPanel = Ref<GameObject>(loading);
}

void BuildNoVideoPanel(Transform* c, GameManager& gm) {
    auto* panel = ModalPanel(c, "AdNotAvailablePanel", "NO VIDEO AVAILABLE");
    // The button's handler keeps this reference instead of the raw pointer and tests it on each
    // press, so closing does nothing once the panel is gone. The same reference goes to the
    // manager.
    Ref<GameObject> self(panel);
    ui::TextButton(WindowOf(panel), "CloseButton", "OK", {{0.5f, 0.2f}, {0, 0}, {400, 110}}, palette::Sky, [self] {
        if (self) self->SetActive(false);
    });
    gm.adNotAvailable = self;
}
