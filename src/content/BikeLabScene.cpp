/*
 * Builds a straight test road, three bikes with different controllers and the BikeLab component
 * that runs them. The builder gives the lab the bikes' rigid bodies, the camera and the status
 * label. Start calls Next to choose the first bike, and Tab or the on-screen button calls it again
 * for the following one. Update reads the current body for the status line and the finish, and
 * LateUpdate places the camera by the same body.
 */
#include "content/BikeLabScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bike/AdvancedBikeController.h"
#include "bike/RaySuspendedBike.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {
constexpr float kRoadHalfWidth = 4;
constexpr float kRoadEnd = 150;  // metres down the road from the start line
constexpr int kBikeLayer = 9;    // off the suspension rays' ground layer

// Shows one bike at a time at the start line, follows it with the camera and says when it
// reaches the end of the road.
class BikeLab : public Behaviour {
    TT_COMPONENT(BikeLab)
    void ListFields(FieldTable& t) override {
        // The base class lists its fields before these four. reported_ is not in the table, so it
        // begins as false in a new component.
        Behaviour::ListFields(t);
        t.Copied(bikes);
        t.Copied(cameraRig);
        t.Copied(status);
        t.Copied(current);
    }
    // The order of this list is the order in which the bikes are ridden.
    std::vector<Ref<Rigidbody>> bikes;
    Ref<Transform> cameraRig;
    Ref<Text> status;
    // Stays -1 until the first Next, which makes it (-1 + 1) % 3 = 0 with three bikes. Current
    // reads a negative value as no bike chosen.
    int current = -1;

    void Start() override { Next(); }

    void Next() {
        if (bikes.empty()) return;
        // Wraps round after the last bike: with three, index 2 goes to 3 % 3 = 0. The check for an
        // empty list must come first, as the remainder by zero is undefined.
        current = (current + 1) % static_cast<int>(bikes.size());
        // Goes through the whole list and not just the old and new bike, because the bikes are all
        // built active and the first call has to hide the others.
        for (size_t i = 0; i < bikes.size(); ++i)
            if (bikes[i]) bikes[i]->gameObject()->SetActive(static_cast<int>(i) == current);
        Rigidbody* rb = bikes[current].Get();
        if (!rb) return;
        // Starts the bike above the road, whose surface is at y = 0, so it settles onto its
        // suspension. The speeds are cleared as well, or the bike would carry on with the motion
        // of its last ride.
        rb->SetPosition(Vector3(0, 1, 0));
        rb->SetRotation(Quaternion::identity());
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        // Lets the finish be logged again for the new ride.
        reported_ = false;
        Debug::Log("BikeLab: riding " + Name());
    }

    void Update() override {
        if (Input::GetKeyDown(KeyCode::Tab)) Next();
        Rigidbody* rb = Current();
        if (!rb) return;
        const Vector3 p = rb->position();
        // Speed is turned from metres per second into km/h, so 10 shows as 36. The start line is
        // at z = 0, which makes z the distance ridden; behind the line it shows 0. Both numbers
        // are cut, not rounded: 12.9 shows as 12.
        if (status)
            status->text = Name() + "   " + std::to_string(static_cast<int>(rb->velocity().magnitude() * 3.6f)) +
                           " km/h   " + std::to_string(static_cast<int>(std::max(0.0f, p.z))) + " m";
        // The flag keeps this to one message a ride, since z stays past the end on the frames that
        // follow.
        if (!reported_ && p.z > kRoadEnd) {
            reported_ = true;
            Debug::Log("BikeLab: " + Name() + " reached the end of the road");
        }
    }

    void LateUpdate() override {
        Rigidbody* rb = Current();
        if (!rb || !cameraRig) return;
        const Vector3 at = rb->position();
        // The offset is in world axes, so the camera stays on the -z side even when the bike turns
        // round. The position is set before the rotation because the view direction is worked out
        // from it: (0, 1, 0) - (0, 3, -8) = (0, -2, 8), slightly downwards.
        cameraRig->SetPosition(at + Vector3(0, 3, -8));
        cameraRig->SetRotation(Quaternion::LookRotation(at + Vector3(0, 1, 0) - cameraRig->position()));
    }

private:
    // Null before the first Next and when the chosen bike no longer exists. The index is checked
    // only for being negative, so the list must not shrink once a bike has been chosen.
    Rigidbody* Current() const { return current >= 0 ? bikes[current].Get() : nullptr; }
    std::string Name() const {
        Rigidbody* rb = Current();
        return rb ? rb->gameObject()->name : std::string();
    }
    bool reported_ = false;
};

