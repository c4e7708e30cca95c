/*
 * Builds the drivable cars and the tank from primitive blocks, physics rigs and control
 * components, and lays out the touch controls that drive them. One table of designs, picked by
 * index, feeds the car's model, rig, camera view and shop bars, so an edit to a row reaches all of
 * them. Both vehicle builders assemble the rig first, because later steps look up components and
 * children that it leaves on the root, then add the seat, entry trigger and sounds, and park the
 * vehicle last. The control builders attach their logic to the canvas and hand it the widgets it
 * works with.
 */
#include "content/VehicleTemplates.h"

#include <algorithm>
#include <array>

#include "bike/MonsterTruckStabilizer.h"
#include "cameras/CameraOrbitInput.h"
#include "content/Characters.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "control/CarEnterExit.h"
#include "control/EngineStartController.h"
#include "control/TankControls.h"
#include "control/DriverInCar.h"
#include "control/TankEnterExit.h"
#include "control/VehicleComponents.h"
#include "gameplay/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpotLight.h"
#include "platform/ui/TouchHoldButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/vehicles/CarDashboard.h"
#include "platform/vehicles/CarRig.h"
#include "platform/vehicles/RocketLauncher.h"
#include "platform/vehicles/TankController.h"
#include "platform/vehicles/TankRig.h"
#include "platform/vehicles/TankTurretController.h"
#include "progress/EntryRecords.h"

namespace {
// What makes one car itself: looks, proportions, tuning and its chase view.
struct CarDesign {
    // Serves both as the catalogue name and as the name of the car's root object.
    const char* name;
    Color paint, trim;
    Vector3 body;      // width, height of the lower body, length
    float cabinLength, cabinHeight, cabinOffset;  // cabin along the car; offset + = forward
    bool openBed;      // a pickup's load bed behind the cabin
    float mass, wheelRadius;
    float maxSpeed, torque, brake;  // km/h, N m per driven wheel, N m per wheel
    CarDrive drive;
    float camHeight, camDistance, camPitch;
};

// A row's position is the car's index throughout, so reordering rows changes which car a given
// index builds. The array's length is tied to kDrivableCarCount, and a sixth row needs that
// constant raised too.
const std::array<CarDesign, kDrivableCarCount> kCars = {{
    {"Street Car", Color(0.9f, 0.25f, 0.22f), Color(0.15f, 0.15f, 0.17f), Vector3(1.8f, 0.62f, 4.2f), 2.0f, 0.55f,
     -0.15f, false, 1200, 0.34f, 150, 1300, 950, CarDrive::Front, 2.5f, 6.2f, 9},
    {"City Hatch", Color(0.35f, 0.78f, 0.42f), Color(0.95f, 0.95f, 0.92f), Vector3(1.7f, 0.6f, 3.6f), 1.9f, 0.62f,
     -0.35f, false, 1000, 0.32f, 135, 1050, 800, CarDrive::Front, 2.3f, 5.6f, 10},
    {"Muscle Coupe", Color(0.95f, 0.55f, 0.12f), Color(0.08f, 0.08f, 0.08f), Vector3(1.9f, 0.6f, 4.6f), 1.8f, 0.48f,
     -0.45f, false, 1450, 0.37f, 185, 1450, 1180, CarDrive::Rear, 2.6f, 6.8f, 8},
    {"Sports Car", Color(0.2f, 0.62f, 0.95f), Color(0.92f, 0.92f, 0.95f), Vector3(1.9f, 0.5f, 4.5f), 1.7f, 0.42f,
     -0.25f, false, 1250, 0.35f, 220, 1550, 1500, CarDrive::All, 2.2f, 6.4f, 7},
    {"Pickup", Color(0.62f, 0.62f, 0.6f), Color(0.2f, 0.22f, 0.25f), Vector3(2.1f, 0.8f, 5.0f), 1.7f, 0.7f,
     0.75f, true, 1900, 0.42f, 160, 2050, 1650, CarDrive::All, 3.0f, 7.6f, 10},
}};

std::shared_ptr<Material> Paint(Color c, float specular = 0.5f) {
    auto m = Material::Create(c);
    m->specular = specular;
    return m;
}

// The emission colour makes the lens look lit by itself. It casts nothing on the road, which is
// why the headlights also get spot lights.
std::shared_ptr<Material> Lamp(Color c, Color glow) {
    auto m = Material::Create(c);
    m->emission = glow;
    return m;
}

// The measures go in as the block's local scale, so anything parented to the returned block would
// be stretched with it. Parts that belong together are therefore hung side by side under an
// unscaled parent.
GameObject* Block(const char* name, const std::shared_ptr<Material>& mat, Transform* parent, Vector3 at, Vector3 size) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box, name, mat, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    return go;
}

