#include "content/GameplayScenes.h"

#include <cmath>

#include "boot/ScreenFader.h"
#include "content/AdsObjects.h"
#include "content/AimPose.h"
#include "content/AutoAdverts.h"
#include "content/AudioServices.h"
#include "content/BallArena.h"
#include "content/BikeChallenges.h"
#include "content/BikeKit.h"
#include "content/CharacterGuns.h"
#include "content/CharacterStands.h"
#include "content/Characters.h"
#include "content/City.h"
#include "content/SafetyNet.h"
#include "content/VehicleTemplates.h"
#include "bike/BikeBuilder.h"
#include "bike/BikeControls.h"
#include "bike/BikeRideControl.h"
#include "cameras/BikeChaseCamera.h"
#include "cameras/CameraController.h"
#include "control/BikeEnterExit.h"
#include "platform/vehicles/CarCamera.h"
#include "content/CityGeometry.h"
#include "content/DeviceGuards.h"
#include "content/Enemies.h"
#include "content/FollowCameras.h"
#include "content/GameManagerBindings.h"
#include "content/Gate.h"
#include "content/HudClock.h"
#include "content/LevelData.h"
#include "content/LevelEndCamera.h"
#include "content/LevelFlyOvers.h"
#include "content/LaneRide.h"
#include "content/LevelVehicles.h"
#include "content/Minimap.h"
#include "content/NavMeshBaker.h"
#include "content/ObjectiveList.h"
#include "content/PadLayouts.h"
#include "content/ParkedVehicles.h"
#include "content/Pedestrians.h"
#include "content/Palette.h"
#include "content/RangeEntrance.h"
#include "content/StreetProps.h"
#include "content/Traffic.h"
#include "content/UiKit.h"
#include "content/WeaponWheel.h"
#include "content/WeatherInPlay.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameMode.h"
#include "gameplay/HudControlsGate.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/LoadSelected.h"
#include "gameplay/ScoreCounter.h"
#include "menus/Typewriter.h"
#include "gameplay/TimerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "boot/RamBasedConfigurator.h"
#include "world/AIHumanSpawner.h"
#include "world/EventTriggererr.h"
#include "world/TargetDummy.h"

