/*
 * Builds the parts that lie directly on the play screen rather than in a window: readouts, pause,
 * vehicle and skip buttons. The manager gets a Ref to the texts and to the vehicle and skip
 * buttons, while the pause button is handed to a gate on the canvas. Buttons that depend on the
 * moment start hidden.
 */
#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/hud/HudPanels.h"
#include "content/hud/HudWidgets.h"
#include "gameplay/GameManager.h"
#include "gameplay/HudControlsGate.h"

using hudui::Call;

void BuildLevelReadouts(Transform* c, GameManager& gm) {
    gm.levelNoText = Ref<Text>(
        ui::Label(c, "LevelNoText", "", {{0, 1}, {140, -60}, {240, 80}}, 56, TextAnchor::MiddleCenter, palette::Sun));
    gm.levelObjectiveText = Ref<Text>(ui::Label(c, "LevelObjectiveText", "", {{0.5f, 1}, {0, -60}, {1100, 80}}, 36));
}

void BuildPauseButton(Transform* c, GameManager& gm) {
    auto* pause = ui::TextButton(c, "PauseButton", "II", {{1, 1}, {-90, -90}, {120, 120}}, palette::Shadow,
                                 Call(gm, &GameManager::GamePause));
    // The manager gets no Ref to this button; its visibility goes through the gate's list instead.
    c->gameObject()->AddComponent<HudControlsGate>()->alsoHide.push_back(Ref<GameObject>(pause->gameObject()));
}

// All six share one spot below the pause button; only one shows at a time.
void BuildVehicleButtons(Transform* c, GameManager& gm) {
    // Each row pairs a button with the manager field that will hold it and the call it makes. All
    // three vehicles share one enter and one exit call, so a press does not tell the manager which
    // vehicle is meant.
    const struct {
        const char* name;
        const char* label;
        Color colour;
        Ref<GameObject> GameManager::*button;
        void (GameManager::*op)();
    } buttons[] = {
        {"CarEnterButton", "ENTER", palette::Sky, &GameManager::carEnterBtn, &GameManager::CarEnterFuncCall},
        {"CarExitButton", "EXIT", palette::Alert, &GameManager::carExitBtn, &GameManager::CarExitFuncCall},
        {"BikeEnterButton", "RIDE", palette::Sun, &GameManager::bikeEnterBtn, &GameManager::CarEnterFuncCall},
        {"BikeExitButton", "GET OFF", palette::Alert, &GameManager::bikeExitBtn, &GameManager::CarExitFuncCall},
        {"TankEnterButton", "TANK", palette::Grass, &GameManager::tankEnterBtn, &GameManager::CarEnterFuncCall},
        {"TankExitButton", "EXIT", palette::Alert, &GameManager::tankExitBtn, &GameManager::CarExitFuncCall},
    };
    // The pause button reaches 150 below the top edge (90 + 60) and these start at 165 (220 - 55),
    // so they clear it by 15.
    for (const auto& b : buttons) {
        auto* go = ui::TextButton(c, b.name, b.label, {{1, 1}, {-190, -220}, {260, 110}}, b.colour, Call(gm, b.op))
                       ->gameObject();
        go->SetActive(false);
        // Writes through the row's member pointer, so the CarExitButton row fills gm.carExitBtn.
        gm.*b.button = Ref<GameObject>(go);
    }
}

void BuildSkipCutsceneButton(Transform* c, GameManager& gm) {
    auto* skip = ui::TextButton(c, "SkipCutsceneButton", "SKIP", {{1, 0}, {-160, 100}, {220, 90}}, palette::Shadow,
                                Call(gm, &GameManager::SkipFirstCutscene));
    skip->gameObject()->SetActive(false);
    gm.firstCsSkip = Ref<GameObject>(skip->gameObject());
}