// Position and size are relative to the parent, and with a null parent they are world values.
GameObject* Block(const std::string& name, Color colour, Transform* parent, Vector3 at, Vector3 size) {
    auto* go = CreatePrimitive(PrimitiveType::Box, name, Material::Create(colour), parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    return go;
}

// A wheel's hub, posed like its wheel; the tyre inside lies on its side round the axle.
GameObject* Wheel(const std::string& name, Transform* parent, Vector3 at) {
    // The hub is left unscaled and unturned, with the flattened, tipped tyre as its child. A
    // controller can then set the hub's pose outright without losing the tyre's quarter turn.
    auto* hub = GameObject::Create(name, parent);
    hub->transform()->SetLocalPosition(at);
    auto* tyre = CreatePrimitive(PrimitiveType::Cylinder, "Tyre", Material::Create(palette::Night), hub->transform());
    tyre->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    tyre->transform()->SetLocalScale(Vector3(0.7f, 0.12f, 0.7f));
    return hub;
}

void Road() {
    // A height of 1 centred at -0.5 puts the surface at y = 0. The verge runs beneath the road
    // with its top 0.02 lower, so the two surfaces do not flicker through each other.
    auto* road = Block("Road", palette::Asphalt, nullptr, {0, -0.5f, 200}, {kRoadHalfWidth * 2, 1, 520});
    road->AddComponent<BoxCollider>();
    // Solid too: a bike at the road's edge has its suspension ray over the grass.
    Block("Verge", palette::Grass, nullptr, {0, -0.52f, 200}, {60, 1, 520})->AddComponent<BoxCollider>();
    // Stripes stand every 8 metres from -40 up to 432, which makes 60 of them.
    for (float z = -40; z < 440; z += 8) Block("Stripe", palette::Concrete, nullptr, {0, 0.005f, z}, {0.15f, 0.01f, 3});
    Block("StartLine", palette::Concrete, nullptr, {0, 0.01f, 0}, {kRoadHalfWidth * 2, 0.02f, 0.4f});
    Block("EndLine", palette::Sun, nullptr, {0, 0.01f, kRoadEnd}, {kRoadHalfWidth * 2, 0.02f, 0.6f});
    for (const auto& [name, x] : {std::pair{"RoadLeft", -kRoadHalfWidth}, std::pair{"RoadRight", kRoadHalfWidth}}) {
        auto* marker = Block(name, palette::Alert, nullptr, {x, 0.5f, 0}, {0.3f, 1, 0.3f});
        marker->tag = name;
    }
}

// Makes a bike without controller or wheels, which the caller adds. Both kinds of bike look up the
// child named BikeVisual, so that name has to stay the same in all three functions.
Rigidbody* Body(const std::string& name, Color paint, float mass) {
    auto* bike = GameObject::Create(name);
    bike->layer = kBikeLayer;
    auto* rb = bike->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->angularDrag = 2;
    auto* box = bike->AddComponent<BoxCollider>();
    box->size = Vector3(0.5f, 0.5f, 1.8f);
    box->center = Vector3(0, 0.1f, 0);
    auto* visual = GameObject::Create("BikeVisual", bike->transform());
    Block("Body", paint, visual->transform(), {0, 0, 0}, {0.4f, 0.45f, 1.5f});
    Block("Seat", palette::Night, visual->transform(), {0, 0.3f, -0.3f}, {0.35f, 0.12f, 0.6f});
    return rb;
}

// Takes the controller as its base type, so the hybrid and the rush-hour bike share one setup.
Rigidbody* RaySuspended(RaySuspendedBike* bike, Rigidbody* rb) {
    bike->rb = Ref<Rigidbody>(rb);
    // A street bike's pull and top speed (about 110 km/h) rather than a rocket's.
    bike->acceleration = 12;
    bike->maxSpeed = 30;
    bike->bikeVisual = Ref<Transform>(rb->transform()->Find("BikeVisual"));
    // One ray cannot hold it upright: it stands on its own alignment, not on a roll.
    rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    // Read back from the field set above; the wheels hang on the visual and so follow whatever
    // pose the controller gives it.
    Transform* visual = bike->bikeVisual.Get();
    Wheel("FrontWheel", visual, {0, -0.55f, 0.75f});
    Wheel("RearWheel", visual, {0, -0.55f, -0.75f});
    return rb;
}

Rigidbody* WheelColliderBike() {
    Rigidbody* rb = Body("AdvancedBikeController", palette::Sky, 200);
    // Two wheels in a line do not stand by themselves; the lean is shown on the body instead.
    rb->constraints = RigidbodyConstraints::FreezeRotationZ;
    auto* bike = rb->gameObject()->AddComponent<AdvancedBikeController>();
    Transform* root = rb->transform();
    Transform* visual = root->Find("BikeVisual");
    bike->visualBody = Ref<Transform>(visual);
    auto* bar = GameObject::Create("Handlebar", visual);
    bar->transform()->SetLocalPosition({0, 0.45f, 0.6f});
    Block("Bar", palette::Concrete, bar->transform(), {0, 0, 0}, {0.8f, 0.06f, 0.06f});
    bike->handlebar = Ref<Transform>(bar->transform());
    auto* fork = GameObject::Create("FrontFork", visual);
    bike->frontFork = Ref<Transform>(fork->transform());
    auto* arm = GameObject::Create("RearSwingarm", visual);
    bike->rearSwingarm = Ref<Transform>(arm->transform());
    // One pass for each wheel, with the sign of z choosing the fork or the swingarm and the fields
    // to fill. The colliders hang on the root and the wheel meshes under the visual, so leaning
    // the visual does not tilt the colliders.
    for (const auto& [name, z] : {std::pair{"Front", 0.75f}, std::pair{"Rear", -0.75f}}) {
        auto* mount = GameObject::Create(std::string(name) + "WheelCollider", root);
        mount->transform()->SetLocalPosition({0, -0.2f, z});
        auto* wheel = mount->AddComponent<WheelCollider>();
        wheel->radius = 0.35f;
        wheel->suspensionDistance = 0.25f;
        wheel->suspensionSpring.spring = 20000;
        wheel->suspensionSpring.damper = 2500;
        auto* mesh = Wheel(std::string(name) + "Wheel", z > 0 ? fork->transform() : arm->transform(), {});
        (z > 0 ? bike->frontWheel : bike->rearWheel) = Ref<WheelCollider>(wheel);
        (z > 0 ? bike->frontWheelMesh : bike->rearWheelMesh) = Ref<Transform>(mesh->transform());
    }
    // Not comparable with the ray bikes' limit of 30, which is in metres per second and comes to
    // 108 km/h.
    bike->maxSpeed = 140;  // km/h
    return rb;
}
}  // namespace