// A pair of lamps across the car at one end.
void LampPair(const char* name, const std::shared_ptr<Material>& mat, Transform* parent, float halfWidth, float y,
              float z, Vector3 size) {
    for (float side : {-1.0f, 1.0f}) Block(name, mat, parent, Vector3(side * halfWidth, y, z), size);
}

// The trigger the walker steps into and the spot he gets out at, on the driver's (left) side.
void EnterAndExit(GameObject* root, float halfWidth, float length, GameObject*& enter, GameObject*& exit) {
    // The trigger's centre lies 1 m outside the body and the box is 2 m wide, so its inner face
    // just meets the car's side. For the Street Car, with a half width of 0.9, it spans x from
    // -2.9 to -0.9, and its length is 4.2 * 0.7 = 2.94.
    enter = GameObject::Create("EnterPoint", root->transform());
    enter->transform()->SetLocalPosition(Vector3(-(halfWidth + 1.0f), 0.6f, 0));
    auto* trigger = enter->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vector3(2.0f, 2.2f, length * 0.7f);
    exit = GameObject::Create("ExitPoint", root->transform());
    exit->transform()->SetLocalPosition(Vector3(-(halfWidth + 1.0f), 0.2f, 0));
}

// Needs a Rigidbody already on the root, so it can only run after the rig is assembled. Kinematic
// keeps forces and gravity from moving the vehicle while its controller is off.
void Park(GameObject* root, Behaviour* controller) {
    controller->SetEnabled(false);
    root->GetComponent<Rigidbody>()->isKinematic = true;
}
}  // namespace

std::string DrivableCarName(int indexInGamePlay) {
    if (indexInGamePlay < 0 || indexInGamePlay >= kDrivableCarCount) return {};
    return kCars[indexInGamePlay].name;
}

namespace {
// A bar from a figure: `low` shows a sliver, `high` a full bar.
float Bar(float value, float low, float high) { return Mathf::Clamp(10 + 90 * (value - low) / (high - low), 0.0f, 100.0f); }
}  // namespace

// Works the bars out from the same figures the rig is built with, so the shop can't drift from the
// driving. For the Street Car, 150 km/h gives 10 + 90 * 30 / 110, about 35 for speed, and 2 * 1300
// = 2600 N m gives 43 for engine. An index outside the table leaves the info untouched.
void ShowTuningInBars(CarInfo& info) {
    if (info.indexInGamePlay < 0 || info.indexInGamePlay >= kDrivableCarCount) return;
    const CarDesign& d = kCars[info.indexInGamePlay];
    const float g = 9.81f;
    // Every layout puts twice the per-wheel torque on the road (four-wheel drive halves it per wheel).
    const float push = 2 * d.torque / d.wheelRadius;
    // What the driven wheels can hold: the front lifts under acceleration, the back squats.
    const float share = d.drive == CarDrive::All ? 1.0f : (d.drive == CarDrive::Front ? 0.45f : 0.55f);
    // The smaller of engine force and tyre grip counts, so torque the tyres can't hold earns no
    // power. The Street Car pushes 2 * 1300 / 0.34 = 7647 N but its front wheels hold only 0.45 *
    // 1200 * 9.81 = 5297 N. The Pickup drives all wheels and keeps its full 9762 N.
    const float pull = std::min(push, share * d.mass * g);
    // Pull at half top speed, where the torque curve still gives about 60 %, per kilogram.
    const float powerToWeight = pull * 0.6f * (d.maxSpeed / 3.6f) * 0.5f / d.mass;
    // Four wheels' brake torque over the radius gives the force, and dividing by the mass gives
    // m/s². Grip caps it at 1 g: the Sports Car works out at 6000 / 437.5 = 13.7 and is held to
    // 9.81, which shows as a bar of about 96.
    const float braking = std::min(4 * d.brake / (d.mass * d.wheelRadius), g);
    info.speed = Bar(d.maxSpeed, 120, 230);
    info.brake = Bar(braking, 6, 10);
    // With the pull limited by grip, the Street Car comes to about 55 W/kg, a bar of roughly 24.
    info.power = Bar(powerToWeight, 40, 140);
    info.engine = Bar(2 * d.torque, 1500, 4500);
}

