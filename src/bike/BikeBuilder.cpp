#include "bike/BikeBuilder.h"

#include "bike/TorvaneBikeController.h"
#include "platform/audio/SynthClips.h"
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

}  // namespace

float BikeBuilder::MountHeight(float wheelRadius) {
    // Where the default spring holds the body up: about 78 % of a wheel radius.
    return wheelRadius * 0.78f;
}

GameObject* BikeBuilder::Build(const BikeBuildOptions& options) {
    const Paint paint;
    const float r = options.wheelRadius;
    const float half = options.wheelbase * 0.5f;
    const float mount = MountHeight(r);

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

    Transform* rotator = Node("Rotator", root->transform(), {});
    // Wheelies pivot on the rear tyre's contact, leaning on the line under the wheels.
    Transform* wheelie = Node("WheelieTransform", rotator, {0, 0, -half});
    Transform* lean = Node("LeanTransform", wheelie, {0, 0, half});
    Transform* model = Node("BikeModel", lean, {});
    Transform* body = Node("BodyMesh", model, {});

    Transform* frontMount = Node("FrontWheelParent", lean, {0, mount, half}, Quaternion::Euler(-15, 0, 0));
    Transform* rearMount = Node("RearWheelParent", lean, {0, mount, -half});
    Transform* frontWheel = Node("FrontWheel", frontMount, {});
    Transform* rearWheel = Node("RearWheel", rearMount, {});
    SpokedWheel(frontWheel, r, paint);
    SpokedWheel(rearWheel, r, paint);

    // Frame, engine, tank, seat, tail and swing arm.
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

    // Handlebar and fork turn about the raked head tube.
    Transform* headTube = Node("BikeSteeringParent", lean, {0, mount + 0.62f, half - 0.22f}, Quaternion::Euler(-15, 0, 0));
    Transform* steering = Node("BikeSteering", headTube, {});
    Transform* meshes = Node("SteeringMeshes", steering, {});
    Part(PrimitiveType::Cylinder, "Handlebar", paint.chrome, meshes, {0, 0.12f, 0}, {0.04f, 0.33f, 0.04f}, {0, 0, 90});
    Part(PrimitiveType::Box, "Headlight", paint.chrome, meshes, {0, 0.02f, 0.1f}, {0.14f, 0.12f, 0.06f});
    const float forkLength = 0.62f;
    for (float x : {-0.09f, 0.09f})
        Part(PrimitiveType::Cylinder, "Fork", paint.chrome, meshes, {x, -forkLength * 0.5f, 0.0f},
             {0.045f, forkLength * 0.5f, 0.045f});
    Part(PrimitiveType::Box, "Fender", paint.body, meshes, {0, -0.16f, 0.02f}, {0.16f, 0.03f, 0.45f});

    auto* bike = root->AddComponent<TorvaneBikeController>();
    BikeReferences& refs = bike->bikeReferences;
    refs.Rotator = rotator;
    refs.WheelieTransform = wheelie;
    refs.LeanTransform = lean;
    refs.FrontWheelParent = frontMount;
    refs.RearWheelParent = rearMount;
    refs.FrontWheel = frontWheel;
    refs.RearWheel = rearWheel;
    refs.BikeSteering = steering;
    refs.BikeSteeringParent = headTube;
    refs.SteeringMeshes = meshes;
    refs.BikeModel = model;
    refs.BodyMesh = body;
    refs.BikeRb = rb;
    refs.collider = capsule;
    refs.skidmarksPrefab = options.skidmarksPrefab;
    refs.tireSmokePrefab = options.tireSmokePrefab;

    BikeGeometry& g = bike->bikeGeometry;
    g.FrontWheelRadius = g.RearWheelRadius = r;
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
    engine->clip = SynthClips::EngineLoop();
    engine->loop = true;
    engine->volume = 0.5f;
    engine->pitch = bike->bikeAudio.minPitch;
    auto* skid = root->AddComponent<AudioSource>();
    skid->clip = SynthClips::Skid();
    skid->loop = true;
    skid->mute = true;
    auto* shift = root->AddComponent<AudioSource>();
    shift->playOnAwake = false;
    shift->clip = SynthClips::ButtonClick();
    bike->bikeAudio.engineSound = engine;
    bike->bikeAudio.SkidSound = skid;
    bike->bikeAudio.gearShiftSound = shift;
    root->SetActive(true);
    return root;
}

}  // namespace Torvane
