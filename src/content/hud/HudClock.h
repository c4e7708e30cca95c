#pragma once
// The level's countdown on the play screen and the time the level took on its complete panel.
class GameManager;
class TimerManager;

// Hangs both texts on the canvas of the gameplay manager's complete panel (built first). The
// countdown shows only in level mode: the open world has no level to time.
void BuildHudClock(GameManager* gm, TimerManager* timer);