namespace {
// Clamps instead of failing, so -1 gives car 0 and 9 gives car 4. BuildDrivableCar differs: it
// turns any index outside the table into car 0.
const CarDesign& DesignOf(int index) { return kCars[static_cast<size_t>(std::clamp(index, 0, kDrivableCarCount - 1))]; }
}  // namespace

// Covers the lower body and cabin only. The bumpers reach about 0.11 m further at each end and are
// slightly wider than the body, so leave some room when spacing cars by this size.
Vector3 DrivableCarSize(int indexInGamePlay) {
    const CarDesign& d = DesignOf(indexInGamePlay);
    return {d.body.x, d.body.y + d.cabinHeight, d.body.z};
}

float DrivableCarWheelRadius(int indexInGamePlay) { return DesignOf(indexInGamePlay).wheelRadius; }

GameObject* BuildCarModel(int indexInGamePlay, Transform* parent) {
    const CarDesign& d = DesignOf(indexInGamePlay);
    // Looks: lower body, cabin with glass, bumpers, lamps.
    GameObject* model = GameObject::Create("Model", parent);
    // Body and roof share one paint, and bumpers, stripe and load bed share one trim, so a design
    // needs just two colours.
    auto paint = Paint(d.paint, 0.7f), trim = Paint(d.trim, 0.3f);
    // Tinted but see-through, so the driver shows at the wheel.
    auto glass = Paint(Color(0.55f, 0.65f, 0.75f, 0.3f), 0.9f);
    glass->transparent = true;
    Transform* m = model->transform();
    // The body's sill sits at about the wheel centres, so the tyres show below it.
    const float sill = -0.1f;
    // Blocks are placed by their centre, so each height is a lower edge plus half the block. The
    // Street Car's body is 0.62 tall from a sill at -0.1, which puts its centre at 0.21 and its
    // top at 0.52.
    const float bodyY = sill + d.body.y * 0.5f;
    Block("Body Shell", paint, m, Vector3(0, bodyY, 0), d.body);
    const float top = sill + d.body.y;
    const float cabinY = top + d.cabinHeight * 0.5f;
    const float roof = 0.08f;
    // The roof slab is taken out of the cabin's height rather than added to it, and the glass
    // below is shortened by the same 0.08. On the Street Car the glass runs from 0.52 to 0.99 and
    // the roof from there to 1.07, so the two meet without overlapping.
    Block("Roof", paint, m, Vector3(0, top + d.cabinHeight - roof * 0.5f, d.cabinOffset),
          Vector3(d.body.x * 0.9f, roof, d.cabinLength));
    Block("Windows", glass, m, Vector3(0, cabinY - roof * 0.5f, d.cabinOffset),
          Vector3(d.body.x * 0.9f, d.cabinHeight - roof, d.cabinLength));
    // The bumper is 0.12 deep with its centre 0.05 beyond the body's end, so it sinks 1 cm into
    // the body and leaves no gap.
    Block("Front Bumper", trim, m, Vector3(0, sill + 0.15f, d.body.z * 0.5f + 0.05f), Vector3(d.body.x * 1.02f, 0.2f, 0.12f));
    Block("Rear Bumper", trim, m, Vector3(0, sill + 0.15f, -d.body.z * 0.5f - 0.05f), Vector3(d.body.x * 1.02f, 0.2f, 0.12f));
    Block("Stripe", trim, m, Vector3(0, top + 0.01f, d.body.z * 0.3f), Vector3(0.3f, 0.02f, d.body.z * 0.35f));
    // The bed starts behind the cabin. On the Pickup it covers z from -2.25 to -0.25, while the
    // cabin's rear edge is at -0.1. A design with the cabin further back would run into it.
    if (d.openBed)
        Block("Load Bed", trim, m, Vector3(0, top + 0.02f, -d.body.z * 0.25f),
              Vector3(d.body.x * 0.85f, 0.05f, d.body.z * 0.4f));
    // Lamps are centred 0.25 in from the body's side. On the Street Car that is x = 0.65, and the
    // 0.34 wide glass ends at 0.82, inside the body's half width of 0.9.
    const float halfLamp = d.body.x * 0.5f - 0.25f, front = d.body.z * 0.5f + 0.01f, lampY = sill + d.body.y * 0.7f;
    // Lamp housings stay visible; the lit lenses are switched.
    LampPair("Head Lamp Glass", Paint(Color(0.8f, 0.8f, 0.75f), 0.9f), m, halfLamp, lampY, front,
             Vector3(0.34f, 0.14f, 0.04f));
    LampPair("Tail Lamp Glass", Paint(Color(0.35f, 0.05f, 0.05f), 0.9f), m, halfLamp, lampY, -front,
             Vector3(0.34f, 0.12f, 0.04f));
    return model;
}

