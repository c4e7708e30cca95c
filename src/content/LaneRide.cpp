#include "content/LaneRide.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bike/VehicleVisualController.h"
#include "content/City.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "content/VehicleTemplates.h"
#include "control/CarEnterExit.h"
#include "control/TrafiicVehicleInteraction.h"
#include "control/VehicleEnterMarker.h"
#include "gameplay/GameManager.h"
#include "gameplay/LoadSelected.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/FieldTable.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"
#include "platform/ui/Image.h"
#include "world/FakeCarSpawner.h"
#include "world/PathFollowerVehicleWithDrift.h"
#include "world/PathSpot.h"
#include "world/TransformCarControllerWithPathFollower.h"
#include "world/Waypoint.h"

namespace {
constexpr float kStandSpacing = 7;  // metres between stands along the street
constexpr float kFirstStand = 12;   // the first stand's distance left of the start

// The match is exact, including case. When nothing matches, `kind` is left as it was, so the
// result must be checked.
bool ParseKind(const std::string& text, RideKind& kind) {
    static const std::pair<const char*, RideKind> kinds[] = {
        {"rush", RideKind::Rush}, {"drift", RideKind::Drift}, {"cruise", RideKind::Cruise}, {"heavy", RideKind::Heavy}};
    for (const auto& [name, k] : kinds)
        if (text == name) {
            kind = k;
            return true;
        }
    return false;
}

// The values follow the field order of LaneRideSpec: kind, look, speed, tuning, source. The empty
// tuning is a JSON null, so RideCar sets no further fields for these.
std::vector<LaneRideSpec> DefaultRides() {
    return {{RideKind::Rush, 1, 22, {}, {}},
            {RideKind::Drift, 3, 24, {}, {}},
            {RideKind::Cruise, 0, 10, {}, {}},
            {RideKind::Heavy, 4, 14, {}, {}}};
}
}  // namespace

// The built-in rides replace the file only when it is unusable as a whole. A valid but empty
// "rides" list, or one whose entries are all left out, gives no stands.
std::vector<LaneRideSpec> LoadLaneRides() {
    const auto path = GameData::File("lane_rides.json");
    const std::string file = path.string();
    nlohmann::json root;
    std::string error;
    // The order matters: "rides" is looked up with [] only once the root is known to be an object
    // that has it, since [] would throw on an array and insert a null for a missing key.
    if (!LoadJsonFile(path, root, error) || !root.is_object() || !root.contains("rides") || !root["rides"].is_array()) {
        Debug::LogError((error.empty() ? file + ": no \"rides\" list" : error) + "; the built-in lane rides stand");
        return DefaultRides();
    }
    std::vector<LaneRideSpec> rides;
    // Supplies the defaults for bad values, whatever the kind of ride: a speed of 55 becomes 20,
    // and is not clamped to 40.
    const LaneRideSpec fallback;
    for (const auto& entry : root["rides"]) {
        LaneRideSpec r;
        // A missing "kind" reads as an empty string, which matches no name, so it is left out in
        // the same way as a misspelt one.
        if (!entry.is_object() || !ParseKind(JsonGetOptional<std::string>(entry, "kind", "", file), r.kind)) {
            Debug::LogError(file + ": a ride of no known kind (rush, drift, cruise, heavy) is left out");
            continue;
        }
        r.look = JsonInRange(JsonGetOptional<int>(entry, "look", fallback.look, file), 0, kDrivableCarCount - 1,
                             fallback.look, file, "look");
        r.speed = JsonInRange(JsonGetOptional<float>(entry, "speed", fallback.speed, file), 2.0f, 40.0f, fallback.speed,
                              file, "speed");
        if (entry.contains("tuning")) {
            if (entry["tuning"].is_object())
                r.tuning = entry["tuning"];
            else
                Debug::LogError(file + ": a ride's \"tuning\" is not an object; its follower keeps its defaults");
        }
        r.source = file;
        rides.push_back(r);
    }
    return rides;
}

