#include "bike/BikeBuilder.h"

#include "bike/BikerAnimationTargets.h"
#include "bike/TorvaneBikeController.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Torvane {

namespace {

struct Paint {
    std::shared_ptr<Material> body = Material::Create(Color(0.85f, 0.12f, 0.10f));
    std::shared_ptr<Material> frame = Material::Create(Color(0.15f, 0.15f, 0.17f));
    std::shared_ptr<Material> chrome = Material::Create(Color(0.75f, 0.76f, 0.80f));
    std::shared_ptr<Material> rubber = Material::Create(Color(0.06f, 0.06f, 0.06f));
    std::shared_ptr<Material> seat = Material::Create(Color(0.10f, 0.08f, 0.07f));
};

Transform* Node(const char* name, Transform* parent, Vector3 localPosition,
                Quaternion localRotation = Quaternion::identity()) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(localPosition);
    t->SetLocalRotation(localRotation);
    return t;
}

Transform* Part(PrimitiveType type, const char* name, const std::shared_ptr<Material>& material, Transform* parent,
                Vector3 localPosition, Vector3 localScale, Vector3 euler = {}) {
    Transform* t = CreatePrimitive(type, name, material, parent)->transform();
    t->SetLocalPosition(localPosition);
    t->SetLocalRotation(Quaternion::Euler(euler));
    t->SetLocalScale(localScale);
    return t;
}

// Tyre, rim, hub and eight spokes around the local x axis.
void SpokedWheel(Transform* wheel, float radius, const Paint& paint) {
    const float width = 0.13f;
    // The unit cylinder is 1 across and 2 tall, along y: turned onto x.
    Part(PrimitiveType::Cylinder, "Tyre", paint.rubber, wheel, {}, {radius * 2, width * 0.5f, radius * 2}, {0, 0, 90});
    Part(PrimitiveType::Cylinder, "Rim", paint.chrome, wheel, {}, {radius * 1.5f, width * 0.55f, radius * 1.5f},
         {0, 0, 90});
    Part(PrimitiveType::Cylinder, "Hub", paint.frame, wheel, {}, {0.1f, width * 0.7f, 0.1f}, {0, 0, 90});
    for (int i = 0; i < 4; ++i)
        Part(PrimitiveType::Box, "Spoke", paint.chrome, wheel, {}, {0.02f, radius * 1.45f, 0.02f},
             {45.0f * static_cast<float>(i), 0, 0});
}


struct BikeModelParts {
    Transform *model, *body, *frontMount, *rearMount, *frontWheel, *rearWheel, *headTube, *steering, *meshes;
};

// The model under the lean pivot: body, wheels on their mounts, head tube, handlebar and fork.
BikeModelParts BuildModel(Transform* lean, const BikeBuildOptions& options) {
    const Paint paint;
    const float r = options.wheelRadius;
    const float half = options.wheelbase * 0.5f;
    const float mount = BikeBuilder::MountHeight(r);
    BikeModelParts p;
    p.model = Node("BikeModel", lean, {});
    p.body = Node("BodyMesh", p.model, {});

    p.frontMount = Node("FrontWheelParent", lean, {0, mount, half}, Quaternion::Euler(-15, 0, 0));
    p.rearMount = Node("RearWheelParent", lean, {0, mount, -half});
    p.frontWheel = Node("FrontWheel", p.frontMount, {});
    p.rearWheel = Node("RearWheel", p.rearMount, {});
    SpokedWheel(p.frontWheel, r, paint);
    SpokedWheel(p.rearWheel, r, paint);

    // Frame, engine, tank, seat, tail and swing arm.
    Transform* body = p.body;
    Part(PrimitiveType::Box, "Frame", paint.frame, body, {0, mount + 0.38f, 0.05f}, {0.12f, 0.1f, 1.0f}, {-12, 0, 0});
    Part(PrimitiveType::Box, "Engine", paint.chrome, body, {0, mount + 0.12f, 0.0f}, {0.3f, 0.32f, 0.45f});
    Part(PrimitiveType::Capsule, "Tank", paint.body, body, {0, mount + 0.55f, 0.18f}, {0.34f, 0.2f, 0.3f},
         {90, 0, 0});
    Part(PrimitiveType::Box, "Seat", paint.seat, body, {0, mount + 0.52f, -0.3f}, {0.26f, 0.08f, 0.5f});
    Part(PrimitiveType::Wedge, "Tail", paint.body, body, {0, mount + 0.5f, -0.62f}, {0.24f, 0.14f, 0.3f},
         {0, 180, 0});
    Part(PrimitiveType::Box, "SwingArm", paint.frame, body, {0.1f, mount + 0.05f, -half * 0.5f},
         {0.05f, 0.06f, half}, {8, 0, 0});
    Part(PrimitiveType::Cylinder, "Exhaust", paint.chrome, body, {0.17f, mount + 0.05f, -0.4f}, {0.08f, 0.3f, 0.08f},
         {80, 0, 0});
    for (float x : {-0.16f, 0.16f})
        Part(PrimitiveType::Box, "FootPeg", paint.chrome, body, {x, mount + 0.02f, -0.12f}, {0.1f, 0.03f, 0.04f});

    // Handlebar and fork turn about the raked head tube.
    p.headTube = Node("BikeSteeringParent", lean, {0, mount + 0.62f, half - 0.22f}, Quaternion::Euler(-15, 0, 0));
    p.steering = Node("BikeSteering", p.headTube, {});
    p.meshes = Node("SteeringMeshes", p.steering, {});
    Part(PrimitiveType::Cylinder, "Handlebar", paint.chrome, p.meshes, {0, 0.12f, 0}, {0.04f, 0.33f, 0.04f}, {0, 0, 90});
    Part(PrimitiveType::Box, "Headlight", paint.chrome, p.meshes, {0, 0.02f, 0.1f}, {0.14f, 0.12f, 0.06f});
    const float forkLength = 0.62f;
    for (float x : {-0.09f, 0.09f})
        Part(PrimitiveType::Cylinder, "Fork", paint.chrome, p.meshes, {x, -forkLength * 0.5f, 0.0f},
             {0.045f, forkLength * 0.5f, 0.045f});
    Part(PrimitiveType::Box, "Fender", paint.body, p.meshes, {0, -0.16f, 0.02f}, {0.16f, 0.03f, 0.45f});
    return p;
}

