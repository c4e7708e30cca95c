/*
 * Creates what moves about the city without the player: cars circling on the lanes, a queue at a
 * barrier and a blimp. `BuildCityTraffic` reads the settings once and passes them to both the lane
 * traffic and the checkpoint. Both kinds of car start from `PathCar`, which gives looks, body,
 * wheels and a path follower; lane cars then gain a driver, a door, lights and a horn, while the
 * queue car becomes a template for the feeder. The car-count override is the only changeable state
 * kept at file level, and it must be set before the settings are loaded.
 */
#include "content/Traffic.h"

#include <algorithm>
#include <string>

#include "bike/GhostFollower.h"
#include "content/City.h"
#include "content/Palette.h"
#include "content/VehicleTemplates.h"
#include "control/CarEnterExit.h"
#include "control/TrafficVehicleSnatcher.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/GameData.h"
#include "platform/storage/Json.h"
#include "world/BoxCastPlayerDetector.h"
#include "world/CheckpointFeeder.h"
#include "world/CarQueueManager.h"
#include "world/EventTriggererr.h"
#include "world/PathFollower.h"
#include "world/TrafficDriver.h"
#include "world/TrafficSpawner.h"

namespace {
// The light given off has the same colour as the surface. Each call makes a new material.
std::shared_ptr<Material> Glow(Color c) {
    auto m = Material::Create(c);
    m->emission = c;
    return m;
}

// Position, rotation and scale are all relative to the parent; without `rot` the part keeps the
// parent's facing.
GameObject* Part(PrimitiveType shape, const char* name, const std::shared_ptr<Material>& m, Transform* parent,
                 Vector3 at, Vector3 scale, Quaternion rot = Quaternion::identity()) {
    GameObject* go = CreatePrimitive(shape, name, m, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalRotation(rot);
    go->transform()->SetLocalScale(scale);
    return go;
}

// A car that only follows its lane: the looks of drivable car `look`, a kinematic body that
// traffic, pedestrians and the player meet, and wheels that stand on the road.
GameObject* PathCar(GameObject* root, int look) {
    // The body sits on the root and the collider on the shell below it, so both carry the tag and
    // layer. Whichever of the two a contact reports, it is known as a traffic car, which the
    // barrier's detector depends on.
    root->tag = "TrafficCar";
    root->layer = CarEnterExit::trafficLayer;
    const Vector3 size = DrivableCarSize(look);
    const float wheel = DrivableCarWheelRadius(look);
    auto* body = root->AddComponent<Rigidbody>();
    // The follower moves the car along its path, so forces and gravity must not act on it; other
    // bodies still collide with it.
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = 1200;
    auto* shell = GameObject::Create("Body", root->transform());
    shell->tag = "TrafficCar";
    shell->layer = CarEnterExit::trafficLayer;
    // The shell's centre is half its height minus 0.1 above the root, so its underside is 0.1
    // below the root for every look, however tall.
    shell->transform()->SetLocalPosition(Vector3(0, size.y * 0.5f - 0.1f, 0));
    shell->AddComponent<BoxCollider>()->size = size;
    BuildCarModel(look, root->transform());
    static const std::shared_ptr<Material> tyre = Material::Create(palette::Shadow);  // one batch for every wheel
    // The four sign pairs place one wheel at each corner, 0.1 in from the side and 0.31 of the
    // length from the middle. A cylinder stands upright by default, so the quarter turn about z
    // lays its axle across the car.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Part(PrimitiveType::Cylinder, "Wheel", tyre, root->transform(),
                 Vector3(x * (size.x * 0.5f - 0.1f), -0.1f, z * size.z * 0.31f), Vector3(wheel * 2, 0.13f, wheel * 2),
                 Quaternion::Euler(0, 0, 90));
    auto* follower = root->AddComponent<PathFollower>();
    // Looping suits the lanes; the checkpoint replaces this on its own car.
    follower->endOfPathInstruction = EndOfPathInstruction::Loop;
    return root;
}

// The traffic car of the ring: a path car that stops for what is ahead, honks at the player
// blocking it and can be taken over through its door.
GameObject* TrafficCar(int index, const TrafficSettings& settings, Transform* parent) {
    // Looks repeat once the index passes the number of drivable cars, so any number of traffic
    // cars can be built.
    const int look = index % kDrivableCarCount;
    GameObject* root = PathCar(GameObject::Create("TrafficCar" + std::to_string(index + 1), parent), look);
    const Vector3 size = DrivableCarSize(look);
    auto* follower = root->GetComponent<PathFollower>();
    // Lane cars stay out of the checkpoint's queue. The car built for the checkpoint leaves this
    // setting as it is.
    follower->joinsQueue = false;
    follower->speed = settings.cruiseSpeed;
    auto* driver = root->AddComponent<TrafficDriver>();
    driver->follower = Ref<PathFollower>(follower);
    driver->cruiseSpeed = settings.cruiseSpeed;
    // Measured from the car's centre: half its length plus 0.6, so a car 4 long gets 2.6, a little
    // ahead of its bumper.
    driver->frontOffset = size.z * 0.5f + 0.6f;

    // Clear of the road and the kerb: a trigger resting on them would meet them every step.
    auto* door = GameObject::Create("EnterPoint", root->transform());
    // The trigger is 2 wide and its centre is 1 out from the car's -x side, so it begins at the
    // side and reaches 2 units outwards. In height it covers 0.1 to 1.8 above the root.
    door->transform()->SetLocalPosition(Vector3(-(size.x * 0.5f + 1.0f), 0.95f, 0));
    auto* trigger = door->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vector3(2.0f, 1.7f, size.z * 0.7f);
    auto* snatcher = root->AddComponent<TrafficVehicleSnatcher>();
    snatcher->myCarIndex = look;  // its twin in the level's vehicle list has the same looks

    auto* lights = GameObject::Create("DipperLights", root->transform());
    for (float x : {-1.0f, 1.0f})
        Part(PrimitiveType::Box, "Dipper", Glow(Color(1, 1, 0.85f)), lights->transform(),
             Vector3(x * (size.x * 0.5f - 0.25f), 0.25f, size.z * 0.5f + 0.04f), Vector3(0.32f, 0.13f, 0.04f));
    // Off until needed. The snatcher and the horn are given this same object, so either one's
    // switching shows on the other's lights.
    lights->SetActive(false);
    snatcher->dipperLights = Ref<GameObject>(lights);
    auto* sensor = GameObject::Create("HornSensor", root->transform());
    // The sensor is 1.2 ahead of the front and its box reaches 0.5 back, so the cast begins 0.7
    // clear of the car's own shell.
    sensor->transform()->SetLocalPosition(Vector3(0, 0.6f, size.z * 0.5f + 1.2f));
    auto* horn = root->AddComponent<BoxCastPlayerDetector>();
    horn->rayCastPos = Ref<Transform>(sensor->transform());
    horn->boxHalfExtents = Vector3(0.9f, 0.7f, 0.5f);
    horn->detectionRange = 6;
    horn->dipperLights = Ref<GameObject>(lights);
    // Cars are handed over switched off, and the spawner holds references to them in its list.
    root->SetActive(false);
    return root;
}

std::shared_ptr<AnimatorController> BoomController() {
    auto c = std::make_shared<AnimatorController>("Barrier");
    c->AddBool("Open");
    // This path must match the name of the pivot object that `BuildCheckpoint` puts under the
    // barrier, or the clips have nothing to turn.
    const int boom = c->BindPath("Boom");
    // Each clip holds one fixed angle and ignores the time, so the visible swing comes from the
    // change between the two states and not from the clips.
    auto clip = [boom](const char* name, float degrees) {
        return std::make_shared<ProceduralClip>(name, 1.0f, true, [boom, degrees](AnimationPose& pose, float) {
            pose.RotateFromBind(boom, Quaternion::Euler(0, 0, degrees));
        });
    };
    auto& layer = c->layer(0);
    // States are linked by name, and "Up" is named here before it is added, so the spelling must
    // agree. `Open` leads to the 80 degree pose, and clearing it leads back to 0.
    layer.AddState("Down", clip("Down", 0)).AddTransition("Up", 0.8f).If("Open");
    layer.AddState("Up", clip("Up", 80)).AddTransition("Down", 0.8f).IfNot("Open");
    layer.SetDefaultState("Down");
    return c;
}
}  // namespace