namespace {
// The sun, the sky and the city around it.
City World() {
    RenderSettings::skybox = SkyMaterial::Day();
    RenderSettings::fog = true;
    RenderSettings::fogDensity = 0.004f;
    auto* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    RenderSettings::sun = Ref<Light>(sun->AddComponent<Light>());
    CityOptions options;
    options.seed = CitySeedOfRun(Random::seed());
    options.buildNavMesh = false;
    City city = BuildCity(options);
    GameObject::Create("NavMesh")->AddComponent<NavMeshBaker>()->settings = options.navSettings;
    BuildGate(city.tankYardGate, city.tankYardGateWidth);
    return city;
}

// The walking player: the five characters, each with its own follow camera, and the touch controls.
void WalkingSet(GameManager* gm, HumanSpawner* spawner, const City& city) {
    auto* controller = GameObject::Create("InvPlayerController");
    controller->transform()->SetPositionAndRotation(city.openWorldStart.position, city.openWorldStart.rotation);
    auto* players = controller->AddComponent<LoadSelectedPlayer>();
    const auto shopGuns = MenuCatalog::Load().guns;
    for (int i = 0; i < kCharacterCount; ++i) {
        CharacterRig rig = BuildCharacter(i, controller->transform());
        ArmWithShopGuns(rig, shopGuns);
        ArmWithWeaponWheel(rig, shopGuns);
        AddAimPose(rig);
        gm->characterCameras.push_back(Ref<Camera>(rig.camera->GetComponent<Camera>()));
        gm->inUseCameras.push_back(Ref<GameObject>(rig.camera));
        players->SelectedPlayer.push_back(Ref<GameObject>(rig.model));
        gm->SelectedPlayer.push_back(Ref<GameObject>(rig.model));
        spawner->objects.push_back({Ref<GameObject>(rig.model), Ref<GameObject>(rig.camera), i});
    }
    gm->invPlayerContorller = Ref<GameObject>(controller);
    GameObject* controls = BuildWalkingControls().canvas;
    BuildWeaponWheelHud(gm, controls->transform(), shopGuns);
    // A level shows them when it opens, not over its opening cutscene.
    if (GameMode::Current() == Modes::LevelMode) controls->SetActive(false);
    gm->invUICanvas = Ref<GameObject>(controls);
}

// The car's chase camera, off until the player drives.
GameObject* ChaseCamera(const std::string& name) {
    auto* go = GameObject::Create(name);
    go->AddComponent<Camera>();
    go->AddComponent<CarCamera>();
    go->SetActive(false);
    return go;
}

// An on-screen controls canvas, shown only while its vehicle is driven.
GameObject* ControlsCanvas(const std::string& name) {
    auto* canvas = ui::Canvas(name, 5);
    canvas->SetActive(false);
    return canvas;
}

// The bike with its enter trigger, exit point, chase camera and hold buttons.
GameObject* Bike(GameManager* gm, const CityPoint& at, int listIndex, Transform* parent) {
    Torvane::BikeBuildOptions o;
    o.position = at.position + Vector3(0, 0.05f, 0);
    o.rotation = at.rotation;
    o.parent = parent;
    AddBikeEffects(o);
    GameObject* root = Torvane::BikeBuilder::Build(o);
    auto* bike = root->GetComponent<Torvane::TorvaneBikeController>();
    auto* chase = Torvane::BikeChaseCamera::Build(bike);
    chase->gameObject()->SetActive(false);
    auto* canvas = ControlsCanvas("BikeUICanvas");
    Torvane::BikeControls::Build(canvas->transform(), bike);
    AddBikeRescue(*bike, canvas->transform());
    if (GameMode::Current() == Modes::OpenWorld) AddBikeChallenges(*bike, canvas->transform());

    auto* enter = GameObject::Create("EnterPoint", root->transform());
    enter->transform()->SetLocalPosition(Vector3(1.2f, 1, 0));
    auto* box = enter->AddComponent<BoxCollider>();
    box->size = Vector3(2.5f, 2, 3);
    box->isTrigger = true;
    auto* exit = GameObject::Create("ExitPoint", root->transform());
    exit->transform()->SetLocalPosition(Vector3(1.4f, 0, 0));
    // The bike's controller object is a child, so switching it off over a cutscene or the end
    // panels takes the controls away without taking the bike out of the picture.
    auto* rideObject = GameObject::Create("RideControl", root->transform());
    auto* ride = rideObject->AddComponent<BikeRideControl>();
    ride->bike = Ref<Torvane::TorvaneBikeController>(bike);
    auto* enterExit = root->AddComponent<BikeEnterExit>();
    enterExit->enterPoint = Ref<GameObject>(enter);
    enterExit->exitPoint = Ref<Transform>(exit->transform());
    enterExit->bikeController = Ref<Behaviour>(ride);
    enterExit->cameraController = Ref<GameObject>(chase->gameObject());
    enterExit->myCarIndex = listIndex;
    AddBikeRiders(*enterExit, *bike);

    // A street kicker down the road from the bike, for a first jump.
    Kicker({at.position + at.rotation * Vector3(0, 0, 16), at.rotation}, parent);

    // Landings and take-offs with the speed, so a rider (and a test) can follow the ride.
    Ref<Torvane::TorvaneBikeController> b(bike);
    bike->bikeEvents.OnTakeOff.AddListener([b] {
        if (b) Debug::Log("Bike took off at " + FormatVehicleSpeed(b->CurrentBikeSpeed() * 3.6f) + " km/h");
    });
    bike->bikeEvents.OnGrounded.AddListener([b] {
        if (b) Debug::Log("Bike grounded at " + FormatVehicleSpeed(b->CurrentBikeSpeed() * 3.6f) + " km/h");
    });

    gm->bikePlayerContorller = Ref<GameObject>(rideObject);
    gm->bikePlayerCamera = Ref<GameObject>(chase->gameObject());
    gm->bikeUICanvas = Ref<GameObject>(canvas);
    AddCameraMounts(root, 1.3f, 0.3f, 0.5f, 0.4f);
    BuildBikeFollowCamera(root, chase->gameObject(), canvas);
    return root;
}

// The level's vehicle list: the five cars (by their menu index), the bike and the tank,
// parked along the streets; a level moves the chosen one to its start.
void Vehicles(GameManager* gm, const City& city) {
    auto* controller = GameObject::Create("CarPlayerController");
    auto* list = controller->AddComponent<LoadSelectedCar>();
    // The vehicles stand apart from the controller object: the manager switches that off over
    // the closing cutscene and the end panels, and the vehicles must stay in the picture.
    Transform* carsRoot = GameObject::Create("PlayerCars")->transform();
    const CityPoint& start = city.openWorldStart;
    Vector3 right = start.rotation * Vector3::right();
    std::vector<GameObject*> cars;
    for (int i = 0; i < kDrivableCarCount; ++i) {
        cars.push_back(BuildDrivableCar(i, i, carsRoot));
        list->PayerCars.push_back(Ref<GameObject>(cars.back()));
    }
    ParkCars(cars, city);
    // The bike waits beside the open-world start, its enter trigger right where the player stands.
    CityPoint bikeSpot{start.position - right * 1.2f, start.rotation};
    list->PayerCars.push_back(Ref<GameObject>(Bike(gm, bikeSpot, kDrivableCarCount, nullptr)));
    // The tank waits on the pavement a few steps to the start's right, facing a practice target
    // down the street.
    GameObject* tank = BuildDrivableTank(kDrivableCarCount + 1);
    ParkTank(tank, city);
    list->PayerCars.push_back(Ref<GameObject>(tank));
    TargetDummy::Create("PracticeTarget", city.tankTarget.position, city.tankTarget.rotation);

    gm->carPlayerContorller = Ref<GameObject>(controller);
    gm->carPlayerCamera = Ref<GameObject>(ChaseCamera("CarCamera"));
    gm->tankPlayerContorller = Ref<GameObject>(tank);
    auto* carCanvas = ControlsCanvas("CarUICanvas");
    BuildCarControls(carCanvas->transform(), gm);
    gm->carUICanvas = Ref<GameObject>(carCanvas);
    auto* tankCanvas = ControlsCanvas("TankUICanvas");
    BuildTankControls(tankCanvas->transform(), gm, tank);
    gm->tankUICanvas = Ref<GameObject>(tankCanvas);
    AddCameraMounts(tank, 1.9f, 1.2f, 2.4f, 1.0f);
    gm->tankPlayerCamera = Ref<GameObject>(BuildTankFollowCamera(tank, tankCanvas));
    BuildSceneFollowViews(nullptr);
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
    auto* pauseButton = ui::TextButton(c, "PauseButton", "II", {{1, 1}, {-90, -90}, {120, 120}}, palette::Shadow,
                                       call(&GameManager::GamePause));
    canvas->AddComponent<HudControlsGate>()->alsoHide.push_back(Ref<GameObject>(pauseButton->gameObject()));
    gm->carEnterBtn = Ref<GameObject>(ui::TextButton(c, "CarEnterButton", "ENTER", {{1, 1}, {-190, -220}, {260, 110}},
                                                     palette::Sky, call(&GameManager::CarEnterFuncCall))
                                          ->gameObject());
    gm->carExitBtn = Ref<GameObject>(ui::TextButton(c, "CarExitButton", "EXIT", {{1, 1}, {-190, -220}, {260, 110}},
                                                    palette::Alert, call(&GameManager::CarExitFuncCall))
                                         ->gameObject());
    gm->bikeEnterBtn = Ref<GameObject>(ui::TextButton(c, "BikeEnterButton", "RIDE", {{1, 1}, {-190, -220}, {260, 110}},
                                                      palette::Sun, call(&GameManager::CarEnterFuncCall))
                                           ->gameObject());
    gm->bikeExitBtn = Ref<GameObject>(ui::TextButton(c, "BikeExitButton", "GET OFF", {{1, 1}, {-190, -220}, {260, 110}},
                                                     palette::Alert, call(&GameManager::CarExitFuncCall))
                                          ->gameObject());
    gm->tankEnterBtn = Ref<GameObject>(ui::TextButton(c, "TankEnterButton", "TANK", {{1, 1}, {-190, -220}, {260, 110}},
                                                      palette::Grass, call(&GameManager::CarEnterFuncCall))
                                           ->gameObject());
    gm->tankExitBtn = Ref<GameObject>(ui::TextButton(c, "TankExitButton", "EXIT", {{1, 1}, {-190, -220}, {260, 110}},
                                                     palette::Alert, call(&GameManager::CarExitFuncCall))
                                          ->gameObject());
    for (auto* b : {&gm->carEnterBtn, &gm->carExitBtn, &gm->bikeEnterBtn, &gm->bikeExitBtn, &gm->tankEnterBtn,
                    &gm->tankExitBtn})
        (*b)->SetActive(false);

    auto* pause = ModalPanel(c, "PausePanel", "PAUSED");
    ui::TextButton(WindowOf(pause), "ResumeButton", "RESUME", {{0.5f, 0.55f}, {0, 0}, {500, 110}}, palette::Grass,
                   call(&GameManager::GameResume));
    ui::TextButton(WindowOf(pause), "RestartButton", "RESTART", {{0.5f, 0.35f}, {0, 0}, {500, 110}}, palette::Sky,
                   call(&GameManager::LevelRestart));
    ui::TextButton(WindowOf(pause), "HomeButton", "HOME", {{0.5f, 0.15f}, {0, 0}, {500, 110}}, palette::Shadow,
                   call(&GameManager::GoBackHome));
    gm->pausePanel = Ref<GameObject>(pause);
    AddPauseVolumes(gm, WindowOf(pause));

    auto* fail = ModalPanel(c, "FailPanel", "LEVEL FAILED");
    ui::TextButton(WindowOf(fail), "RestartButton", "RETRY", {{0.5f, 0.45f}, {0, 0}, {500, 110}}, palette::Sky,
                   call(&GameManager::LevelRestart));
    ui::TextButton(WindowOf(fail), "HomeButton", "HOME", {{0.5f, 0.22f}, {0, 0}, {500, 110}}, palette::Shadow,
                   call(&GameManager::GoBackHome));
    gm->failPanel = Ref<GameObject>(fail);

    auto* complete = ModalPanel(c, "CompletePanel", "LEVEL COMPLETE");
    ui::Label(WindowOf(complete), "RewardLabel", "COINS +", {{0.5f, 0.62f}, {-210, 0}, {400, 100}}, 56,
              TextAnchor::MiddleRight);
    gm->levelRewardCounter = Ref<ScoreCounter>(ui::Counter(
        ui::Label(WindowOf(complete), "Reward", "0", {{0.5f, 0.62f}, {150, 0}, {300, 100}}, 56, TextAnchor::MiddleLeft,
                  palette::Sun)));
    int level = 0;
    if (GameMode::Current() == Modes::LevelMode) level = std::max(0, PlayerPrefs::GetInt(PrefKeys::SelectedLevel));
    // The last level has no next one: its complete panel leads home.
    if (level + 1 < static_cast<int>(levels.size()))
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
    if (level < static_cast<int>(levels.size())) objectiveText->text = levels[level].objective;
    objectiveText->gameObject()->AddComponent<Typewriter>();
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
                                call(&GameManager::SkipFirstCutscene));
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
    // Every play starts from black.
    auto* intro = image->AddComponent<Fader>();
    intro->durationTime = 0.8f;
    Ref<Fader> fader(intro);
    image->AddComponent<EventTriggererr>()->onEnableEvent.AddListener([fader] {
        if (fader) fader->FadeOut();
    });
}