GameObject* BuildDrivableCar(int indexInGamePlay, int listIndex, Transform* parent) {
    // Runs before the table is read, so a bad index still yields a drivable car. It also changes
    // the index used as the default list slot further down.
    if (indexInGamePlay < 0 || indexInGamePlay >= kDrivableCarCount) {
        Debug::LogWarning("No drivable car " + std::to_string(indexInGamePlay) + "; building car 0");
        indexInGamePlay = 0;
    }
    const CarDesign& d = kCars[indexInGamePlay];
    GameObject* root = GameObject::Create(d.name, parent);

    CarRigSpec spec;
    spec.mass = d.mass;
    spec.wheelRadius = d.wheelRadius;
    spec.track = d.body.x - 0.05f;  // tyres stand out of the body sides
    spec.wheelBase = d.body.z * 0.62f;
    // The physics shell has the size DrivableCarSize reports, and its lift is half that height. A
    // change to the body or cabin in the table moves the looks and the collision shape together.
    spec.shellSize = Vector3(d.body.x, d.body.y + d.cabinHeight, d.body.z);
    spec.shellLift = (d.body.y + d.cabinHeight) * 0.5f;
    spec.settings.maxSpeed = d.maxSpeed;
    spec.settings.maxMotorTorque = d.torque;
    spec.settings.brakeTorque = d.brake;
    spec.settings.drive = d.drive;
    // The rig has to come first: the returned controller takes the brake lights and engine sound
    // below, and the \"Body\" child and Rigidbody are looked up later without a check.
    CarController* car = AssembleCar(root, spec);

    BuildCarModel(indexInGamePlay, root->transform());
    // The same measures as the model's, for the lamps and the seat.
    const float sill = -0.1f, top = sill + d.body.y, roof = 0.08f;
    const float halfLamp = d.body.x * 0.5f - 0.25f, front = d.body.z * 0.5f + 0.01f, lampY = sill + d.body.y * 0.7f;
    // Lenses and beams hang under one object, so switching it on or off takes all of them at once.
    GameObject* head = GameObject::Create("HeadLights", root->transform());
    // The lit lens sits 2 cm further out than its glass housing and is a little smaller, so it
    // covers the glass when on and leaves a rim showing around it.
    LampPair("Head Lamp", Lamp(Color(1, 1, 0.9f), Color(1.0f, 0.95f, 0.75f)), head->transform(), halfLamp,
             lampY, front + 0.02f, Vector3(0.3f, 0.12f, 0.04f));
    // Two beams that light the road ahead, angled a little down.
    for (float side : {-1.0f, 1.0f}) {
        auto* beam = GameObject::Create(side < 0 ? "Left Beam" : "Right Beam", head->transform());
        beam->transform()->SetLocalPosition(Vector3(side * halfLamp, lampY, front + 0.1f));
        beam->transform()->SetLocalRotation(Quaternion::Euler(8, 0, 0));
        auto* spot = beam->AddComponent<SpotLight>();
        spot->intensity = 3.0f;
        spot->range = 28;
        spot->spotAngle = 55;
    }
    head->SetActive(false);
    // The same object goes to the car controller and to VehicleComponents, so both switch one set
    // of lamps.
    GameObject* brake = GameObject::Create("BrakeLights", root->transform());
    LampPair("Brake Lamp", Lamp(Color(1, 0.1f, 0.1f), Color(1.0f, 0.08f, 0.05f)), brake->transform(), halfLamp,
             lampY, -front - 0.02f, Vector3(0.3f, 0.1f, 0.04f));
    brake->SetActive(false);
    car->brakeLights = Ref<GameObject>(brake);
    auto* hum = root->AddComponent<AudioSource>();
    hum->playOnAwake = false;
    hum->clip = ClipLibrary::Get("EngineLoop");
    hum->volume = 0.45f;
    car->engineSound = Ref<AudioSource>(hum);

    GameObject* seat = GameObject::Create("DriverSeat", root->transform());
    // Low enough that the tallest character's head clears the roof.
    constexpr float seatedHeight = 0.84f;
    // Measured down from the underside of the roof. For the Street Car that is 0.52 + 0.55 - 0.08
    // - 0.84 = 0.15, and x is -1.8 * 0.22, about 0.4 left of the middle.
    seat->transform()->SetLocalPosition(
        Vector3(-d.body.x * 0.22f, top + d.cabinHeight - roof - seatedHeight, d.cabinOffset + d.cabinLength * 0.1f));
    // Must run before the enter and exit component is filled in, because it adds the DriverInCar
    // that component refers to.
    SeatDrivers(root, seat->transform(), FigurePose::Seated);

    GameObject *enter, *exit;
    EnterAndExit(root, d.body.x * 0.5f, d.body.z, enter, exit);
    auto* ee = root->AddComponent<CarEnterExit>();
    ee->driver = Ref<DriverInCar>(root->GetComponent<DriverInCar>());
    ee->enterPoint = Ref<GameObject>(enter);
    ee->exitPoint = Ref<Transform>(exit->transform());
    // This is the rig's collider object directly under the root, not the visible \"Body Shell\"
    // inside the model. The result is used at once, so the rig must keep that child and its name.
    ee->carBodyColliderObj = Ref<GameObject>(root->transform()->Find("Body")->gameObject());
    // Slot 0 is a valid slot, so only a negative value falls back to the car's own index.
    ee->myCarIndex = listIndex < 0 ? indexInGamePlay : listIndex;

    auto* parts = root->AddComponent<VehicleComponents>();
    parts->enterExit = Ref<CarEnterExit>(ee);
    parts->headLights = Ref<GameObject>(head);
    parts->brakeLights = Ref<GameObject>(brake);
    parts->carControl = Ref<CarController>(car);
    parts->useCustomSetting = true;
    parts->cameraHeight = d.camHeight;
    parts->cameraDistance = d.camDistance;
    parts->cameraPitch = d.camPitch;
    // Wide enough to feel the speed, widening further as it builds.
    parts->camerMinFov = 60;
    parts->camerMaxFov = 75;
    if (d.openBed) {
        // The tall, heavy pickup is the one that rolls: keep it on its wheels. No press: on its
        // wheel colliders a parked pickup pressed down creeps away.
        auto* stabilizer = root->AddComponent<MonsterTruckStabilizer>();
        stabilizer->downForce = 0;
    }
    Park(root, car);
    return root;
}

