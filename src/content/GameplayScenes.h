#pragma once
// "Gameplay" (level mode) and "OpenWorld": the gameplay manager, its control
// sets, the HUD with its panels, the fader, the level registry and timer.
#include "shared/GameTypes.h"

void BuildGameplayScene(Modes mode);