// Where a car's enter trigger sits, to the driver's side of its centre.
constexpr float kCarDoorOffset = 1.9f;

// A glowing column the player drives or walks into to finish the level.
GameObject* CompletionPoint(const CityPoint& at, Transform* parent) {
    auto* goal = GameObject::Create("LevelCompleteTrigger", parent);
    goal->transform()->SetPositionAndRotation(at.position, at.rotation);
    auto* box = goal->AddComponent<BoxCollider>();
    box->size = Vector3(8, 6, 8);
    box->center = Vector3(0, 3, 0);
    box->isTrigger = true;
    goal->AddComponent<LevelCompleteTrigger>();
    auto beacon = Material::Create(Color(0.2f, 1, 0.4f, 0.35f));
    beacon->transparent = true;
    beacon->emission = Color(0.1f, 0.6f, 0.2f);
    auto* column = CreatePrimitive(PrimitiveType::Cylinder, "Beacon", beacon, goal->transform());
    column->transform()->SetLocalScale(Vector3(6, 3, 6));
    column->transform()->SetLocalPosition(Vector3(0, 3, 0));
    goal->SetActive(false);
    return goal;
}

// The last level's rifle, lying a few steps ahead of the start until the level opens.
GameObject* RiflePickup(Vector3 at, Transform* parent) {
    auto* go = GameObject::Create("RiflePickup", parent);
    go->transform()->SetPosition(at + Vector3(0, 0.8f, 0));
    auto* trigger = go->AddComponent<BoxCollider>();
    trigger->size = Vector3(1.6f, 2, 1.6f);
    trigger->isTrigger = true;
    auto* rifle = go->AddComponent<WeaponCollectable>();
    rifle->weaponName = "Rifle";
    rifle->damage = 40;
    rifle->fireRate = 8;
    rifle->range = 180;
    auto* look = CreatePrimitive(PrimitiveType::Box, "Model", Material::Create(palette::Sun), go->transform());
    look->transform()->SetLocalScale(Vector3(0.12f, 0.16f, 1.1f));
    look->transform()->SetLocalRotation(Quaternion::Euler(0, 35, 0));
    go->SetActive(false);
    return go;
}