GameObject* BuildDrivableTank(int listIndex, Transform* parent) {
    GameObject* root = GameObject::Create("Tank", parent);
    auto olive = Paint(Color(0.3f, 0.42f, 0.26f), 0.3f);
    // Built from the default spec. The hatch height further down is read from another default
    // spec, so a tank with its own measures has to use the same spec in both places.
    TankController* drive = AssembleTank(root, TankRigSpec{}, olive, Paint(Color(0.16f, 0.16f, 0.15f), 0.2f));
    auto* turret = root->GetComponentInChildren<TankTurretController>();
    // Park switches off only the driving controller, so the turret needs its own switch-off or it
    // would stay enabled while the tank stands empty.
    turret->SetEnabled(false);

    GameObject *enter, *exit;
    // The helper puts both points on the left side. Only the enter trigger is then moved to the
    // middle, so the driver still gets out on the left, 2.9 from the centre line.
    EnterAndExit(root, 1.9f, 6.0f, enter, exit);
    // Boarded by the hatch on top, so from either side and along the whole hull: a tank parked
    // facing away from the sidewalk is still in reach, and its tracks stand out.
    enter->transform()->SetLocalPosition(Vector3(0, 0.6f, 0));
    // Reaches 2 m past the half width of 1.9 on both sides, 7.8 in all, and replaces the 4.2
    // length the helper set with 5.4.
    enter->GetComponent<BoxCollider>()->size = Vector3(2 * (1.9f + 2.0f), 2.2f, 5.4f);
    auto* te = root->AddComponent<TankEnterExit>();
    te->enterPoint = Ref<GameObject>(enter);
    te->exitPoint = Ref<Transform>(exit->transform());
    te->weaponLauncher = Ref<RocketLauncher>(root->GetComponent<RocketLauncher>());
    // Stored as given. Unlike the cars, the tank has no index of its own to fall back on, so the
    // caller must pass its real slot.
    te->myCarIndex = listIndex;
    // The driver stands in the turret's hatch and turns with it.
    auto* hatch = GameObject::Create("DriverSeat", turret->transform());
    const float turretTop = TankRigSpec{}.turretSize.y * 0.5f;
    hatch->transform()->SetLocalPosition(Vector3(0.45f, turretTop, -0.55f));
    auto* rim = CreatePrimitive(PrimitiveType::Cylinder, "Hatch", Paint(Color(0.16f, 0.16f, 0.15f), 0.2f),
                                hatch->transform());
    // The scale is set on the rim and not on the hatch, because the drivers hang under the hatch
    // and would be flattened with it.
    rim->transform()->SetLocalScale(Vector3(0.8f, 0.05f, 0.8f));
    // Standing inside: the turret hides the legs, the chest and head look out.
    auto* floor = GameObject::Create("HatchFloor", hatch->transform());
    // The feet rest 1.05 below the turret's top. A smaller drop lifts the figure further out of
    // the hatch.
    floor->transform()->SetLocalPosition(Vector3(0, -1.05f, 0));
    SeatDrivers(root, floor->transform(), FigurePose::Standing);
    te->driver = Ref<DriverInCar>(root->GetComponent<DriverInCar>());
    // The explosion and the shot use the same clip but separate sources, so each keeps its own
    // volume and one can sound while the other is still playing.
    auto* boom = root->AddComponent<AudioSource>();
    boom->playOnAwake = false;
    boom->clip = ClipLibrary::Get("Explosion");
    te->explosionSound = Ref<AudioSource>(boom);
    auto* fire = root->AddComponent<AudioSource>();
    fire->playOnAwake = false;
    fire->clip = ClipLibrary::Get("Explosion");
    fire->volume = 0.6f;
    te->weaponLauncher->fireSound = Ref<AudioSource>(fire);
    Park(root, drive);
    return root;
}

