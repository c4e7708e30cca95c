/*
 * Drives a tank, fires its rocket and turns its turret in a simulated scene. MakeTank assembles
 * the vehicle with player input off, and Crate supplies targets whose DamageCounter records what
 * reached them. In the rocket tests control runs from Fire through the simulated flight to the
 * onExplode event, after which the counters are read. The turret test rotates a camera instead and
 * follows the turret's yaw step by step.
 */
#include <gtest/gtest.h>

#include "VehicleScene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/vehicles/RocketLauncher.h"
#include "platform/vehicles/TankController.h"
#include "platform/vehicles/TankRig.h"
#include "platform/vehicles/TankTurretController.h"
#include "platform/weapons/Damage.h"

namespace {
// A target that counts what it took.
class DamageCounter : public Behaviour, public IDamageAbleItem {
public:
    TT_COMPONENT(DamageCounter)
    void ApplyDamage(const DamageData& d) override {
        ++hits;
        total += d.damage;
        lastSender = d.sender;
    }
    // Hits are counted apart from the total, so two hits of 50 cannot pass for one of 100.
    int hits = 0, total = 0;
    Ref<GameObject> lastSender;
};

class TankTest : public VehicleScene {
protected:
    TankController* MakeTank(Vector3 at = Vector3(0, 0.1f, 0)) {
        GameObject* root = GameObject::Create("Tank");
        root->transform()->SetPosition(at);
        TankController* tank = AssembleTank(root, TankRigSpec{});
        tank->useInput = false;
        return tank;
    }
    // A 1 m crate: a damage counter on the root, the collider on a child (found up the parents).
    GameObject* Crate(Vector3 at, bool dynamic) {
        GameObject* root = GameObject::Create("Crate");
        root->transform()->SetPosition(at);
        root->AddComponent<DamageCounter>();
        // A crate without a Rigidbody stays where it was put, which keeps the aimed-at target in
        // place; the push of the blast can be seen on a dynamic one.
        if (dynamic) root->AddComponent<Rigidbody>()->mass = 50;
        GameObject* shell = GameObject::Create("Shell", root->transform());
        shell->AddComponent<BoxCollider>();
        shell->AddComponent<BoxCollider>()->center = Vector3(0, 0.2f, 0);  // two colliders, one item
        return root;
    }
};
}  // namespace

TEST_F(TankTest, DrivesOnlyWithControlAndEngineAndKillEngineStopsIt) {
    TankController* tank = MakeTank();
    Simulate(1);
    tank->driveInput = 1;
    Simulate(2);
    // The drive input has been held for two seconds by now; the 0.3 leaves room for small movement
    // while the tank settles.
    EXPECT_LT(tank->transform()->position().z, 0.3f) << "neither flag set: the tracks hold still";
    tank->canControl = true;
    tank->engineRunning = true;
    Simulate(3);
    EXPECT_TRUE(tank->isGrounded());
    EXPECT_NEAR(tank->speed, tank->maxForwardSpeed, 0.5f);
    // Covering 12 m within three seconds takes an average of 4 m/s, so the tank must pick up speed
    // quickly.
    EXPECT_GT(tank->transform()->position().z, 12);
    tank->turnInput = 1;
    Simulate(1);
    EXPECT_GT(tank->direction, 0.9f);
    EXPECT_GT(tank->transform()->forward().x, 0.4f) << "turns right";
    tank->KillEngine();
    EXPECT_FALSE(tank->engineRunning);
    // Drive and turn inputs are both still 1, so the halt has to come from the dead engine.
    Simulate(2);
    EXPECT_LT(std::fabs(tank->speed), 0.2f);
    EXPECT_LT(tank->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f);
}

TEST_F(TankTest, RocketDamagesEveryItemInItsRadiusOnceAndPushesBodies) {
    TankController* tank = MakeTank();
    auto* launcher = tank->GetComponent<RocketLauncher>();
    Simulate(0.5f);
    EXPECT_FALSE(launcher->Fire()) << "inactive until someone is in the tank";

    // Read after the tank has settled, so that crates placed at this height lie in the line of
    // fire.
    Vector3 muzzle = launcher->muzzle->position();
    GameObject* wall = Crate(Vector3(0, muzzle.y, 25), false);
    // Off to the side of the rocket's path: it can be reached by the blast but is not what the
    // rocket strikes.
    GameObject* near = Crate(Vector3(2.5f, muzzle.y, 25), true);
    GameObject* far = Crate(Vector3(30, muzzle.y, 25), false);
    // Gives the tank a counter of its own, so that a hit on the shooter would show up.
    auto* tankItem = tank->gameObject()->AddComponent<DamageCounter>();
    Simulate(0.1f);

    launcher->OnActive = true;
    ASSERT_TRUE(launcher->Fire());
    EXPECT_FALSE(launcher->Fire()) << "still reloading";
    Vector3 burst;
    int bursts = 0;
    // Added after the shot but before time moves on, so the burst during the flight is still
    // caught.
    launcher->onExplode.AddListener([&](Vector3 at) { burst = at, ++bursts; });
    // Long enough for the flight of about 25 m and for the reload, which is checked at the end
    // through ready().
    Simulate(1.5f);
    ASSERT_EQ(bursts, 1);
    // The crate is 1 m deep and centred on z = 25, which puts its near face at 24.5.
    EXPECT_NEAR(burst.z, 24.5f, 0.6f) << "it burst on the crate's face";
    auto* w = wall->GetComponent<DamageCounter>();
    EXPECT_EQ(w->hits, 1) << "two colliders, one item, one hit";
    EXPECT_EQ(w->total, 100);
    EXPECT_EQ(w->lastSender.Get(), tank->gameObject());
    EXPECT_EQ(near->GetComponent<DamageCounter>()->hits, 1);
    EXPECT_EQ(far->GetComponent<DamageCounter>()->hits, 0) << "outside the radius";
    EXPECT_EQ(tankItem->hits, 0) << "the shooter is never hit by its own rocket";
    EXPECT_GT(Vector3::Distance(near->transform()->position(), Vector3(2.5f, muzzle.y, 25)), 0.5f)
        << "the blast pushed the loose crate";
    EXPECT_TRUE(launcher->ready());
}