void LevelRegistry(const std::vector<LevelSpec>& levels, const City& city, ObjectiveUIManager* objectiveList) {
    auto* registryObject = GameObject::Create("LevelsObjectsManager");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<LevelsObjectsManager>();
    for (size_t i = 0; i < levels.size() && i < static_cast<size_t>(City::kLevels); ++i) {
        const LevelSpec& spec = levels[i];
        auto* levelObject = GameObject::Create("Level" + std::to_string(i + 1), registryObject->transform());
        Transform* content = levelObject->transform();
        auto* level = levelObject->AddComponent<LevelManager>();
        CityPoint carStart = city.levelCarStarts[i];
        CityPoint goalFrom = carStart;
        if (!spec.vehicle.empty()) {
            const LevelVehicleSpots spots = PlaceLevelVehicle(*level, spec, carStart, content);
            carStart = spots.car;
            goalFrom = spots.vehicle;
        }
        carStart.position.y += 0.6f;
        CityPoint playerStart = city.levelStarts[i];
        if (spec.startBesideCar)
            playerStart = {carStart.position + carStart.rotation * Vector3(-kCarDoorOffset, -0.6f, 0), carStart.rotation};
        if (spec.faceAlongStreet) playerStart.rotation = playerStart.rotation * Quaternion::Euler(0, -90, 0);
        if (spec.vehicle.empty() && !spec.startBesideCar) goalFrom = playerStart;
        CityPoint goal = city.levelGoals[i];
        if (spec.goalAhead > 0) {
            goal = {goalFrom.position + goalFrom.rotation * Vector3(0, 0, spec.goalAhead), goalFrom.rotation};
            if (std::fabs(goal.position.x) > city.halfExtent || std::fabs(goal.position.z) > city.halfExtent) {
                Debug::LogWarning("Level " + std::to_string(i + 1) + ": goalAhead " + std::to_string(spec.goalAhead) +
                                  " m leaves the city; using the level's own goal");
                goal = city.levelGoals[i];
            }
        }
        level->invPlayerPos = Ref<Transform>(City::PlaceMarker(playerStart, "PlayerStart", content));
        level->carPlayerPos = Ref<Transform>(City::PlaceMarker(carStart, "CarStart", content));
        level->timerForThisCutscene = spec.cutscene;
        level->timerForSecondCutscene = spec.closingCutscene;
        level->have2ndCutsceneLevel = spec.closingCutscene > 0;
        level->haveToKillEnemies = spec.kills;
        level->isShootingInLvl = spec.kills > 0;
        level->isRifleInLevel = spec.rifle;

        Vector3 focus = goal.position;
        if (spec.kills > 0) {
            BuildRangeEntrance(city, content);
            BuildRangeEnemies(city, content);
            // A kill-count level ends by its armed targets, not by a trigger.
            auto* targets = GameObject::Create("Targets", content);
            const int count = std::min(spec.kills, static_cast<int>(city.targetSpots.size()));
            focus = Vector3::zero();
            for (int k = 0; k < count; ++k) {
                TargetDummy::Create("Target" + std::to_string(k + 1), city.targetSpots[k].position,
                                    city.targetSpots[k].rotation, targets->transform(), true);
                focus += city.targetSpots[k].position / static_cast<float>(count);
            }
        } else {
            level->levelCompleteTriggerPoint = Ref<GameObject>(CompletionPoint(goal, content));
        }
        if (spec.rifle)
            level->rifleObject = Ref<GameObject>(
                RiflePickup(playerStart.position + playerStart.rotation * Vector3(0, 0, 8), content));
        level->cutsceneParent = Ref<GameObject>(OpeningFlyOver(city, playerStart, focus, spec.cutscene, content));
        if (level->have2ndCutsceneLevel)
            level->secondCutsceneParent = Ref<GameObject>(ClosingFlyOver(city, focus, spec.closingCutscene, content));
        BuildLevelController(spec.objectives, content, objectiveList);
        if (spec.pedestrianCrossing > 0)
            BuildCrossingPedestrian(carStart.position, carStart.rotation, spec.pedestrianCrossing, content);
        registry->gameLevels.push_back(Ref<LevelManager>(level));
    }
    registryObject->SetActive(true);
}
}  // namespace