void SeatDrivers(GameObject* vehicle, Transform* seat, FigurePose pose) {
    auto* drivers = vehicle->GetComponent<DriverInCar>();
    if (!drivers) drivers = vehicle->AddComponent<DriverInCar>();
    // Entry i belongs to character i, so the order must follow the character indexes. Entries are
    // appended, and a second call on the same vehicle would add a second set of figures.
    for (int i = 0; i < kCharacterCount; ++i)
        drivers->drivers.push_back(
            Ref<GameObject>(BuildCharacterFigure(i, seat, pose, "Driver" + std::to_string(i + 1))));
}

namespace {
const Color kPad(1, 1, 1, 0.18f), kKnob(1, 1, 1, 0.45f);

// A button held down like a key or an axis direction.
TouchHoldButton* Hold(Transform* parent, const char* name, const char* label, ui::Place place) {
    // The label is taken out of touch detection so that the box, which carries the button,
    // receives the press.
    auto* box = ui::Box(parent, name, place, kPad);
    ui::Label(box->transform(), "Label", label, {{0.5f, 0.5f}, {0, 0}, place.size}, 34)->raycastTarget = false;
    return box->gameObject()->AddComponent<TouchHoldButton>();
}

TouchHoldButton* AxisHold(Transform* parent, const char* name, const char* label, ui::Place place, const char* axis,
                          float value) {
    auto* b = Hold(parent, name, label, place);
    b->axis = axis;
    b->axisValue = value;
    return b;
}

// Holds a Ref and tests it when the button is pressed, so a button with no manager behind it does
// nothing.
std::function<void()> Call(GameManager* gm, void (GameManager::*op)()) {
    Ref<GameManager> m(gm);
    return [m, op] {
        if (m) (m.Get()->*op)();
    };
}
}  // namespace

