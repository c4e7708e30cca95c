/*
 * Builds what the player sees when a level ends: the fail and complete windows, and a cheer laid
 * over play. Each panel is made hidden and handed to the manager as a Ref, which is how it is
 * reached later, and the window buttons call back into the same manager.
 */
#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/hud/HudPanels.h"
#include "content/hud/HudWidgets.h"
#include "gameplay/GameManager.h"
#include "gameplay/ScoreCounter.h"

using namespace hudui;

void BuildFailPanel(Transform* c, GameManager& gm) {
    auto* fail = ModalPanel(c, "FailPanel", "LEVEL FAILED");
    Transform* w = WindowOf(fail);
    WindowButton(w, "RestartButton", "RETRY", 0.45f, palette::Sky, Call(gm, &GameManager::LevelRestart));
    WindowButton(w, "HomeButton", "HOME", 0.22f, palette::Shadow, Call(gm, &GameManager::GoBackHome));
    gm.failPanel = Ref<GameObject>(fail);
}

// The coins the level paid count up beside "COINS +".
void BuildCompletePanel(Transform* c, GameManager& gm, bool hasNextLevel) {
    auto* complete = ModalPanel(c, "CompletePanel", "LEVEL COMPLETE");
    Transform* w = WindowOf(complete);
    ui::Label(w, "RewardLabel", "COINS +", {{0.5f, 0.62f}, {-210, 0}, {400, 100}}, 56, TextAnchor::MiddleRight);
    // The caption ends 10 units left of centre (-210 + 200) and the number starts at centre (150 -
    // 150), so they read as one line however many digits it has.
    gm.levelRewardCounter = Ref<ScoreCounter>(ui::Counter(ui::Label(
        w, "Reward", "0", {{0.5f, 0.62f}, {150, 0}, {300, 100}}, 56, TextAnchor::MiddleLeft, palette::Sun)));
    if (hasNextLevel)
        WindowButton(w, "NextButton", "NEXT LEVEL", 0.4f, palette::Grass, Call(gm, &GameManager::LoadNextLevel));
    WindowButton(w, "HomeButton", "HOME", 0.18f, palette::Shadow, Call(gm, &GameManager::GoBackHome));
    gm.completePanel = Ref<GameObject>(complete);
}

// A cheer over the play screen as the level ends, before the complete panel.
void BuildCongratsPanel(Transform* c, GameManager& gm) {
    auto* congrats = ui::Panel(c, "CongratsPanel", Color(0, 0, 0, 0));
    // The cheer lies over live controls, so its background must let taps through.
    congrats->GetComponent<Image>()->raycastTarget = false;
    ui::Label(congrats->transform(), "Text", "WELL DONE!", {{0.5f, 0.6f}, {0, 0}, {1400, 200}}, 120,
              TextAnchor::MiddleCenter, palette::Sun);
    congrats->SetActive(false);
    gm.congratsPanel = Ref<GameObject>(congrats);
}