TEST_F(TankTest, RocketThatMeetsNothingBurstsAtTheEndOfItsLife) {
    TankController* tank = MakeTank();
    auto* launcher = tank->GetComponent<RocketLauncher>();
    launcher->OnActive = true;
    // Shorter than the second simulated after the shot, so the end of the rocket's life falls
    // inside the test.
    launcher->rocket.maxLifetime = 0.5f;
    int bursts = 0;
    launcher->onExplode.AddListener([&](Vector3) { ++bursts; });
    Simulate(0.2f);
    // Aim into the sky.
    launcher->muzzle->SetRotation(Quaternion::Euler(-80, 0, 0));
    ASSERT_TRUE(launcher->Fire());
    Simulate(1);
    EXPECT_EQ(bursts, 1);
}

TEST_F(TankTest, TurretTurnsTheWayTheViewTurnedAndStopsWhereItLooks) {
    TankController* tank = MakeTank();
    auto* turret = tank->GetComponentInChildren<TankTurretController>();
    GameObject* view = GameObject::Create("TankCamera");
    GameObject* lens = GameObject::Create("Lens", view->transform());
    lens->AddComponent<Camera>();
    // The turret is handed the parent object while the Camera sits on the child. The swipes below
    // rotate that child alone, so the turret has to follow the lens and not the object it was
    // given.
    turret->SetCamera(view);
    EXPECT_EQ(turret->camera(), view);

    // Swipes over 180 degrees tell a turret that follows the movement from one that takes the
    // shortest way. A swipe of 270 to the right ends where 90 to the left would, and -200 ends
    // where +160 would, yet the turret must go the long way round.
    struct Case {
        float swipe;  // degrees to the right
        float settle;  // seconds the turret may take after the view stops
    } cases[] = {{90, 0.6f}, {270, 1.6f}, {-200, 1.2f}};
    // Carried over from case to case: the view ends at 90, then 360, then 160 degrees.
    float heading = 0;
    for (const Case& c : cases) {
        const float before = turret->yaw();
        float minYaw = before, maxYaw = before;
        // Spreads the swipe over a quarter of a second. Even 270 degrees is then 18 a step, small
        // enough for the direction of each step to be clear.
        for (int i = 0; i < 15; ++i) {
            heading += c.swipe / 15;
            lens->transform()->SetRotation(Quaternion::Euler(0, heading, 0));
            Step(1.0f / 60);
            minYaw = std::min(minYaw, turret->yaw());
            maxYaw = std::max(maxYaw, turret->yaw());
        }
        float stoppedAt = -1;
        // Three seconds is longer than the largest settle limit, so a late arrival is measured and
        // reported instead of being cut off. The first step within 0.01 degrees is the one kept.
        for (int i = 0; i < 180; ++i) {
            Step(1.0f / 60);
            minYaw = std::min(minYaw, turret->yaw());
            maxYaw = std::max(maxYaw, turret->yaw());
            if (stoppedAt < 0 && std::fabs(turret->yaw() - (before + c.swipe)) < 0.01f) stoppedAt = i / 60.0f;
        }
        EXPECT_NEAR(turret->yaw(), before + c.swipe, 0.01f) << "swipe " << c.swipe << ": ends where the view looks";
        EXPECT_GE(stoppedAt, 0) << "swipe " << c.swipe;
        EXPECT_LE(stoppedAt, c.settle) << "swipe " << c.swipe << ": no turning on long after the view stopped";
        // Never the other way round, never past the view.
        EXPECT_NEAR(c.swipe > 0 ? minYaw : maxYaw, before, 0.01f) << "swipe " << c.swipe;
        // The far end of the movement is the maximum for a swipe to the right and the minimum for
        // one to the left. Starting at 90, a swipe of 270 has to peak at 360 and go no further.
        EXPECT_NEAR(c.swipe > 0 ? maxYaw : minYaw, before + c.swipe, 0.01f) << "swipe " << c.swipe;
    }
    const Vector3 gun = turret->turret->forward();
    const Vector3 look = lens->transform()->forward();
    // Both directions are flattened to the ground plane, so gun elevation does not count; 0.999
    // allows about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(Vector3(gun.x, 0, gun.z).normalized(), Vector3(look.x, 0, look.z).normalized()), 0.999f);
}
