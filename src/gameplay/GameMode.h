#pragma once
// The mode the player chose, kept for the whole process; only
// GameManager::SetMode changes it.
#include "shared/GameTypes.h"

class GameMode {
public:
    static inline Modes gameMode = Modes::LevelMode;
    static Modes Current() { return gameMode; }
    static void SetCurrent(Modes m) { gameMode = m; }
};
