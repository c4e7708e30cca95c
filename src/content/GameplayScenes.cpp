#include "content/GameplayScenes.h"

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
#include "content/hud/Hud.h"
#include "content/hud/HudClock.h"
#include "content/LevelData.h"
#include "content/LevelEndCamera.h"
#include "content/LaneRide.h"
#include "content/LevelRegistry.h"
#include "content/LevelVehicles.h"
#include "content/hud/Minimap.h"
#include "content/NavMeshBaker.h"
#include "content/ObjectiveList.h"
#include "content/PadLayouts.h"
#include "content/ParkedVehicles.h"
#include "content/Pedestrians.h"
#include "content/Palette.h"
#include "content/StreetProps.h"
#include "content/Traffic.h"
#include "content/UiKit.h"
#include "content/WeaponWheel.h"
#include "content/WeatherInPlay.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameMode.h"
#include "gameplay/HumanSpawner.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/LoadSelected.h"
#include "gameplay/TimerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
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

// Where the player gets on (a trigger beside the bike) and off, and the ride control the
// manager switches. The bike's controller object is a child, so switching it off over a
// cutscene or the end panels takes the controls away without taking the bike out of the picture.
GameObject* Mounting(GameObject* root, Torvane::TorvaneBikeController* bike, GameObject* chase, int listIndex) {
    auto* enter = GameObject::Create("EnterPoint", root->transform());
    enter->transform()->SetLocalPosition(Vector3(1.2f, 1, 0));
    auto* box = enter->AddComponent<BoxCollider>();
    box->size = Vector3(2.5f, 2, 3);
    box->isTrigger = true;
    auto* exit = GameObject::Create("ExitPoint", root->transform());
    exit->transform()->SetLocalPosition(Vector3(1.4f, 0, 0));
    auto* rideObject = GameObject::Create("RideControl", root->transform());
    auto* ride = rideObject->AddComponent<BikeRideControl>();
    ride->bike = Ref<Torvane::TorvaneBikeController>(bike);
    auto* enterExit = root->AddComponent<BikeEnterExit>();
    enterExit->enterPoint = Ref<GameObject>(enter);
    enterExit->exitPoint = Ref<Transform>(exit->transform());
    enterExit->bikeController = Ref<Behaviour>(ride);
    enterExit->cameraController = Ref<GameObject>(chase);
    enterExit->myCarIndex = listIndex;
    AddBikeRiders(*enterExit, *bike);
    return rideObject;
}

// Landings and take-offs with the speed, so a rider (and a test) can follow the ride.
void LogBikeFlights(Torvane::TorvaneBikeController* bike) {
    Ref<Torvane::TorvaneBikeController> b(bike);
    bike->bikeEvents.OnTakeOff.AddListener([b] {
        if (b) Debug::Log("Bike took off at " + FormatVehicleSpeed(b->CurrentBikeSpeed() * 3.6f) + " km/h");
    });
    bike->bikeEvents.OnGrounded.AddListener([b] {
        if (b) Debug::Log("Bike grounded at " + FormatVehicleSpeed(b->CurrentBikeSpeed() * 3.6f) + " km/h");
    });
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
    auto* chase = Torvane::BikeChaseCamera::Build(bike)->gameObject();
    chase->SetActive(false);
    auto* canvas = ControlsCanvas("BikeUICanvas");
    Torvane::BikeControls::Build(canvas->transform(), bike);
    AddBikeRescue(*bike, canvas->transform());
    if (GameMode::Current() == Modes::OpenWorld) AddBikeChallenges(*bike, canvas->transform());
    GameObject* ride = Mounting(root, bike, chase, listIndex);
    // A street kicker down the road from the bike, for a first jump.
    Kicker({at.position + at.rotation * Vector3(0, 0, 16), at.rotation}, parent);
    LogBikeFlights(bike);
    gm->bikePlayerContorller = Ref<GameObject>(ride);
    gm->bikePlayerCamera = Ref<GameObject>(chase);
    gm->bikeUICanvas = Ref<GameObject>(canvas);
    AddCameraMounts(root, 1.3f, 0.3f, 0.5f, 0.4f);
    BuildBikeFollowCamera(root, chase, canvas);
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

// The gameplay manager, listening for the scene.
GameManager* Manager(Modes mode, const LevelData& data) {
    auto* managerObject = GameObject::Create("GameManager");
    auto* gm = managerObject->AddComponent<GameManager>();
    gm->audioListener.push_back(Ref<AudioListener>(managerObject->AddComponent<AudioListener>()));
    // The HUD line is read by "SelectedLevel" in both modes; the open world has one line for all.
    for (auto& l : data.levels)
        gm->levelObjectiveMini.push_back(mode == Modes::OpenWorld ? data.openWorldObjective : l.objective);
    return gm;
}

// The street props with the device guards over them, the people on the pavements and the traffic.
void CityLife(const City& city) {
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

    GameManager* gm = Manager(mode, data);

    auto* spawner = GameObject::Create("HumanSpawner")->AddComponent<HumanSpawner>();
    WalkingSet(gm, spawner, city);
    Vehicles(gm, city);
    if (mode == Modes::OpenWorld) BuildLaneRides(city, *gm);
    AddWorldSafetyNet(city, *gm);
    AddPadLayouts(*gm);

    auto* timer = GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    for (auto& l : levels) timer->times.push_back(l.timer);

    BuildHud(*gm, levels);
    BuildHudClock(gm, timer);
    BuildCharacterStands(city, gm);
    BindGameManager(city, gm);
    BuildMinimap();
    BuildLevelEndCamera(gm);
    AddDayNight(city, gm->pausePanel.Get());
    FaderOverlay();
    CityLife(city);
    BuildNoInternetGuard();
    if (mode == Modes::OpenWorld) {
        BuildOpenWorldHint();
        BuildOpenWorldEnemies(city);
        BuildBallArena(city);
    }
    if (mode == Modes::LevelMode) BuildLevelRegistry(levels, city, BuildObjectiveListHud());
    else gm->ActivePlayerControlsOnStart();
}
