/*
 * Builds the level mode's object tree from the level data and the city. Each level first settles
 * its start, car and finish points, then gets markers for them, then either range targets or a
 * finish trigger, and last the fly-overs, objectives and pedestrian that depend on those points.
 * The point the cameras watch comes out of the targets-or-trigger choice, so that choice has to
 * precede the fly-overs. The whole tree hangs from one registry object that stays switched off
 * until its list of levels is filled.
 */
#include "content/LevelRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/City.h"
#include "content/Enemies.h"
#include "content/LevelData.h"
#include "content/LevelFlyOvers.h"
#include "content/LevelVehicles.h"
#include "content/ObjectiveList.h"
#include "content/Palette.h"
#include "content/Pedestrians.h"
#include "content/RangeEntrance.h"
#include "gameplay/LevelsObjectsManager.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "world/TargetDummy.h"

namespace {
// Where a car's enter trigger sits, to the driver's side of its centre.
constexpr float kCarDoorOffset = 1.9f;

// Where a level puts the player, the chosen car and the finish.
struct LevelPlaces {
    CityPoint player, car, goal;
};

// Works out the three points in dependent steps: a level vehicle moves the car, the car can move
// the player, and the goal is measured from whichever of them sets off first. It also has side
// effects, since PlaceLevelVehicle adds objects under content and a listener to level.
LevelPlaces Places(const LevelSpec& spec, const City& city, size_t i, LevelManager& level, Transform* content) {
    CityPoint carStart = city.levelCarStarts[i];
    // Copied before the lift below, so a goal measured from the car stays at road height.
    CityPoint goalFrom = carStart;
    if (!spec.vehicle.empty()) {
        const LevelVehicleSpots spots = PlaceLevelVehicle(level, spec, carStart, content);
        carStart = spots.car;
        goalFrom = spots.vehicle;
    }
    // The car start is held 0.6 above the road; whatever is derived from it and belongs on the
    // ground has to take that off again.
    carStart.position.y += 0.6f;
    CityPoint playerStart = city.levelStarts[i];
    // The -0.6 cancels the lift, putting the player's feet at road level, 1.9 to the driver's side
    // of the car's centre and facing the same way as the car.
    if (spec.startBesideCar)
        playerStart = {carStart.position + carStart.rotation * Vector3(-kCarDoorOffset, -0.6f, 0), carStart.rotation};
    if (spec.faceAlongStreet) playerStart.rotation = playerStart.rotation * Quaternion::Euler(0, -90, 0);
    // Comes after the quarter turn above, so for a level begun on foot goalAhead runs along the
    // street the player now faces. With a level vehicle it runs from the vehicle, and with a start
    // beside the car from the car.
    if (spec.vehicle.empty() && !spec.startBesideCar) goalFrom = playerStart;
    CityPoint goal = city.levelGoals[i];
    if (spec.goalAhead > 0) {
        goal = {goalFrom.position + goalFrom.rotation * Vector3(0, 0, spec.goalAhead), goalFrom.rotation};
        // Tests x and z separately against a square centred on the origin: with a half extent of
        // 200, a goal at x 150, z -210 is refused and the city's own goal is used. A goalAhead of
        // zero or less skips all this and keeps the city's goal.
        if (std::fabs(goal.position.x) > city.halfExtent || std::fabs(goal.position.z) > city.halfExtent) {
            Debug::LogWarning("Level " + std::to_string(i + 1) + ": goalAhead " + std::to_string(spec.goalAhead) +
                              " m leaves the city; using the level's own goal");
            goal = city.levelGoals[i];
        }
    }
    return {playerStart, carStart, goal};
}

// A glowing column the player drives or walks into to finish the level.
GameObject* CompletionPoint(const CityPoint& at, Transform* parent) {
    // The box is 6 high with its centre raised by 3, so the trigger reaches from the given point
    // up to 6 above it. The object is returned switched off, and the beacon, being its child,
    // shows and hides with it.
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

// A kill-count level ends by its armed targets on the range, not by a trigger; returns the
// point between them the fly-overs look at.
Vector3 RangeTargets(const City& city, int kills, Transform* content) {
    BuildRangeEntrance(city, content);
    BuildRangeEnemies(city, content);
    auto* targets = GameObject::Create("Targets", content);
    // The city's list of spots caps the count, so the loop cannot index past its end.
    const int count = std::min(kills, static_cast<int>(city.targetSpots.size()));
    Vector3 focus = Vector3::zero();
    for (int k = 0; k < count; ++k) {
        TargetDummy::Create("Target" + std::to_string(k + 1), city.targetSpots[k].position, city.targetSpots[k].rotation,
                            targets->transform(), true);
        // Sums each position's share to get the mean: with four targets each adds a quarter of its
        // position. With no spots the loop does not run, nothing is divided by zero, and the focus
        // stays at the origin.
        focus += city.targetSpots[k].position / static_cast<float>(count);
    }
    return focus;
}

// The last level's rifle, lying a few steps ahead of the start until the level opens.
GameObject* RiflePickup(Vector3 at, Transform* parent) {
    // Raised 0.8 so that the rifle floats above the ground. The trigger sits on the parent and the
    // thin turned box is a child, so scaling the model does not shrink the area that picks it up.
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

// Builds one level under its own object. The object and its LevelManager are made before the
// places are worked out, because placing a level vehicle needs both of them.
LevelManager* Level(const LevelSpec& spec, const City& city, size_t i, Transform* registry,
                    ObjectiveUIManager* objectiveList) {
    auto* levelObject = GameObject::Create("Level" + std::to_string(i + 1), registry);
    Transform* content = levelObject->transform();
    auto* level = levelObject->AddComponent<LevelManager>();
    const LevelPlaces at = Places(spec, city, i, *level, content);
    level->invPlayerPos = Ref<Transform>(City::PlaceMarker(at.player, "PlayerStart", content));
    level->carPlayerPos = Ref<Transform>(City::PlaceMarker(at.car, "CarStart", content));
    level->timerForThisCutscene = spec.cutscene;
    level->timerForSecondCutscene = spec.closingCutscene;
    level->have2ndCutsceneLevel = spec.closingCutscene > 0;
    level->haveToKillEnemies = spec.kills;
    level->isShootingInLvl = spec.kills > 0;
    level->isRifleInLevel = spec.rifle;

    Vector3 focus = at.goal.position;
    // A kill level gets no finish trigger, and its cameras watch the middle of the targets in
    // place of the goal.
    if (spec.kills > 0) focus = RangeTargets(city, spec.kills, content);
    else level->levelCompleteTriggerPoint = Ref<GameObject>(CompletionPoint(at.goal, content));
    // Eight ahead of the player along the start's facing, whichever way the steps in Places have
    // turned it.
    if (spec.rifle)
        level->rifleObject =
            Ref<GameObject>(RiflePickup(at.player.position + at.player.rotation * Vector3(0, 0, 8), content));
    level->cutsceneParent = Ref<GameObject>(OpeningFlyOver(city, at.player, focus, spec.cutscene, content));
    if (level->have2ndCutsceneLevel)
        level->secondCutsceneParent = Ref<GameObject>(ClosingFlyOver(city, focus, spec.closingCutscene, content));
    BuildLevelController(spec.objectives, content, objectiveList);
    if (spec.pedestrianCrossing > 0)
        BuildCrossingPedestrian(at.car.position, at.car.rotation, spec.pedestrianCrossing, content);
    return level;
}
}  // namespace

void BuildLevelRegistry(const std::vector<LevelSpec>& levels, const City& city, ObjectiveUIManager* objectiveList) {
    auto* registryObject = GameObject::Create("LevelsObjectsManager");
    registryObject->SetActive(false);
    auto* registry = registryObject->AddComponent<LevelsObjectsManager>();
    // Stops at City::kLevels as well as at the end of the data, because the city's per-level
    // starts and goals are indexed with the same i; further entries are not built.
    for (size_t i = 0; i < levels.size() && i < static_cast<size_t>(City::kLevels); ++i)
        registry->gameLevels.push_back(
            Ref<LevelManager>(Level(levels[i], city, i, registryObject->transform(), objectiveList)));
    // Switched on last, so that nothing under the registry becomes active while gameLevels is
    // still being filled.
    registryObject->SetActive(true);
}
