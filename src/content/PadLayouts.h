#pragma once
// The gamepad layouts of the four control sets, put on their on-screen canvases.
class GameManager;

// Walking: A jump, left-stick click run, right trigger fire. Car: triggers throttle and
// brake, B hand brake. Tank: right trigger fires. Bike: its own layout (triggers, B, X).
void AddPadLayouts(GameManager& gm);