namespace {
// A negative number means no override, because 0 is a real choice: a city without lane cars.
int g_trafficOverride = -1;
}  // namespace

// Takes effect at the next `LoadTrafficSettings`; cars already built are not changed. The number
// is used as given, without the limits applied to the data file.
void SetTrafficOverride(int cars) { g_trafficOverride = cars; }

TrafficSettings LoadTrafficSettings() {
    // Starts from the defaults in the struct, which also serve as the fallback for each field read
    // below.
    TrafficSettings s;
    const auto path = GameData::File("traffic.json");
    const std::string file = path.string();
    nlohmann::json root;
    std::string error;
    if (LoadJsonFile(path, root, error)) {
        // Values out of range are pulled to the nearest limit instead of refused: 100 cars become
        // 60, and -3 become 0. A cruise speed of 0 becomes 1, so the cars keep moving.
        s.cars = std::clamp(JsonGetOptional<int>(root, "cars", s.cars, file), 0, 60);
        s.cruiseSpeed = std::clamp(JsonGetOptional<float>(root, "cruiseSpeed", s.cruiseSpeed, file), 1.0f, 25.0f);
        s.queueCars = std::clamp(JsonGetOptional<int>(root, "queueCars", s.queueCars, file), 0, 8);
    } else {
        // An unreadable file is logged and play goes on with the defaults.
        Debug::LogError(error + "; the traffic keeps its built-in size");
    }
    // Applied last, so it wins over the file and also works when the file could not be read.
    if (g_trafficOverride >= 0) s.cars = g_trafficOverride;
    return s;
}