// Pedals and steering sit in one group that the dashboard receives as a whole. The engine, horn,
// light and reset buttons hang directly on the canvas, so hiding the group leaves them visible.
void BuildCarControls(Transform* canvas, GameManager* gm) {
    GameObject* driving = ui::Node(canvas, "DrivingButtons", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}});
    ui::Rect(driving)->FillParent();
    Transform* d = driving->transform();
    AxisHold(d, "SteerLeft", "<", {{0, 0}, {170, 190}, {220, 220}}, "Horizontal", -1);
    AxisHold(d, "SteerRight", ">", {{0, 0}, {420, 190}, {220, 220}}, "Horizontal", 1);
    AxisHold(d, "Accelerate", "GAS", {{1, 0}, {-170, 230}, {200, 300}}, "Vertical", 1);
    AxisHold(d, "Brake", "BRAKE", {{1, 0}, {-400, 190}, {220, 220}}, "Vertical", -1);
    // The hand brake reports a key instead of an axis, so it can be held together with the pedals
    // without changing the \"Vertical\" value.
    Hold(d, "HandBrake", "HAND", {{1, 0}, {-400, 430}, {180, 160}})->key = KeyCode::Space;

    auto* dash = canvas->gameObject()->AddComponent<CarDashboard>();
    dash->controllerButtons = Ref<GameObject>(driving);
    auto* engine = canvas->gameObject()->AddComponent<EngineStartController>();
    engine->carDashboardDisplay = Ref<CarDashboard>(dash);
    // The component exists before its two buttons because their handlers need a reference to it,
    // while it in turn needs the finished buttons.
    Ref<EngineStartController> e(engine);
    engine->startEngine = Ref<GameObject>(
        ui::TextButton(canvas, "StartEngine", "START ENGINE", {{0.5f, 0}, {0, 200}, {420, 140}}, palette::Grass,
                       [e] { if (e) e->StartCarEngine(); })->gameObject());
    engine->killEngine = Ref<GameObject>(
        ui::TextButton(canvas, "KillEngine", "ENGINE OFF", {{1, 1}, {-180, -350}, {260, 100}}, palette::Alert,
                       [e] { if (e) e->KillCarEngine(); })->gameObject());
    ui::TextButton(canvas, "Horn", "HORN", {{1, 1}, {-180, -465}, {260, 100}}, palette::Concrete,
                   Call(gm, &GameManager::PlayTrafficHorn));
    ui::TextButton(canvas, "Headlights", "LIGHTS", {{1, 1}, {-180, -580}, {260, 100}}, palette::Sun,
                   Call(gm, &GameManager::OnOffHeadlights));
    // Puts a car that rolled over back on its wheels.
    ui::TextButton(canvas, "ResetCar", "RESET", {{0, 0}, {295, 400}, {240, 100}}, palette::Concrete,
                   Call(gm, &GameManager::ResetCar));
}