namespace {
GameObject* Block(const char* name, const std::shared_ptr<Material>& m, Transform* parent, Vector3 at, Vector3 scale,
                  PrimitiveType shape = PrimitiveType::Box) {
    GameObject* go = CreatePrimitive(shape, name, m, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    return go;
}

// The looks of drivable car `look` on four wheels that can spin (each a pivot about the axle).
void CarLooks(GameObject* root, int look, std::vector<Ref<Transform>>* front, std::vector<Ref<Transform>>* rear) {
    const Vector3 size = DrivableCarSize(look);
    const float wheel = DrivableCarWheelRadius(look);
    BuildCarModel(look, root->transform());
    auto tyre = Material::Create(palette::Shadow), hub = Material::Create(palette::Concrete);
    // Front wheels come before rear and left before right, so each list receives its left wheel
    // first.
    for (float z : {1.0f, -1.0f})
        for (float x : {-1.0f, 1.0f}) {
            // The pivot keeps a scale of one and carries the tyre and spoke as children, so
            // turning it spins both without distorting them.
            auto* pivot = GameObject::Create("Wheel", root->transform());
            pivot->transform()->SetLocalPosition(Vector3(x * (size.x * 0.5f - 0.1f), -0.1f, z * size.z * 0.31f));
            GameObject* tyreShape = Block("Tyre", tyre, pivot->transform(), Vector3::zero(),
                                          Vector3(wheel * 2, 0.13f, wheel * 2), PrimitiveType::Cylinder);
            // Lays the cylinder on its side, with its axis along the car's x, which is the axle.
            tyreShape->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
            // A spoke shows the spin.
            Block("Spoke", hub, pivot->transform(), Vector3(x * 0.07f, 0, 0), Vector3(0.02f, wheel * 1.6f, 0.12f));
            (z > 0 ? front : rear)->push_back(Ref<Transform>(pivot->transform()));
        }
}

// The real car the player drives, parked and switched off until a ride starts.
GameObject* RideCar(const LaneRideSpec& spec, int index, PathCreator* lane, Transform* parent) {
    auto* root = GameObject::Create("LaneRideCar" + std::to_string(index + 1), parent);
    std::vector<Ref<Transform>> front, rear;
    CarLooks(root, spec.look, &front, &rear);
    const Vector3 size = DrivableCarSize(spec.look);
    auto* exit = GameObject::Create("ExitPoint", root->transform());
    // On the car's left, one metre out from its side: a car 1.8 wide gets a point 1.9 from its
    // centre line.
    exit->transform()->SetLocalPosition(Vector3(-(size.x * 0.5f + 1.0f), 0.2f, 0));

    // `controller` ends up as whichever component drives the car, so that tuning and disabling
    // work alike for all kinds. `driven` is set only for Rush and Drift, which share the
    // PathFollowerVehicle fields and the visuals set up below.
    Behaviour* controller = nullptr;
    PathFollowerVehicle* driven = nullptr;
    switch (spec.kind) {
        case RideKind::Rush: driven = root->AddComponent<PathFollowerVehicle>(); break;
        case RideKind::Drift: driven = root->AddComponent<PathFollowerVehicleWithDrift>(); break;
        case RideKind::Cruise: {
            auto* cruise = root->AddComponent<PathFollowerWithOffset>();
            cruise->forwardSpeed = spec.speed;
            cruise->pathCreator = Ref<PathCreator>(lane);
            controller = cruise;
            break;
        }
        case RideKind::Heavy: {
            root->layer = 2;  // its spring rays look past its own body
            auto* body = root->AddComponent<Rigidbody>();
            body->mass = 1500;
            body->isKinematic = true;
            auto* shell = GameObject::Create("Body", root->transform());
            shell->layer = 2;
            shell->transform()->SetLocalPosition(Vector3(0, size.y * 0.5f, 0));
            // The box is shorter than the car and centred at half its height: for a car 1.5 tall
            // it spans 0.15 to 1.35, leaving a gap under it.
            shell->AddComponent<BoxCollider>()->size = Vector3(size.x, size.y * 0.8f, size.z);
            auto* heavy = root->AddComponent<TransformCarControllerWithPathFollower>();
            heavy->pathCreator = Ref<PathCreator>(lane);
            heavy->forwardSpeed = spec.speed;
            // The model is found by name among the children, so CarLooks has to run before this.
            heavy->carModel = Ref<Transform>(root->transform()->Find("Model"));
            // One point per corner, in the order left rear, left front, right rear, right front.
            // The 0.31 matches the wheel pivots in CarLooks, so the points sit level with the
            // axles.
            for (float x : {-1.0f, 1.0f})
                for (float z : {-1.0f, 1.0f}) heavy->wheelPoints.push_back(Vector3(x * size.x * 0.4f, -0.13f, z * size.z * 0.31f));
            controller = heavy;
            break;
        }
    }
    // Heavy is excluded because its case above has already given it a rigid body and a shell on
    // another layer.
    if (spec.kind != RideKind::Heavy) {
        // A body that follows the car, so traffic queues behind it and the walker bumps into it.
        auto* shell = GameObject::Create("Body", root->transform());
        shell->layer = CarEnterExit::playerVehicleLayer;
        shell->transform()->SetLocalPosition(Vector3(0, size.y * 0.5f - 0.1f, 0));
        auto* body = shell->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        shell->AddComponent<BoxCollider>()->size = size;
    }
    if (driven) {
        driven->maxSpeed = spec.speed;
        driven->pathCreator = Ref<PathCreator>(lane);
        controller = driven;
        auto* visuals = root->AddComponent<VehicleVisualController>();
        visuals->vehicleController = Ref<PathFollowerVehicle>(driven);
        visuals->body = Ref<Transform>(root->transform()->Find("Model"));
        visuals->frontWheels = front;
        visuals->rearWheels = rear;
        visuals->wheelRadius = DrivableCarWheelRadius(spec.look);
    }
    // Comes after the speed and lane are assigned, so a tuning entry that names one of those
    // fields overrides them.
    if (spec.tuning.is_object()) LoadFields(*controller, spec.tuning, spec.source);
    controller->SetEnabled(false);
    return root;
}

// A chequered board on a post behind the pad, in the ride's colour, facing the road.
void Sign(Transform* stand, Vector3 awayFromRoad, Color colour) {
    auto post = Material::Create(palette::Concrete), board = Material::Create(colour, ProceduralTexture::Checker);
    board->emission = colour * 0.3f;
    auto* sign = GameObject::Create("Sign", stand);
    sign->transform()->SetPositionAndRotation(stand->position() + awayFromRoad * 2.2f,
                                              Quaternion::LookRotation(-awayFromRoad));
    Block("Post", post, sign->transform(), Vector3(0, 1.2f, 0), Vector3(0.12f, 2.4f, 0.12f));
    Block("Board", board, sign->transform(), Vector3(0, 2.6f, 0), Vector3(1.8f, 0.8f, 0.1f));
}

const char* RideHint(RideKind kind) {
    switch (kind) {
        case RideKind::Rush: return "LANE RUSH: GAS, BRAKE and steer across the lane";
        case RideKind::Drift: return "DRIFT RUSH: steer hard at speed to slide";
        case RideKind::Cruise: return "LANE CRUISE: a steady ride, steer across the lane";
        case RideKind::Heavy: return "HEAVY HAULER: steady and heavy, steer across the lane";
    }
    // Reached only by a value outside the enum; the hint would then have no text.
    return "";
}

// The line over the walking view while the walker stands on a stand's pad.
GameObject* Hint(Transform* canvas, int index, RideKind kind) {
    auto* hint = ui::Node(canvas, "LaneRideHint" + std::to_string(index + 1), {{0.5f, 0.3f}, {0, 0}, {1300, 100}});
    hint->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    // The backdrop must not catch touches meant for controls beneath it.
    hint->GetComponent<Image>()->raycastTarget = false;
    ui::Label(hint->transform(), "Text", RideHint(kind), {{0.5f, 0.5f}, {0, 0}, {1260, 90}}, 44);
    // Starts hidden; the pad's VehicleEnterMarker is given the reference to it.
    hint->SetActive(false);
    return hint;
}

Color RideColour(RideKind kind) {
    switch (kind) {
        case RideKind::Rush: return palette::Sun;
        case RideKind::Drift: return palette::Alert;
        case RideKind::Cruise: return palette::Sky;
        case RideKind::Heavy: return palette::Grass;
    }
    return palette::Sun;
}

// The lane nearest `at` and where on it `at` is.
PathCreator* NearestLane(const City& city, Vector3 at, PathSpot& spot) {
    PathCreator* best = nullptr;
    float bestDistance = 1e9f;
    for (PathCreator* lane : city.lanes) {
        if (!lane) continue;
        const PathSpot s = SpotOnPath(lane->path(), at, EndOfPathInstruction::Loop);
        const float d = Vector3::Distance(lane->path().GetPointAtDistance(s.distance), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = lane;
            spot = s;
        }
    }
    return best;
}

// The lanes were drawn through these: shown while laying a route out, hidden in play.
void RouteMarkers(PathCreator* lane, Transform* parent) {
    const VertexPath& path = lane->path();
    auto mark = Material::Create(palette::Sun);
    constexpr int kMarkers = 8;
    for (int k = 0; k < kMarkers; ++k) {
        // Divides the length into eight equal steps from the start: on a lane of 400 the markers
        // stand at 0, 50 and so on up to 350, with none at the end itself.
        const float d = path.length() * static_cast<float>(k) / kMarkers;
        GameObject* marker = CreatePrimitive(PrimitiveType::Cone, "Waypoint" + std::to_string(k + 1), mark, parent);
        marker->transform()->SetPosition(path.GetPointAtDistance(d));
        marker->transform()->SetLocalScale(Vector3(0.4f, 0.8f, 0.4f));
        marker->AddComponent<Waypoint>();
    }
}

void Stand(const City& city, const LaneRideSpec& spec, int index, Transform* parent, Transform* canvas,
           LoadSelectedCar& list) {
    const CityPoint& start = city.openWorldStart;
    const Vector3 right = start.rotation * Vector3::right();
    // The third stand, index 2, lies 12 + 7 * 2 = 26 metres to the left of the start.
    const Vector3 padAt = start.position - right * (kFirstStand + kStandSpacing * static_cast<float>(index));
    PathSpot spot;
    PathCreator* lane = NearestLane(city, padAt, spot);
    if (!lane) {
        Debug::LogError("No lane near lane ride " + std::to_string(index + 1) + "; it is left out");
        return;
    }
    const VertexPath& path = lane->path();
    const Quaternion along = path.GetRotationAtDistance(spot.distance);
    // The stand's car waits at the kerb side of the lane, within the reach of the steering.
    const float side = std::clamp(spot.side, -2.5f, 2.5f);
    const Vector3 carAt = path.GetPointAtDistance(spot.distance) + (along * Vector3::right()) * side;

    auto* stand = GameObject::Create("LaneRide" + std::to_string(index + 1), parent);
    stand->transform()->SetPositionAndRotation(padAt, along);
    Vector3 away = padAt - carAt;
    // Height is dropped so that the sign stands upright even when the pad and the lane are at
    // different levels.
    away.y = 0;
    // If the pad lies within a centimetre of the car there is no usable direction to normalize, so
    // the world's forward stands in.
    Sign(stand->transform(), away.sqrMagnitude() > 1e-4f ? away.normalized() : Vector3::forward(), RideColour(spec.kind));

    GameObject* car = RideCar(spec, index, lane, parent);
    car->transform()->SetPositionAndRotation(carAt, along);
    const int carIndex = static_cast<int>(list.PayerCars.size());
    list.PayerCars.push_back(Ref<GameObject>(car));
    car->SetActive(false);

    // The stand-in: the same looks, nothing that moves.
    auto* placeholder = GameObject::Create("LaneRideShowCar" + std::to_string(index + 1), parent);
    // The same pose as the hidden car, so the two share one spot on the lane.
    placeholder->transform()->SetPositionAndRotation(carAt, along);
    std::vector<Ref<Transform>> standing;  // its wheels never turn
    // CarLooks needs lists to fill, so one throwaway list serves for front and rear.
    CarLooks(placeholder, spec.look, &standing, &standing);
    placeholder->AddComponent<Rigidbody>()->isKinematic = true;
    const Vector3 size = DrivableCarSize(spec.look);
    auto* solid = placeholder->AddComponent<BoxCollider>();
    solid->size = size;
    solid->center = Vector3(0, size.y * 0.5f - 0.1f, 0);
    const int placeholderIndex = static_cast<int>(list.PayerCars.size());
    list.PayerCars.push_back(Ref<GameObject>(placeholder));
    auto* swap = placeholder->AddComponent<FakeCarSpawner>();
    swap->carAgainstThisModel = Ref<GameObject>(car);
    auto* ride = placeholder->AddComponent<TrafiicVehicleInteraction>();
    ride->myCarIndex = carIndex;
    // The point is a child of the real car, so it travels with the car along the lane.
    ride->exitPoint = Ref<Transform>(car->transform()->Find("ExitPoint"));

    auto* pad = GameObject::Create("RidePad" + std::to_string(index + 1), stand->transform());
    auto* trigger = pad->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vector3(4, 3, 4);
    trigger->center = Vector3(0, 1.5f, 0);
    // The 0.4 lowers only the alpha and keeps the ride's colour.
    auto glow = Material::Create(RideColour(spec.kind) * Color(1, 1, 1, 0.4f));
    glow->transparent = true;
    glow->emission = RideColour(spec.kind) * 0.5f;
    Block("Beacon", glow, pad->transform(), Vector3(0, 0.06f, 0), Vector3(2.6f, 0.05f, 2.6f), PrimitiveType::Cylinder);
    auto* marker = pad->AddComponent<VehicleEnterMarker>();
    marker->vehicleIndex = placeholderIndex;
    marker->hint = Ref<GameObject>(Hint(canvas, index, spec.kind));
    // Stepping on the pad rolls the real car out in place of the stand's.
    Ref<FakeCarSpawner> s(swap);
    marker->onWalkerEntered.AddListener([s] {
        if (s && s->gameObject()->activeSelf()) s->SetCarPositionAgainstFakeCar();
    });
    ride->enterPoint = Ref<GameObject>(pad);
    // Only the first stand lays markers, along its own lane. If that stand is left out for want of
    // a lane, there are none.
    if (index == 0) RouteMarkers(lane, stand->transform());
}
}  // namespace

// The car controller must already be set on `gm` and carry its LoadSelectedCar, because the stands
// append to that list.
void BuildLaneRides(const City& city, const GameManager& gm) {
    GameObject* vehicles = gm.carPlayerContorller.Get();
    LoadSelectedCar* list = vehicles ? vehicles->GetComponent<LoadSelectedCar>() : nullptr;
    // Tested before anything is created, so a scene without the list gets no empty root or canvas.
    if (!list) {
        Debug::LogError("No vehicle list in this scene; the lane rides are left out");
        return;
    }
    auto* root = GameObject::Create("LaneRides");
    auto* canvas = ui::Canvas("LaneRideCanvas", 8);
    const std::vector<LaneRideSpec> rides = LoadLaneRides();
    // The index counts rides, not stands built, so a ride without a lane leaves a gap in the row
    // and in the numbered names.
    for (size_t i = 0; i < rides.size(); ++i)
        Stand(city, rides[i], static_cast<int>(i), root->transform(), canvas->transform(), *list);
}