// Where the rider's hips, spine, feet and hands go in each riding state, on the bike model.
BikerAnimationTargets* BuildPoseTargets(const BikeModelParts& p, const BikeBuildOptions& options) {
    const float mount = BikeBuilder::MountHeight(options.wheelRadius);
    auto* set = p.model->gameObject()->AddComponent<BikerAnimationTargets>();
    Transform* poses = Node("RiderPoses", p.model, {});
    auto pose = [&](const char* name, Vector3 at, Vector3 euler = {}) {
        return Ref<Transform>(Node(name, poses, at, Quaternion::Euler(euler)));
    };
    // Seated, leaning onto the bars more the faster it goes; standing on the pegs in the air.
    const float seat = mount + 0.6f;
    set->hipIdleTarget = pose("HipIdle", {0, seat, -0.34f});
    set->hipNormalSpeedTarget = pose("HipNormalSpeed", {0, seat, -0.3f}, {5, 0, 0});
    set->hipHighSpeedTarget = pose("HipHighSpeed", {0, seat + 0.03f, -0.24f}, {10, 0, 0});
    set->hipInAirTarget = pose("HipInAir", {0, seat + 0.14f, -0.26f}, {8, 0, 0});
    set->hipReverseTarget = pose("HipReverse", {0, seat - 0.02f, -0.38f});
    set->spineIdleTarget = pose("SpineIdle", {0, seat, -0.3f}, {12, 0, 0});
    set->spineNormalSpeedTarget = pose("SpineNormalSpeed", {0, seat, -0.3f}, {30, 0, 0});
    set->spineHighSpeedTarget = pose("SpineHighSpeed", {0, seat, -0.3f}, {48, 0, 0});
    set->spineReverseTarget = pose("SpineReverse", {0, seat, -0.3f}, {4, 0, 0});
    // Feet on the street beside the bike, on the pegs, or pushing it backwards.
    set->leftlegIdleTarget = pose("LeftFootIdle", {-0.36f, -0.02f, -0.08f});
    set->rightlegIdleTarget = pose("RightFootIdle", {0.36f, -0.02f, -0.08f});
    set->leftlegInMotionTarget = pose("LeftFootOnPeg", {-0.2f, mount + 0.06f, -0.14f});
    set->rightlegInMotionTarget = pose("RightFootOnPeg", {0.2f, mount + 0.06f, -0.14f});
    set->leftlegReverseTarget = pose("LeftFootReverse", {-0.36f, -0.02f, -0.1f});
    set->rightlegReverseTarget = pose("RightFootReverse", {0.36f, -0.02f, -0.1f});
    // Grips at the ends of the handlebar, turning with it.
    auto grip = [&](const char* name, float x, float back) {
        return Ref<Transform>(Node(name, p.meshes, {x, 0.12f, -back}));
    };
    set->leftHandTarget = grip("LeftGrip", -0.3f, 0);
    set->rightHandTarget = grip("RightGrip", 0.3f, 0);
    set->leftHandReverseTarget = grip("LeftGripReverse", -0.26f, 0.04f);
    set->rightHandReverseTarget = grip("RightGripReverse", 0.26f, 0.04f);
    return set;
}

}  // namespace