void BuildTankControls(Transform* canvas, GameManager* gm, GameObject* tank) {
    // Aim by dragging on the right half (the follow camera reads it); the buttons sit on top of it.
    ui::Box(canvas, "AimRegion", {{1, 0.5f}, {-480, 0}, {960, 1080}}, Color(1, 1, 1, 0.01f))
        ->gameObject()
        ->AddComponent<CameraOrbitInput>()
        ->sensitivity = 2;

    // The four buttons form a cross in a 640 square. Each is 200 wide and set 10 in from its edge,
    // which leaves a free middle of 220 between opposite buttons.
    GameObject* buttons = ui::Node(canvas, "TouchButtons", {{0, 0}, {330, 330}, {640, 640}});
    Transform* b = buttons->transform();
    AxisHold(b, "Forward", "^", {{0.5f, 1}, {0, -110}, {200, 200}}, "Vertical", 1);
    AxisHold(b, "Back", "v", {{0.5f, 0}, {0, 110}, {200, 200}}, "Vertical", -1);
    AxisHold(b, "Left", "<", {{0, 0.5f}, {110, 0}, {200, 200}}, "Horizontal", -1);
    AxisHold(b, "Right", ">", {{1, 0.5f}, {-110, 0}, {200, 200}}, "Horizontal", 1);

    auto* stick = ui::Box(canvas, "SteeringWheel", {{0, 0}, {300, 300}, {380, 380}}, kPad);
    auto* handle = ui::Box(stick->transform(), "Handle", {{0.5f, 0.5f}, {0, 0}, {160, 160}}, kKnob);
    stick->gameObject()->AddComponent<TouchJoystick>()->handle = Ref<RectTransform>(ui::Rect(handle->gameObject()));
    // The stick overlaps the drive buttons in the same corner, so only one may show at a time. The
    // buttons are the style shown at the start.
    stick->gameObject()->SetActive(false);

    auto* style = canvas->gameObject()->AddComponent<TankControls>();
    style->steeringWheel = Ref<GameObject>(stick->gameObject());
    style->touchButtons = Ref<GameObject>(buttons);
    Ref<TankControls> s(style);
    ui::TextButton(canvas, "ControlStyle", "CONTROLS", {{1, 1}, {-190, -340}, {280, 100}}, palette::Concrete,
                   [s] { if (s) s->ChangeControls(); });
    Ref<GameManager> m(gm);
    // Looks up the current player at the moment of the press and does not use the tank passed to
    // this function. While the player is anything without a TankEnterExit, such as a walker, the
    // button does nothing.
    ui::TextButton(canvas, "Fire", "FIRE", {{1, 0}, {-200, 220}, {240, 240}}, palette::Alert, [m] {
        if (!m || !m->currentPlayer) return;
        if (auto* tank = m->currentPlayer->GetComponent<TankEnterExit>()) tank->ShootRocket();
    });
    auto* speed = ui::Label(canvas, "TankSpeedText", "00", {{0.5f, 0}, {-60, 90}, {200, 90}}, 64,
                            TextAnchor::MiddleRight, palette::Sun);
    ui::Label(canvas, "TankSpeedUnit", "km/h", {{0.5f, 0}, {110, 80}, {120, 60}}, 34, TextAnchor::MiddleLeft);
    // The tank may be null: the readout is still drawn, but nothing is linked to update it.
    if (auto* driving = tank ? tank->GetComponent<TankEnterExit>() : nullptr) driving->tankSpeedText = Ref<Text>(speed);
}
