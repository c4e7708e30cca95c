#include "content/GameplayScenes.h"

#include "boot/ScreenFader.h"
#include "content/LevelData.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameMode.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/LoadSelected.h"
#include "gameplay/TimerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace {
constexpr int kCharacters = 5;
const Color kCharacterColours[kCharacters] = {{0.85f, 0.3f, 0.25f, 1}, {0.25f, 0.5f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1},
                                              {0.3f, 0.75f, 0.4f, 1}, {0.7f, 0.35f, 0.8f, 1}};

void World() {
    RenderSettings::skybox = SkyMaterial::Day();
    RenderSettings::fog = true;
    auto* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    RenderSettings::sun = Ref<Light>(sun->AddComponent<Light>());
    auto* ground = CreatePrimitive(PrimitiveType::Plane, "Ground", Material::Create(palette::Concrete,
                                                                                      ProceduralTexture::Asphalt));
    ground->transform()->SetLocalScale(Vector3(20, 1, 20));
}

Camera* FollowCamera(const std::string& name, Transform* parent, Vector3 offset) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(offset);
    go->transform()->SetLocalRotation(Quaternion::Euler(15, 0, 0));
    go->tag = "MainCamera";
    return go->AddComponent<Camera>();
}

// The walking player: one model per character, each with its own camera.
void WalkingSet(GameManager* gm, HumanSpawner* spawner) {
    auto* controller = GameObject::Create("InvPlayerController");
    auto* players = controller->AddComponent<LoadSelectedPlayer>();
    for (int i = 0; i < kCharacters; ++i) {
        auto* model = CreatePrimitive(PrimitiveType::Capsule, "Character" + std::to_string(i + 1),
                                      Material::Create(kCharacterColours[i]), controller->transform());
        model->tag = "HumanPlayer";
        model->transform()->SetLocalPosition(Vector3(0, 1, 0));
        auto* cam = FollowCamera("CharacterCamera", model->transform(), Vector3(0, 1.5f, -5));
        gm->characterCameras.push_back(Ref<Camera>(cam));
        players->SelectedPlayer.push_back(Ref<GameObject>(model));
        gm->SelectedPlayer.push_back(Ref<GameObject>(model));
        spawner->objects.push_back({Ref<GameObject>(model), Ref<GameObject>(cam->gameObject()), i});
    }
    gm->invPlayerContorller = Ref<GameObject>(controller);
}

// A vehicle set: the controller object holding the level's vehicles, a chase camera and its canvas.
Ref<GameObject> VehicleSet(const std::string& name, Ref<GameObject>& controllerField, Ref<GameObject>& cameraField,
                           PrimitiveType shape, Color colour, Vector3 size, Vector3 at) {
    auto* controller = GameObject::Create(name + "Controller");
    auto* vehicle = CreatePrimitive(shape, name, Material::Create(colour), controller->transform());
    vehicle->tag = "Player";
    vehicle->transform()->SetLocalScale(size);
    vehicle->transform()->SetPosition(at);
    auto* cam = FollowCamera(name + "Camera", nullptr, at + Vector3(0, 3, -8));
    cam->gameObject()->SetActive(false);
    controllerField = Ref<GameObject>(controller);
    cameraField = Ref<GameObject>(cam->gameObject());
    return Ref<GameObject>(vehicle);
}

GameObject* ModalPanel(Transform* canvas, const std::string& name, const std::string& title) {
    auto* panel = ui::Panel(canvas, name, palette::Dim);
    auto* box = ui::Box(panel->transform(), "Window", {{0.5f, 0.5f}, {0, 0}, {1000, 640}}, palette::Panel);
    ui::Label(box->transform(), "Title", title, {{0.5f, 1}, {0, -80}, {900, 120}}, 72, TextAnchor::MiddleCenter,
              palette::Sun);
    panel->SetActive(false);
    return panel;
}

Transform* WindowOf(GameObject* panel) { return panel->transform()->Find("Window"); }

