/*
 * Checks props that act by themselves: debris, kicked parts, triggers, breakable objects, notices
 * and decoration. Each test builds its objects in an empty scene, lets simulated time run and
 * looks at speed, active state or existence. Tests that need physics hold the system as a local,
 * so it ends with the test body, before the fixture's tear-down. Where a component acts on being
 * shown, its object is switched off, set up and then switched on, and that order has to be kept.
 */
#include <gtest/gtest.h>

#include "gameplay/GameManager.h"
#include "gameplay/HealthDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Viewport.h"
#include "support/EngineFixture.h"
#include "world/AutoExplosion.h"
#include "world/AutoHide.h"
#include "world/EventTriggererr.h"
#include "world/ExplosionForceOnThisPart.h"
#include "world/HideItemWhichIsNotRendering.h"
#include "world/ImpactDamage.h"

namespace {
class Props : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmptyScene();
    }
    static Rigidbody* Body(const char* name, Vector3 at, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        auto* body = go->AddComponent<Rigidbody>();
        // With gravity off, a change of speed can only come from the component or the hit under
        // test.
        body->useGravity = false;
        return body;
    }
};

TEST_F(Props, DebrisFliesApartAndIsGoneAfterFiveSeconds) {
    PhysicsSystem physics;
    // The quiet run is the control: the same debris without a blast must stay at or below 0.5 m/s.
    for (bool blast : {false, true}) {
        auto* debris = GameObject::Create(blast ? "Blast" : "Quiet");
        debris->SetActive(false);  // set up, then shown, as a wreck is
        auto* piece = Body("Piece", {1, 0, 0}, debris->transform());
        auto* explosion = debris->AddComponent<AutoExplosion>();
        explosion->performAutoExplosion = blast;
        // Equal minimum and maximum leave no spread, so the force is 100 and the radius 10 in each
        // run.
        explosion->explosionForceMin = explosion->explosionForceMax = 100;
        explosion->explosionRadiusMin = explosion->explosionRadiusMax = 10;
        debris->SetActive(true);
        Simulate(0.2f);
        EXPECT_EQ(piece->velocity().magnitude() > 0.5f, blast);
        EXPECT_GE(piece->velocity().y, 0) << "thrown upwards";
        // 0.2 s and 4.9 s make 5.1 s, just past the five. The piece is a child of the debris and
        // goes with it, so its pointer must not be used after this.
        Simulate(4.9f);
        EXPECT_FALSE(GameObject::Find(blast ? "Blast" : "Quiet")) << "removed five seconds after it showed";
    }
}

TEST_F(Props, KickedPartGoesItsWayAndAZeroDirectionDoesNothing) {
    PhysicsSystem physics;
    auto* part = Body("Lid", {0, 0, 0});
    // Switched off so that the force can be set before the kick happens. On an active object the
    // component could act with its default values.
    part->gameObject()->SetActive(false);
    auto* kick = part->gameObject()->AddComponent<ExplosionForceOnThisPart>();
    kick->force = 5;
    part->gameObject()->SetActive(true);
    Simulate(0.05f);
    // The direction is left at its default, which this shows to be upwards: a force of 5 gives 5
    // m/s.
    EXPECT_NEAR(part->velocity().y, 5, 0.1f);

    auto* still = Body("Still", {5, 0, 0});
    still->gameObject()->SetActive(false);
    // A zero vector has no direction to scale. The exact comparison below would also fail if the
    // speed had become NaN.
    still->gameObject()->AddComponent<ExplosionForceOnThisPart>()->forceDirection = Vector3::zero();
    still->gameObject()->SetActive(true);
    Simulate(0.05f);
    EXPECT_EQ(still->velocity(), Vector3::zero());
}

TEST_F(Props, TriggerComparesTheRootTagWhenAsked) {
    PhysicsSystem physics;
    auto* trigger = GameObject::Create("Trigger");
    auto* box = trigger->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    auto* events = trigger->AddComponent<EventTriggererr>();
    events->compareRootTag = true;
    int entered = 0;
    events->onTriggerEnterEvent.AddListener([&] { ++entered; });

    auto* vehicle = GameObject::Create("Vehicle");
    vehicle->tag = "Player";
    // The box reaches 2 m from the origin, so the vehicle starts well outside. The step at that
    // place comes first, so that the later move counts as an entry.
    vehicle->transform()->SetPosition({20, 0, 0});
    Body("Door", {20, 0, 0}, vehicle->transform());  // untagged part of a tagged hierarchy
    Step();
    // Moving the parent carries the door along, and the door holds the collider. One entry is
    // expected although the door then stays inside for several steps.
    vehicle->transform()->SetPosition({0, 0, 0});
    Simulate(0.1f);
    EXPECT_EQ(entered, 1);
}

TEST_F(Props, OnlyAHeavyFastHitWrecksAProp) {
    PhysicsSystem physics;
    auto* prop = GameObject::Create("Barrel");
    prop->AddComponent<BoxCollider>();
    prop->AddComponent<HealthDamage>();
    prop->AddComponent<ImpactDamage>();
    // The slow car has to come first, because the same barrel is used for both and the fast hit
    // switches it off. The mass is the same, so only speed decides.
    for (float speed : {3.0f, 8.0f}) {
        auto* car = Body("Car", {-3, 0, 0});
        car->mass = 1200;
        car->SetVelocity(Vector3(speed, 0, 0));
        Simulate(0.6f);
        EXPECT_EQ(prop->activeSelf(), speed < 5) << speed;
        Destroy(car->gameObject());
        Step();
    }
}

TEST_F(Props, NoticeHidesTwoSecondsAfterEachShowing) {
    auto* notice = GameObject::Create("Notice");
    notice->AddComponent<AutoHide>();
    Simulate(1);
    // Shown again after 1 s, the notice is due to hide at 3 s instead of 2 s. It is therefore
    // still up at 2.5 s and gone at 3.1 s.
    notice->SetActive(false);
    notice->SetActive(true);
    Simulate(1.5f);
    EXPECT_TRUE(notice->activeSelf()) << "the first showing's hide was cancelled";
    Simulate(0.6f);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(Props, DecorationFarBehindSwitchesOffWhileOneInViewStays) {
    Viewport::SetSize(1280, 720);
    RenderSystem render;
    auto* player = GameObject::Create("Player");
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->currentPlayer = Ref<GameObject>(player);
    auto* cam = GameObject::Create("Camera");
    // The far plane at 300 m keeps the lamp at 95 m well within the camera's depth.
    cam->AddComponent<Camera>()->farClipPlane = 300;
    auto lamp = [](const char* name, float z) {
        auto* go = CreatePrimitive(PrimitiveType::Box, name);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<HideItemWhichIsNotRendering>()->myMesh = Ref<Renderer>(go->GetComponent<MeshRenderer>());
        return go;
    };
    // Both lamps are 95 m from the player at the origin, one on each side, so only being in view
    // tells them apart.
    GameObject* behind = lamp("Behind", -95);
    GameObject* ahead = lamp("Ahead", 95);
    Simulate(2.2f);
    EXPECT_FALSE(behind->activeSelf());
    EXPECT_TRUE(ahead->activeSelf());
}
}  // namespace
