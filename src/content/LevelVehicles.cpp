/*
 * Lines up a level's own vehicle, the player's car and the ramps from a single lane point. The
 * spots are worked out at once and returned for the caller to place its markers, while the vehicle
 * itself is spawned by a listener when the opening cutscene completes. A marker under the level's
 * content carries the resting pose from one moment to the other.
 */
#include "content/LevelVehicles.h"

#include "content/CityGeometry.h"
#include "content/LevelData.h"
#include "content/Palette.h"
#include "content/VehicleTemplates.h"
#include "gameplay/LevelsObjectsManager.h"
#include "gameplay/LoadSelected.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr float kVehicleBehindLane = 10;  // from the car start back towards the player
constexpr float kCarBehindVehicle = 10;
// Where each vehicle's root rests above the road: the tank on its tracks, the bike on its stand.
constexpr float kTankRestHeight = 0;
constexpr float kBikeRestHeight = 0.05f;
}  // namespace

GameObject* Kicker(const CityPoint& at, Transform* parent) {
    const Vector3 size(3, 0.7f, 4);
    auto mesh = MeshFactory::Wedge(size);
    auto* kicker = GameObject::Create("StreetKicker", parent);
    // The foot is given at ground level, so the wedge is raised by half its height, 0.35, to stand
    // on it.
    kicker->transform()->SetPositionAndRotation(at.position + Vector3(0, size.y * 0.5f, 0), at.rotation);
    kicker->AddComponent<MeshCollider>()->mesh = CollisionMeshOf(*mesh);
    auto* look = kicker->AddComponent<MeshRenderer>();
    look->mesh = mesh;
    look->material = Material::Create(palette::Sun, ProceduralTexture::Stripes);
    return kicker;
}

LevelVehicleSpots PlaceLevelVehicle(LevelManager& level, const LevelSpec& spec, const CityPoint& lane,
                                    Transform* content) {
    // Whatever is not "tank" is treated as the bike, both for the resting height and for the spawn
    // index.
    const bool tank = spec.vehicle == "tank";
    const Quaternion facing = lane.rotation * Quaternion::Euler(0, spec.vehicleTurn, 0);
    const Vector3 road(lane.position.x, 0, lane.position.z);
    LevelVehicleSpots spots;
    spots.vehicle = {road + lane.rotation * Vector3(0, 0, -kVehicleBehindLane), facing};
    // The vehicle backs off along the lane, but the car backs off along the vehicle's own facing.
    // For a lane at z 0 facing +z the vehicle stands at z -10; the car is at z -20 with no turn,
    // and at z 0 with a turn of 180.
    spots.car = {spots.vehicle.position - facing * Vector3::forward() * kCarBehindVehicle, lane.rotation};

    const Vector3 rest(0, tank ? kTankRestHeight : kBikeRestHeight, 0);
    Ref<Transform> marker(City::PlaceMarker({spots.vehicle.position + rest, facing}, "VehicleStart", content));
    // The level vehicles follow the drivable cars in the spawn order, the bike first and the tank
    // next.
    const int index = kDrivableCarCount + (tank ? 1 : 0);
    // Captures a Ref and an index by value, since the locals are gone when this runs; a destroyed
    // marker or an absent car loader makes it do nothing.
    level.onCutSceneComplete.AddListener([marker, index] {
        if (!marker || !LoadSelectedCar::Instance) return;
        if (GameObject* vehicle = LoadSelectedCar::Instance->SpawnCar(index))
            PlaceAtRest(*vehicle, marker->position(), marker->rotation());
    });

    for (float ahead : spec.ramps)
        Kicker({spots.vehicle.position + facing * Vector3(0, 0, ahead), facing}, content);
    return spots;
}