void BuildBikeLabScene() {
    RenderSettings::skybox = SkyMaterial::Day();
    RenderSettings::fog = false;
    auto* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    RenderSettings::sun = Ref<Light>(sun->AddComponent<Light>());
    auto* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    Road();

    auto* lab = GameObject::Create("BikeLab")->AddComponent<BikeLab>();
    lab->cameraRig = Ref<Transform>(cam->transform());
    auto* hybrid = Body("HybridBikeController", palette::Sun, 180);
    // The bikes are added after the lab component exists, so its Start has to run later than this:
    // with an empty list Next returns at once and no bike is chosen.
    lab->bikes.push_back(Ref<Rigidbody>(RaySuspended(hybrid->gameObject()->AddComponent<HybridBikeController>(), hybrid)));
    auto* rush = Body("RushHourBikeController", palette::Alert, 180);
    lab->bikes.push_back(Ref<Rigidbody>(RaySuspended(rush->gameObject()->AddComponent<RushHourBikeController>(), rush)));
    lab->bikes.push_back(Ref<Rigidbody>(WheelColliderBike()));

    ui::EventSystemObject();
    auto* canvas = ui::Canvas("Canvas");
    Transform* c = canvas->transform();
    ui::Label(c, "Title", "BIKE LAB", {{0.5f, 1}, {0, -70}, {1000, 100}}, 70, TextAnchor::MiddleCenter, palette::Sun);
    lab->status = Ref<Text>(ui::Label(c, "Status", "", {{0.5f, 1}, {0, -160}, {1400, 70}}, 44));
    ui::Label(c, "Help", "W / S throttle and brake, A / D steer, Space brakes the wheel bike, Tab next bike",
              {{0.5f, 0}, {0, 60}, {1600, 60}}, 32);
    // The button's callback tests this Ref at each press, so it does nothing once the lab is gone.
    Ref<BikeLab> l(lab);
    ui::TextButton(c, "NextBikeButton", "NEXT BIKE", {{1, 1}, {-200, -90}, {320, 110}}, palette::Sky,
                   [l] { if (l) l->Next(); });
}