void Hud(GameManager* gm, const std::vector<LevelSpec>& levels) {
    auto* canvas = ui::Canvas("GameplayCanvas", 10);
    Transform* c = canvas->transform();
    Ref<GameManager> m(gm);
    auto call = [m](void (GameManager::*op)()) {
        return [m, op] {
            if (m) (m.Get()->*op)();
        };
    };

    gm->levelNoText = Ref<Text>(ui::Label(c, "LevelNoText", "", {{0, 1}, {140, -60}, {240, 80}}, 56,
                                          TextAnchor::MiddleCenter, palette::Sun));
    gm->levelObjectiveText = Ref<Text>(ui::Label(c, "LevelObjectiveText", "", {{0.5f, 1}, {0, -60}, {1100, 80}}, 36));
    ui::TextButton(c, "PauseButton", "II", {{1, 1}, {-90, -90}, {120, 120}}, palette::Shadow,
                   call(&GameManager::GamePause));
    gm->carEnterBtn = Ref<GameObject>(ui::TextButton(c, "CarEnterButton", "ENTER", {{1, 0}, {-200, 380}, {260, 110}},
                                                     palette::Sky, call(&GameManager::CarEnterFuncCall))
                                          ->gameObject());
    gm->carExitBtn = Ref<GameObject>(ui::TextButton(c, "CarExitButton", "EXIT", {{1, 0}, {-200, 380}, {260, 110}},
                                                    palette::Alert, call(&GameManager::CarExitFuncCall))
                                         ->gameObject());
    gm->carEnterBtn->SetActive(false);
    gm->carExitBtn->SetActive(false);

    auto* pause = ModalPanel(c, "PausePanel", "PAUSED");
    ui::TextButton(WindowOf(pause), "ResumeButton", "RESUME", {{0.5f, 0.55f}, {0, 0}, {500, 110}}, palette::Grass,
                   call(&GameManager::GameResume));
    ui::TextButton(WindowOf(pause), "RestartButton", "RESTART", {{0.5f, 0.35f}, {0, 0}, {500, 110}}, palette::Sky,
                   call(&GameManager::LevelRestart));
    ui::TextButton(WindowOf(pause), "HomeButton", "HOME", {{0.5f, 0.15f}, {0, 0}, {500, 110}}, palette::Shadow,
                   call(&GameManager::GoBackHome));
    gm->pausePanel = Ref<GameObject>(pause);
    gm->bgMusicSlider = Ref<Slider>(ui::ValueSlider(WindowOf(pause), "MusicSlider",
                                                    {{0.5f, 0.75f}, {0, 0}, {600, 30}}, 0.25f));

    auto* fail = ModalPanel(c, "FailPanel", "LEVEL FAILED");
    ui::TextButton(WindowOf(fail), "RestartButton", "RETRY", {{0.5f, 0.45f}, {0, 0}, {500, 110}}, palette::Sky,
                   call(&GameManager::LevelRestart));
    ui::TextButton(WindowOf(fail), "HomeButton", "HOME", {{0.5f, 0.22f}, {0, 0}, {500, 110}}, palette::Shadow,
                   call(&GameManager::GoBackHome));
    gm->failPanel = Ref<GameObject>(fail);

    auto* complete = ModalPanel(c, "CompletePanel", "LEVEL COMPLETE");
    ui::Label(WindowOf(complete), "Reward", "+1500 COINS", {{0.5f, 0.62f}, {0, 0}, {800, 100}}, 56);
    ui::TextButton(WindowOf(complete), "NextButton", "NEXT LEVEL", {{0.5f, 0.4f}, {0, 0}, {500, 110}},
                   palette::Grass, call(&GameManager::LoadNextLevel));
    ui::TextButton(WindowOf(complete), "HomeButton", "HOME", {{0.5f, 0.18f}, {0, 0}, {500, 110}}, palette::Shadow,
                   call(&GameManager::GoBackHome));
    gm->completePanel = Ref<GameObject>(complete);

    auto* congrats = ui::Panel(c, "CongratsPanel", Color(0, 0, 0, 0));
    congrats->GetComponent<Image>()->raycastTarget = false;
    ui::Label(congrats->transform(), "Text", "WELL DONE!", {{0.5f, 0.6f}, {0, 0}, {1400, 200}}, 120,
              TextAnchor::MiddleCenter, palette::Sun);
    congrats->SetActive(false);
    gm->congratsPanel = Ref<GameObject>(congrats);

    auto* objective = ModalPanel(c, "ObjectivePanel", "OBJECTIVE");
    gm->objectivePanel = Ref<GameObject>(objective);
    auto* objectiveText = ui::Label(WindowOf(objective), "ObjectiveText", "", {{0.5f, 0.55f}, {0, 0}, {880, 240}}, 44);
    int level = 0;
    if (GameMode::Current() == Modes::LevelMode) level = std::max(0, PlayerPrefs::GetInt(PrefKeys::SelectedLevel));
    if (level < static_cast<int>(levels.size())) objectiveText->text = levels[level].objective;
    ui::TextButton(WindowOf(objective), "OkButton", "LET'S GO", {{0.5f, 0.18f}, {0, 0}, {500, 110}}, palette::Grass,
                   call(&GameManager::ObjectiveReadDone));

    auto* loading = ui::Panel(c, "LoadingPanel", palette::Night);
    ui::Label(loading->transform(), "Text", "LOADING...", {{0.5f, 0.5f}, {0, 0}, {1000, 200}}, 90);
    loading->SetActive(false);
    gm->loadingPanel = Ref<GameObject>(loading);

    auto* noAd = ModalPanel(c, "AdNotAvailablePanel", "NO VIDEO AVAILABLE");
    Ref<GameObject> noAdRef(noAd);
    ui::TextButton(WindowOf(noAd), "CloseButton", "OK", {{0.5f, 0.2f}, {0, 0}, {400, 110}}, palette::Sky, [noAdRef] {
        if (noAdRef) noAdRef->SetActive(false);
    });
    gm->adNotAvailable = noAdRef;

    auto* skip = ui::TextButton(c, "SkipCutsceneButton", "SKIP", {{1, 0}, {-160, 100}, {220, 90}}, palette::Shadow,
                                call(&GameManager::SkipCutscene));
    skip->gameObject()->SetActive(false);
    gm->firstCsSkip = Ref<GameObject>(skip->gameObject());
}