void BuildGameplayScene(Modes mode) {
    AddSceneBanners(true);
    BuildAutoAdverts();
    GameMode::SetCurrent(mode);
    LevelData data;
    std::string error;
    if (!LoadLevelData(data, error)) Debug::LogError(error);
    const std::vector<LevelSpec>& levels = data.levels;
    // Before anything reads it: the level number, the objective, the countdown and the level.
    if (mode == Modes::LevelMode)
        LevelsObjectsManager::CheckSelectedLevel(std::min(static_cast<int>(levels.size()), City::kLevels));
    City city = World();
    ui::EventSystemObject();

    auto* managerObject = GameObject::Create("GameManager");
    auto* gm = managerObject->AddComponent<GameManager>();
    gm->audioListener.push_back(Ref<AudioListener>(managerObject->AddComponent<AudioListener>()));
    // The HUD line is read by "SelectedLevel" in both modes; the open world has one line for all.
    for (auto& l : levels)
        gm->levelObjectiveMini.push_back(mode == Modes::OpenWorld ? data.openWorldObjective : l.objective);

    auto* spawner = GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
    WalkingSet(gm, spawner, city);
    Vehicles(gm, city);
    if (mode == Modes::OpenWorld) BuildLaneRides(city, *gm);
    AddWorldSafetyNet(city, *gm);
    AddPadLayouts(*gm);

    auto* timer = GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    for (auto& l : levels) timer->times.push_back(l.timer);

    Hud(gm, levels);
    BuildHudClock(gm, timer);
    BuildCharacterStands(city, gm);
    BindGameManager(city, gm);
    BuildMinimap();
    BuildLevelEndCamera(gm);
    AddDayNight(city, gm->pausePanel.Get());
    FaderOverlay();
    const StreetProps props = BuildStreetProps(city);
    RamBasedConfigurator* tiers = BuildGameplayGuards(props.decor, RenderSettings::sun.Get());
    const CrowdSettings crowd = LoadCrowdSettings();
    Ref<AIHumanSpawner> people(BuildPedestrians(crowd));
    // Weaker phones walk fewer people about.
    tiers->lowRamEvent.AddListener([people, n = crowd.lowMemoryCrowd] {
        if (people) people->SetNumberOfHumanNeedBasedOnDevice(n);
    });
    tiers->midRamEvent.AddListener([people, n = crowd.midMemoryCrowd] {
        if (people) people->SetNumberOfHumanNeedBasedOnDevice(n);
    });
    BuildCityTraffic(city);
    BuildNoInternetGuard();
    if (mode == Modes::OpenWorld) {
        BuildOpenWorldHint();
        BuildOpenWorldEnemies(city);
        BuildBallArena(city);
    }
    if (mode == Modes::LevelMode) LevelRegistry(levels, city, BuildObjectiveListHud());
    else gm->ActivePlayerControlsOnStart();
}
