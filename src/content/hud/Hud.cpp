/*
 * Builds the play screen on one canvas by passing it and the manager to each panel builder in
 * turn, after working out which level is being played.
 */
#include "content/hud/Hud.h"

#include <algorithm>

#include "content/LevelData.h"
#include "content/UiKit.h"
#include "content/hud/HudPanels.h"
#include "gameplay/GameMode.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

void BuildHud(GameManager& gm, const std::vector<LevelSpec>& levels) {
    Transform* c = ui::Canvas("GameplayCanvas", 10)->transform();
    // Outside level mode the index stays 0; a negative saved value is raised to 0.
    int level = 0;
    if (GameMode::Current() == Modes::LevelMode) level = std::max(0, PlayerPrefs::GetInt(PrefKeys::SelectedLevel));
    const bool known = level < static_cast<int>(levels.size());
    BuildLevelReadouts(c, gm);
    BuildPauseButton(c, gm);
    BuildVehicleButtons(c, gm);
    BuildPausePanel(c, gm);
    BuildFailPanel(c, gm);
    // True while another level follows: with five levels, index 3 gives true and index 4 false.
    BuildCompletePanel(c, gm, level + 1 < static_cast<int>(levels.size()));
    BuildCongratsPanel(c, gm);
    // The check keeps a saved index beyond the list from reading past its end.
    BuildObjectivePanel(c, gm, known ? levels[static_cast<size_t>(level)].objective : "");
    BuildHudLoadingPanel(c, gm);
    BuildNoVideoPanel(c, gm);
    BuildSkipCutsceneButton(c, gm);
}