GameObject* BikeBuilder::BuildDummyTemplate(const BikeBuildOptions& options) {
    GameObject* root = GameObject::CreateTemplate(options.name + "Dummy");
    const BikeModelParts parts = BuildModel(root->transform(), options);
    const float mount = MountHeight(options.wheelRadius);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 180;
    rb->angularDrag = 0.5f;
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto* frame = root->AddComponent<BoxCollider>();
    frame->center = {0, mount + 0.35f, 0};
    frame->size = {0.34f, 0.55f, options.wheelbase};
    for (Transform* wheel : {parts.frontMount, parts.rearMount}) {
        auto* tyre = wheel->gameObject()->AddComponent<SphereCollider>();
        tyre->radius = options.wheelRadius;
    }
    return root;
}

float BikeBuilder::MountHeight(float wheelRadius) {
    // Where the default spring holds the body up: about 78 % of a wheel radius.
    return wheelRadius * 0.78f;
}

GameObject* BikeBuilder::Build(const BikeBuildOptions& options) {
    GameObject* root = GameObject::Create(options.name, options.parent);
    // Built asleep so the controller wakes with every reference in place.
    root->SetActive(false);
    root->tag = "Player";
    root->layer = kBikeBodyLayer;
    root->transform()->SetPositionAndRotation(options.position, options.rotation);

    // The body never tumbles: heading and tilt live in the Rotator.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 180;
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->center = {0, 0.95f, 0};
    capsule->radius = 0.4f;
    capsule->height = 1.1f;

    const float half = options.wheelbase * 0.5f;
    Transform* rotator = Node("Rotator", root->transform(), {});
    // Wheelies pivot on the rear tyre's contact, leaning on the line under the wheels.
    Transform* wheelie = Node("WheelieTransform", rotator, {0, 0, -half});
    Transform* lean = Node("LeanTransform", wheelie, {0, 0, half});
    const BikeModelParts parts = BuildModel(lean, options);

    auto* bike = root->AddComponent<TorvaneBikeController>();
    BikeReferences& refs = bike->bikeReferences;
    refs.Rotator = rotator;
    refs.WheelieTransform = wheelie;
    refs.LeanTransform = lean;
    refs.FrontWheelParent = parts.frontMount;
    refs.RearWheelParent = parts.rearMount;
    refs.FrontWheel = parts.frontWheel;
    refs.RearWheel = parts.rearWheel;
    refs.BikeSteering = parts.steering;
    refs.BikeSteeringParent = parts.headTube;
    refs.SteeringMeshes = parts.meshes;
    refs.BikeModel = parts.model;
    refs.BodyMesh = parts.body;
    refs.BikeRb = rb;
    refs.collider = capsule;
    refs.skidmarksPrefab = options.skidmarksPrefab;
    refs.BikerAnimationTargets = BuildPoseTargets(parts, options);
    refs.tireSmokePrefab = options.tireSmokePrefab;

    BikeGeometry& g = bike->bikeGeometry;
    g.FrontWheelRadius = g.RearWheelRadius = options.wheelRadius;
    g.FrontWheelWidth = g.RearWheelWidth = 0.13f;

    // City scale: about 110 km/h flat out, four gears below it.
    BikeSettings& s = bike->bikeSettings;
    s.maxSpeed = 30;
    s.acceleration = 9;
    // A short wheelbase turns sharply: a smaller lock and firmer grip keep the line.
    s.maxTurnAngle = 10;
    s.frictionCoefficient = 0.8f;
    // At speed the lock closes to about 1.5 g of cornering, the lean eases in over some
    // 0.3 s and the brake pulls like a road bike's (about 11 m/s^2), not a wall.
    bike->bikeCurves.SteeringCurve = ResponseCurve{{0, 1}, {0.5f, 0.5f}, {1, 0.13f}};
    s.leaningAnimationSpeed = 3.3f;
    s.deceleration = 11;
    bike->gearSpeeds = {7, 13, 19, 25};

    auto* engine = root->AddComponent<AudioSource>();
    engine->clip = ClipLibrary::Get("EngineLoop");
    engine->loop = true;
    engine->volume = 0.5f;
    engine->pitch = bike->bikeAudio.minPitch;
    auto* skid = root->AddComponent<AudioSource>();
    skid->clip = ClipLibrary::Get("Skid");
    skid->loop = true;
    skid->mute = true;
    auto* shift = root->AddComponent<AudioSource>();
    shift->playOnAwake = false;
    shift->clip = ClipLibrary::Get("ButtonClick");
    bike->bikeAudio.engineSound = engine;
    bike->bikeAudio.SkidSound = skid;
    bike->bikeAudio.gearShiftSound = shift;
    root->SetActive(true);
    return root;
}

}  // namespace Torvane
