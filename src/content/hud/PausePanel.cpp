/*
 * Builds the pause window, with its three ways out and the volume controls, and hands it to the
 * manager hidden.
 */
#include "content/AudioServices.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/hud/HudPanels.h"
#include "content/hud/HudWidgets.h"
#include "gameplay/GameManager.h"

using namespace hudui;

void BuildPausePanel(Transform* c, GameManager& gm) {
    auto* pause = ModalPanel(c, "PausePanel", "PAUSED");
    Transform* w = WindowOf(pause);
    // Steps of 0.2 in a 640-high window put centres 128 apart, leaving 18 between buttons 110
    // high.
    WindowButton(w, "ResumeButton", "RESUME", 0.55f, palette::Grass, Call(gm, &GameManager::GameResume));
    WindowButton(w, "RestartButton", "RESTART", 0.35f, palette::Sky, Call(gm, &GameManager::LevelRestart));
    WindowButton(w, "HomeButton", "HOME", 0.15f, palette::Shadow, Call(gm, &GameManager::GoBackHome));
    gm.pausePanel = Ref<GameObject>(pause);
    AddPauseVolumes(&gm, w);
}
