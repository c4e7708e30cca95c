/*
 * Checks which objects hear about touching, overlapping and parting, in what order and at what
 * moment. The tests build a small scene, put a ContactRecorder on the objects of interest, step
 * the world and compare the recorded text, such as "TriggerEnter:Ball", or its counts. A new
 * overlap is noticed by a step, while deactivating an object or disabling its collider ends its
 * contacts within that very call. Two helper behaviours destroy objects from inside a callback,
 * while events are still being handed out.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {
// A ball moving along +x through a trigger box at x = 0, gravity off.
struct TriggerScene {
    GameObject* zone;
    GameObject* ball;
    ContactRecorder* zoneLog;
    ContactRecorder* ballLog;
};

// The ball carries the only Rigidbody of the scene; the zone is a bare collider, and a pair
// without a body on either side would report nothing. Both recorders are in place before the first
// step, so the first enter is caught.
TriggerScene MakeTriggerScene(float startX, float speed) {
    TriggerScene s;
    s.zone = GameObject::Create("Zone");
    auto* box = s.zone->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    s.zoneLog = s.zone->AddComponent<ContactRecorder>();
    s.ball = GameObject::Create("Ball");
    s.ball->transform()->SetPosition({startX, 0, 0});
    s.ball->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* rb = s.ball->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({speed, 0, 0});
    s.ballLog = s.ball->AddComponent<ContactRecorder>();
    return s;
}

// On impact, destroys its own object and then the thing it hit if that is the pane. The other
// object is fetched before the first DestroyImmediate, because this behaviour goes with its object
// and only the local pointer may still be used.
class Shatter : public Behaviour {
    TT_COMPONENT(Shatter)
    void OnCollisionEnter(const Collision& c) override {
        GameObject* other = c.gameObject;
        DestroyImmediate(gameObject());
        if (other->name == "Pane") DestroyImmediate(other);
    }
};

// Destroys whatever leaves its trigger, at once.
class Incinerator : public Behaviour {
    TT_COMPONENT(Incinerator)
    void OnTriggerExit(Collider& other) override {
        ++burned;
        DestroyImmediate(other.gameObject());
    }

  public:
    int burned = 0;
};

// Drops each entry with "Stay" anywhere in it, object name included, and keeps the order of the
// rest: Enter, Stay, Stay, Exit becomes Enter, Exit. This frees a test from the exact number of
// steps an overlap lasted.
std::vector<std::string> WithoutStays(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.find("Stay") == std::string::npos) out.push_back(e);
    return out;
}
}  // namespace

TEST_F(PhysicsTest, TriggerEnterStayExitArriveInOrderOnBothSides) {
    TriggerScene s = MakeTriggerScene(-3, 5);  // passes x = -1.25 .. 1.25 between t = 0.35 and 0.85 s
    StepPhysics(75);
    const auto& z = s.zoneLog->events;
    ASSERT_GE(z.size(), 3u);
    EXPECT_EQ(z.front(), "TriggerEnter:Ball");
    EXPECT_EQ(z.back(), "TriggerExit:Ball");
    for (size_t i = 1; i + 1 < z.size(); ++i) EXPECT_EQ(z[i], "TriggerStay:Ball");
    // The overlap is 2.5 m long and the ball covers 0.1 m per step, so about 25 steps; enter and
    // exit are taken off the size.
    EXPECT_NEAR(static_cast<int>(z.size()) - 2, 25, 2) << "about 0.5 s of stays";
    EXPECT_EQ(WithoutStays(s.ballLog->events),
              (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    EXPECT_EQ(s.ballLog->Count("Collision"), 0);
    EXPECT_NEAR(s.ball->GetComponent<Rigidbody>()->velocity().x, 5, 1e-4f) << "a trigger does not push";
}

TEST_F(PhysicsTest, LeavingTheWorldEndsTriggerContactsAtOnce) {
    TriggerScene s = MakeTriggerScene(0, 0);
    StepPhysics(2);
    ASSERT_EQ(s.zoneLog->Count("TriggerEnter"), 1);

    s.ball->SetActive(false);
    EXPECT_EQ(s.zoneLog->events.back(), "TriggerExit:Ball") << "sent during SetActive";
    EXPECT_EQ(s.ballLog->Count("TriggerExit"), 0) << "the deactivated side hears nothing";
    StepPhysics(2);
    EXPECT_EQ(s.zoneLog->Count("TriggerExit"), 1);

    s.ball->SetActive(true);
    StepPhysics();
    EXPECT_EQ(s.zoneLog->Count("TriggerEnter"), 2);

    s.ball->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(s.zoneLog->Count("TriggerExit"), 2);
    EXPECT_EQ(s.ballLog->Count("TriggerExit"), 1) << "a disabled collider's own object still hears it";
    s.ball->GetComponent<SphereCollider>()->SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(s.zoneLog->Count("TriggerEnter"), 3);

    Destroy(s.ball);
    // Destroy waits for the end of the frame, so a frame has to run before the exit can be seen.
    // The ball pointer is dead from here on; only the zone's log is read.
    Step(kStep);
    EXPECT_EQ(s.zoneLog->Count("TriggerExit"), 3) << "destroyed at the end of the frame";
    StepPhysics(2);
    EXPECT_EQ(s.zoneLog->events.back(), "TriggerExit:Ball");
}

TEST_F(PhysicsTest, ExitCallbackMayDestroyTheLeavingObject) {
    TriggerScene s = MakeTriggerScene(0, 0);
    auto* fire = s.zone->AddComponent<Incinerator>();
    // Both scenes lie at the origin, so each zone holds both balls, but only the first zone burns.
    // Of four colliders three remain after the first exit and two after the second.
    TriggerScene t = MakeTriggerScene(0.3f, 0);
    StepPhysics(2);
    s.ball->GetComponent<SphereCollider>()->SetEnabled(false);  // its exit destroys it mid-disable
    EXPECT_EQ(fire->burned, 1);
    EXPECT_EQ(physics->colliderCount(), 3) << "the burned ball left the world at once";
    t.ball->SetActive(false);
    EXPECT_EQ(fire->burned, 2);
    StepPhysics(3);
    EXPECT_EQ(physics->colliderCount(), 2) << "only the two zones are left";
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSide) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    StaticBox("Post", {0, 0, 0}, {1, 1, 1});
    GameObject* sleeper = DynamicBox("Sleeper", {1, 0, 0})->gameObject();
    sleeper->GetComponent<Rigidbody>()->isKinematic = true;
    StepPhysics(3);
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Post"), 0) << "static against static: nothing";
    EXPECT_EQ(zoneLog->Count("TriggerEnter:Sleeper"), 1) << "a kinematic body counts";
    EXPECT_EQ(zoneLog->Count("TriggerStay:Sleeper"), 2);
}

TEST_F(PhysicsTest, CallbacksReachTheBodyObjectOfAChildCollider) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 0, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* carLog = car->AddComponent<ContactRecorder>();
    // The collider sits on the child and the Rigidbody on the parent. The contact is told to both
    // objects: the one that owns the collider and the one that owns the body it belongs to.
    GameObject* body = GameObject::Create("Body", car->transform());
    body->AddComponent<BoxCollider>();
    auto* bodyLog = body->AddComponent<ContactRecorder>();
    StepPhysics();
    EXPECT_EQ(carLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(bodyLog->Count("TriggerEnter:Zone"), 1);
}

TEST_F(PhysicsTest, CollisionReportsContactsImpulseAndRelativeVelocity) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    Rigidbody* box = DynamicBox("Box", {0, 1.5f, 0}, 2);
    auto* boxLog = box->gameObject()->AddComponent<ContactRecorder>();
    // The underside of the box starts 1 m up and lands after about 0.45 s, or 23 steps; the
    // remaining 17 or so leave room for more than ten stays.
    StepPhysics(40);
    ASSERT_EQ(boxLog->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter:Box"), 1);
    EXPECT_GT(boxLog->Count("CollisionStay:Ground"), 10);

    const Collision& c = boxLog->lastEnter;
    EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount(), 1);
    for (const ContactPoint& p : c.contacts) {
        EXPECT_TRUE(Vector3::Approximately(p.normal, {0, 1, 0}, 1e-3f)) << "away from the ground";
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_EQ(p.otherCollider, ground->GetComponent<Collider>());
    }
    const float impactSpeed = std::sqrt(2 * 9.81f * 1.0f);
    // Contact is found within a step of touching, so allow two steps of gravity.
    EXPECT_NEAR(c.relativeVelocity.y, impactSpeed, 2 * 9.81f * kStep) << "ground minus box: upwards";
    EXPECT_GT(c.impulse.y, 0) << "the ground pushed the box up";
    // Stopping 2 kg at about 4.43 m/s takes an impulse near 8.9; the margin is 35 percent of that.
    EXPECT_NEAR(c.impulse.y, 2 * impactSpeed, 0.35f * 2 * impactSpeed);
    EXPECT_TRUE(Vector3::Approximately(groundLog->lastEnter.impulse, -c.impulse, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(groundLog->lastEnter.contacts[0].normal, {0, -1, 0}, 1e-3f));

    box->SetVelocity({0, 5, 0});
    StepPhysics(5);
    EXPECT_EQ(boxLog->Count("CollisionExit:Ground"), 1);
}

TEST_F(PhysicsTest, CollisionImpulseGrowsWithImpactSpeed) {
    Ground();
    std::vector<float> impulses;
    for (float height : {0.5f, 2.0f, 8.0f}) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0, height + 0.5f, 0});
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
        auto* log = ball->AddComponent<ContactRecorder>();
        // Steps only until the impact, so the first contact is the one measured. The limit of 200
        // steps, 4 s, is ample for the longest fall of about 1.3 s.
        for (int i = 0; i < 200 && log->Count("CollisionEnter") == 0; ++i) StepPhysics();
        ASSERT_EQ(log->Count("CollisionEnter"), 1);
        impulses.push_back(log->lastEnter.impulse.magnitude());
        // Cleared at once, since the next ball falls on the same spot. The log goes with it, so
        // the impulse was stored beforehand.
        DestroyImmediate(ball);
    }
    // Impact speed doubles from each height to the next; so does the impulse, roughly.
    EXPECT_GT(impulses[1], impulses[0] * 1.5f);
    EXPECT_GT(impulses[2], impulses[1] * 1.5f);
    EXPECT_LT(impulses[2], impulses[1] * 2.5f);
}

TEST_F(PhysicsTest, KinematicAndStaticPairsReportNoCollision) {
    GameObject* wall = StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
    auto* wallLog = wall->AddComponent<ContactRecorder>();
    // Spans x = 0 to 1 and so overlaps the wall, which ends at 0.5: the silence is due to the kind
    // of pair, not to a gap.
    Rigidbody* k = DynamicBox("Mover", {0.5f, 0, 0});
    k->isKinematic = true;
    StepPhysics(3);
    EXPECT_TRUE(wallLog->events.empty());
}

TEST_F(PhysicsTest, CallbacksMayDestroyObjectsTheyAreTold) {
    // On impact the crate destroys itself and the pane it hit, at once.
    GameObject* pane = StaticBox("Pane", {0, 0, 0}, {4, 0.2f, 4});
    pane->AddComponent<ContactRecorder>();
    Rigidbody* crate = DynamicBox("Crate", {-1, 1, 0});
    crate->gameObject()->AddComponent<Shatter>();
    crate->gameObject()->AddComponent<ContactRecorder>();
    // Has only 0.1 m to fall against 0.4 m for the crate, so it already lies on the pane when the
    // pane is destroyed.
    Rigidbody* other = DynamicBox("Other", {1.2f, 0.7f, 0});
    auto* otherLog = other->gameObject()->AddComponent<ContactRecorder>();
    StepPhysics(60);
    EXPECT_EQ(physics->colliderCount(), 1);
    // A contact ended by destruction still gets its exit, so enters and exits balance.
    EXPECT_EQ(otherLog->Count("CollisionExit:Pane"), otherLog->Count("CollisionEnter:Pane"));
    EXPECT_LT(other->transform()->position().y, -1) << "with the pane gone the other crate falls";
}

TEST_F(PhysicsTest, LayerMatrixLetsLayersPassThrough) {
    constexpr int kGhost = 9;
    Ground();
    Rigidbody* ghost = DynamicBox("Ghost", {0, 2, 0});
    ghost->gameObject()->layer = kGhost;
    Rigidbody* solid = DynamicBox("Solid", {3, 0.5f, 0});
    Physics::IgnoreLayerCollision(kGhost, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, kGhost));
    StepPhysics(50);
    EXPECT_LT(ghost->transform()->position().y, -2);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);

    // Changed while resting: the solid box sinks once its layer stops colliding.
    Physics::IgnoreLayerCollision(kGhost, 0, false);
    // The pair is first allowed again, then the box joins the ghost layer, and the last call must
    // end the contact it rests on.
    solid->gameObject()->layer = kGhost;
    Physics::IgnoreLayerCollision(kGhost, 0);
    StepPhysics(30);
    EXPECT_LT(solid->transform()->position().y, 0);
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down())) << "queries ignore the matrix";
}

namespace {
// Overrides no contact callback itself: it inherits the recorder's.
class InheritedRecorder : public ContactRecorder {
    TT_COMPONENT(InheritedRecorder)
};
}  // namespace

// The ground has many colliders and no receiver at first: receivers added, removed and
// inherited later must be found, and the one left behind must not be called.
TEST_F(PhysicsTest, ContactReceiversAddedAndRemovedLaterAreFollowed) {
    GameObject* ground = Ground();
    for (int i = 0; i < 50; ++i) {
        auto* box = ground->AddComponent<BoxCollider>();
        box->center = {static_cast<float>(i) * 3 + 20, 0, 40};
    }
    DynamicBox("Crate", {0, 0.5f, 0});
    // The contact begins while nobody listens, so the recorders added later see stays, not the
    // enter.
    StepPhysics(5);
    EXPECT_EQ(ground->contactReceiverCount(), 0);

    auto* direct = ground->AddComponent<ContactRecorder>();
    auto* inherited = ground->AddComponent<InheritedRecorder>();
    EXPECT_EQ(ground->contactReceiverCount(), 2);
    StepPhysics(3);
    EXPECT_EQ(direct->Count("CollisionStay:Crate"), 3);
    EXPECT_EQ(inherited->Count("CollisionStay:Crate"), 3);

    // The pointer to this recorder must not be used after this; the other one goes on from 3 stays
    // to 5.
    DestroyImmediate(direct);
    EXPECT_EQ(ground->contactReceiverCount(), 1);
    StepPhysics(2);
    EXPECT_EQ(inherited->Count("CollisionStay:Crate"), 5);
}
