/*
 * Adds the timer's readouts to an existing HUD: a running clock at the top of the canvas in level
 * mode, and a time line in the complete panel's window in every mode. The complete panel has to be
 * built and stored in the manager first, otherwise only a warning is logged.
 */
#include "content/hud/HudClock.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameMode.h"
#include "gameplay/TimerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void BuildHudClock(GameManager* gm, TimerManager* timer) {
    Transform* window = gm && gm->completePanel ? gm->completePanel->transform()->Find("Window") : nullptr;
    if (!timer || !window) {
        Debug::LogWarning("HUD clock: no timer or complete panel to show it on");
        return;
    }
    if (GameMode::Current() == Modes::LevelMode) {
        // The box goes beside the complete panel, not inside it, so it shows while that panel is
        // hidden.
        Transform* canvas = gm->completePanel->transform()->parent();
        auto* back = ui::Box(canvas, "TimerBox", {{0.5f, 1}, {0, -135}, {240, 76}}, Color(0, 0, 0, 0.45f));
        // Neither the box nor its text takes touches, so input passes through to what lies
        // beneath.
        back->raycastTarget = false;
        timer->timerText = Ref<Text>(ui::Label(back->transform(), "TimerText", TimerManager::Clock(0),
                                               {{0.5f, 0.5f}, {0, 0}, {240, 76}}, 52,
                                               TextAnchor::MiddleCenter, palette::Sun));
        timer->timerText->raycastTarget = false;
    }
    ui::Label(window, "TimeLabel", "TIME", {{0.5f, 0.74f}, {-110, 0}, {200, 60}}, 44,
              TextAnchor::MiddleRight);
    // The dashes are a placeholder until the timer writes the level's time.
    timer->levelCompletionTimeText =
        Ref<Text>(ui::Label(window, "LevelCompletionTimeText", "--:--", {{0.5f, 0.74f}, {110, 0}, {220, 60}},
                            52, TextAnchor::MiddleLeft, palette::Sun));
}
