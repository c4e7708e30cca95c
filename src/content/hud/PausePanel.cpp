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
    ui::TextButton(w, "ResumeButton", "RESUME", {{0.5f, 0.55f}, {0, 0}, {500, 110}}, palette::Grass,
                   Call(gm, &GameManager::GameResume));
    ui::TextButton(w, "RestartButton", "RESTART", {{0.5f, 0.35f}, {0, 0}, {500, 110}}, palette::Sky,
                   Call(gm, &GameManager::LevelRestart));
    ui::TextButton(w, "HomeButton", "HOME", {{0.5f, 0.15f}, {0, 0}, {500, 110}}, palette::Shadow,
                   Call(gm, &GameManager::GoBackHome));
    gm.pausePanel = Ref<GameObject>(pause);
    AddPauseVolumes(&gm, w);
}