TrafficSpawner* BuildTraffic(const City& city, const TrafficSettings& settings) {
    auto* holder = GameObject::Create("Traffic");
    auto* spawner = holder->AddComponent<TrafficSpawner>();
    spawner->numberOfCars = settings.cars;
    // Up the side street round the corner from the start, so it comes past the player soon.
    const CityPoint& start = city.openWorldStart;
    // The offset is turned by the start's rotation: 9.6 to its side and 22 behind it.
    spawner->startSpots.push_back(start.position + start.rotation * Vector3(9.6f, 0, -22));
    for (PathCreator* lane : city.lanes) spawner->lanes.push_back(Ref<PathCreator>(lane));
    // As many cars are built as the spawner was told to expect above. With 0 cars the spawner
    // still exists, with an empty list.
    for (int i = 0; i < settings.cars; ++i)
        spawner->cars.push_back(Ref<PathFollower>(TrafficCar(i, settings, holder->transform())->GetComponent<PathFollower>()));
    return spawner;
}

void BuildCheckpoint(const City& city, const TrafficSettings& settings) {
    // Cars come from +z and wait facing the gate's side of the yard, heading -z.
    const CityOptions layout;
    // All that follows is placed from the gate. The pavement width comes from the default
    // `CityOptions`, so a city laid out with another width would put the queue off its lane.
    const Vector3 gate = city.tankYardGate.position;
    // The kerb side of the road before the yard gate, clear of the lane beside it.
    const float x = gate.x + 0.2f + layout.sidewalkWidth + 1.1f;
    // Height of a car's root above the road. The wheel centres lie 0.1 below it, at 0.35.
    const float ride = 0.45f;
    auto at = [&](float ahead) { return Vector3(x, ride, gate.z + ahead); };

    auto* checkpoint = GameObject::Create("Checkpoint");
    auto* queue = checkpoint->AddComponent<CarQueueManager>();
    queue->checkPoint = at(0);
    // Slots run from the front of the queue backwards, 5.5 apart. The first, at 7, is before the
    // boom at 3.5, and the check itself takes place beyond it at 0.
    for (float slot : {7.0f, 12.5f, 18.0f}) queue->queuePositions.push_back(at(slot));

    // The boom across the kerb lane, hinged on its post by the pavement.
    auto* barrierObject = GameObject::Create("Barrier", checkpoint->transform());
    barrierObject->transform()->SetPosition(Vector3(x - 1.7f, 0, gate.z + 3.5f));
    auto steel = Material::Create(palette::Concrete);
    Part(PrimitiveType::Box, "Post", steel, barrierObject->transform(), Vector3(0, 0.6f, 0), Vector3(0.4f, 1.2f, 0.4f));
    // An empty pivot at the hinge. The arm is 2.6 long and pushed out by half of that, so turning
    // the pivot swings it from its end. From the post at x - 1.7 it reaches x + 0.9, across the
    // middle of the lane.
    auto* boom = GameObject::Create("Boom", barrierObject->transform());
    boom->transform()->SetLocalPosition(Vector3(0, 1.1f, 0));
    Part(PrimitiveType::Box, "Arm", Material::Create(palette::Alert, ProceduralTexture::Stripes), boom->transform(),
         Vector3(1.3f, 0, 0), Vector3(2.6f, 0.18f, 0.18f));
    auto* animator = barrierObject->AddComponent<Animator>();
    animator->SetController(BoomController());
    auto* barrier = barrierObject->AddComponent<BarrierController>();
    barrier->barrierAnimator = Ref<Animator>(animator);
    queue->barrier = Ref<BarrierController>(barrier);
    // An inspection bay painted on the road where each car is checked.
    auto bay = Material::Create(palette::Sun);
    // With its centre at 0.01 and a thickness of 0.02 the bay rests on the road and rises just
    // enough to be seen over it.
    Part(PrimitiveType::Box, "InspectionBay", bay, checkpoint->transform(), Vector3(x, 0.01f, gate.z),
         Vector3(2.6f, 0.02f, 5.5f));

    // The detector in the road at the first slot: a car standing there lifts the boom.
    auto* loop = GameObject::Create("BarrierDetector", checkpoint->transform());
    loop->transform()->SetPosition(at(7) + Vector3(0, 0.5f, 0));
    auto* sense = loop->AddComponent<BoxCollider>();
    sense->isTrigger = true;
    sense->size = Vector3(1.2f, 2, 2);
    auto* detector = loop->AddComponent<EventTriggererr>();
    // Must equal the tag set in `PathCar`, otherwise no car lifts the boom.
    detector->tagToCompare = "TrafficCar";
    Ref<BarrierController> b(barrier);
    // Acts on entry only and only opens; lowering the boom is not this listener's work.
    detector->onTriggerEnterEvent.AddListener([b] {
        if (b) b->OpenBarrier();
    });

    // The cars come down the kerb lane from the next block and queue behind the slots.
    auto* approach = GameObject::Create("CheckpointApproach", checkpoint->transform())->AddComponent<PathCreator>();
    PathSettings straight;
    straight.curve = PathCurve::Linear;
    // A straight run of 36 units that ends at 24, which is 6 behind the last slot at 18, so
    // arriving cars do not drive into a slot by following the path alone.
    approach->SetPoints({at(60), at(24)}, straight);
    auto* carTemplate = GameObject::CreateTemplate("QueueCar");
    PathCar(carTemplate, 4);
    auto* follower = carTemplate->GetComponent<PathFollower>();
    // Replaces the looping set by `PathCar`; a looping car would return to the start of the
    // approach instead of waiting at its end.
    follower->endOfPathInstruction = EndOfPathInstruction::Stop;
    follower->speed = 6;
    auto* feeder = checkpoint->AddComponent<CheckpointFeeder>();
    feeder->carTemplate = Ref<GameObject>(carTemplate);
    feeder->approach = Ref<PathCreator>(approach);
    feeder->waitingCars = settings.queueCars;
}