void FaderOverlay() {
    auto* canvas = ui::Canvas("FaderCanvas", 1000);
    auto* image = ui::Panel(canvas->transform(), "FaderImage", Color::black());
    auto* img = image->GetComponent<Image>();
    img->raycastTarget = false;
    img->SetEnabled(false);
    image->AddComponent<ScreenFader>()->faderImage = Ref<Image>(img);
}

void LevelRegistry(const std::vector<LevelSpec>& levels) {
    auto* registryObject = GameObject::Create("LevelsObjectsManager");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<LevelsObjectsManager>();
    for (size_t i = 0; i < levels.size(); ++i) {
        auto* levelObject = GameObject::Create("Level" + std::to_string(i + 1), registryObject->transform());
        auto* level = levelObject->AddComponent<LevelManager>();
        auto* start = GameObject::Create("PlayerStart", levelObject->transform());
        start->transform()->SetPosition(Vector3(0, 0, static_cast<float>(i) * 4));
        auto* carStart = GameObject::Create("CarStart", levelObject->transform());
        carStart->transform()->SetPosition(Vector3(4, 0.5f, static_cast<float>(i) * 4));
        level->invPlayerPos = Ref<Transform>(start->transform());
        level->carPlayerPos = Ref<Transform>(carStart->transform());
        level->timerForThisCutscene = levels[i].cutscene;
        level->timerForSecondCutscene = levels[i].closingCutscene;
        level->have2ndCutsceneLevel = false;
        level->haveToKillEnemies = levels[i].kills;
        level->isShootingInLvl = levels[i].kills > 0;
        level->isRifleInLevel = levels[i].rifle;
        registry->gameLevels.push_back(Ref<LevelManager>(level));
    }
    registryObject->SetActive(true);
}
}  // namespace

void BuildGameplayScene(Modes mode) {
    GameMode::SetCurrent(mode);
    auto levels = LoadLevelSpecs();
    World();
    ui::EventSystemObject();

    auto* managerObject = GameObject::Create("GameManager");
    auto* gm = managerObject->AddComponent<GameManager>();
    gm->audioListener.push_back(Ref<AudioListener>(managerObject->AddComponent<AudioListener>()));
    for (auto& l : levels) gm->levelObjectiveMini.push_back(l.objective);

    auto* spawner = GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
    WalkingSet(gm, spawner);
    auto* carList = GameObject::Create("LevelVehicles")->AddComponent<LoadSelectedCar>();
    carList->PayerCars.push_back(VehicleSet("Car", gm->carPlayerContorller, gm->carPlayerCamera, PrimitiveType::Box,
                                            palette::Alert, Vector3(2, 1.2f, 4.2f), Vector3(4, 0.6f, 0)));
    carList->PayerCars.push_back(VehicleSet("Bike", gm->bikePlayerContorller, gm->bikePlayerCamera,
                                            PrimitiveType::Box, palette::Sun, Vector3(0.5f, 1, 2), Vector3(-4, 0.5f, 0)));
    carList->PayerCars.push_back(VehicleSet("Tank", gm->tankPlayerContorller, gm->tankPlayerCamera,
                                            PrimitiveType::Box, palette::Grass, Vector3(3.4f, 2, 6), Vector3(0, 1, 12)));
    carList->transform()->SetParent(gm->carPlayerContorller->transform(), false);

    auto* timer = GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    for (auto& l : levels) timer->times.push_back(l.timer);

    Hud(gm, levels);
    FaderOverlay();
    if (mode == Modes::LevelMode) LevelRegistry(levels);
    else gm->ActivePlayerControlsOnStart();
}