void BuildBlimp(const City& city) {
    auto* route = GameObject::Create("BlimpRoute")->AddComponent<PathCreator>();
    std::vector<Vector3> ring;
    const float r = city.halfExtent * 0.7f;
    for (int k = 0; k < 8; ++k) {
        // Eight points on a circle at 0.7 of the city's half extent: 200 would give a radius of
        // 140. The height follows twice the angle, so it rises and falls twice a lap, for example
        // 76 at k = 1 and 64 at k = 3.
        const float a = Mathf::PI * 2 * static_cast<float>(k) / 8;
        ring.push_back({Mathf::Cos(a) * r, 70 + 6 * Mathf::Sin(a * 2), Mathf::Sin(a) * r});
    }
    PathSettings loop;
    // Closing the path joins the last point to the first, so the first is not repeated in the
    // list.
    loop.closed = true;
    loop.spacing = 1;
    route->SetPoints(std::move(ring), loop);
    auto* blimp = GameObject::Create("Blimp");
    // The capsule is tipped a quarter turn to lie along z, with the fins at the -z end as its
    // tail.
    Part(PrimitiveType::Capsule, "Envelope", Material::Create(palette::Sun, ProceduralTexture::Stripes),
         blimp->transform(), Vector3::zero(), Vector3(9, 14, 9), Quaternion::Euler(90, 0, 0));
    Part(PrimitiveType::Box, "Gondola", Material::Create(palette::Shadow), blimp->transform(), Vector3(0, -5, 0),
         Vector3(2, 1.4f, 5));
    for (float side : {-1.0f, 1.0f})
        Part(PrimitiveType::Box, "Fin", Material::Create(palette::Alert), blimp->transform(),
             Vector3(side * 3, 0, -11), Vector3(4, 0.3f, 3));
    auto* ghost = blimp->AddComponent<GhostFollower>();
    ghost->pathSource = Ref<PathCreator>(route);
    ghost->speed = 6;
}

void BuildCityTraffic(const City& city) {
    const TrafficSettings settings = LoadTrafficSettings();
    BuildTraffic(city, settings);
    BuildCheckpoint(city, settings);
    BuildBlimp(city);
}
