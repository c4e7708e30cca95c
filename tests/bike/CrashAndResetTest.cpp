/*
 * Checks what happens when the rider is thrown and how the bike comes back. A hard enough hit, or
 * a direct call, hides the real bike and puts a ragdoll rider and a dummy bike in its place;
 * restoring removes these copies and shows the bike again. Resetting and switching bikes both go
 * through that restore, so they must also work in the middle of a crash. The fixture starts from a
 * settled bike and wires the crash component to the bike, the camera and both templates by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BikeFixture.h"
#include "bike/BikeSwitcher.h"
#include "bike/RagdollActivator.h"
#include "bike/ResetBike.h"
#include "cameras/BikeChaseCamera.h"
#include "cameras/CameraController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidBuilder.h"
#include "platform/ragdoll/RagdollBuilder.h"

using namespace Torvane;

namespace {
// A limp humanoid to throw off, with an animator mapping its bones.
GameObject* RagdollTemplate() {
    GameObject* root = GameObject::CreateTemplate("Ragdoll");
    HumanAvatar avatar = HumanoidBuilder::Build(root);
    auto* animator = root->AddComponent<Animator>();
    animator->SetAvatar(avatar);
    // Left off so that the ragdoll's bodies, not an animation, move the bones.
    animator->SetEnabled(false);
    RagdollBuilder::Build(avatar);
    return root;
}
}  // namespace

class CrashTest : public BikeFixture {
  protected:
    void SetUp() override {
        BikeFixture::SetUp();
        SettledBike();
        camera = BikeChaseCamera::Build(bike);
        crash = bike->gameObject()->AddComponent<RagdollActivator>();
        crash->bikeController = Ref<TorvaneBikeController>(bike);
        crash->cameraController = Ref<CameraController>(camera);
        crash->dummyBikePrefab = Ref<GameObject>(BikeBuilder::BuildDummyTemplate());
        crash->characterRagdollPrefab = Ref<GameObject>(RagdollTemplate());
        bike->bikeReferences.ragdollActivator = Ref<RagdollActivator>(crash);
        // A round mass for the threshold cases: a speed change of 10 m/s is then an impulse of
        // 2000.
        rb->mass = 200;
        Frames(2);
    }
    // A contact at `height` above the bike's lean pivot with the given impulse.
    void Hit(float height, float impulse) {
        Collision c;
        ContactPoint p;
        p.point = bike->bikeReferences.LeanTransform->TransformPoint({0, height, 0.5f});
        c.contacts.push_back(p);
        c.impulse = Vector3(0, 0, -impulse);
        // Calls the handler directly, so height and impulse are exact and no real collision has to
        // be staged.
        crash->OnCollisionEnter(c);
    }
    CameraController* camera = nullptr;
    RagdollActivator* crash = nullptr;
};

// The rider comes off only above the threshold (impulse over mass), and never from a contact
// on the lower half, however hard (a wheel landing from a jump).
TEST_F(CrashTest, OnlyHardHitsOnTheUpperBodyThrowTheRider) {
    struct Case {
        float height, speedChange;
        bool thrown;
    };
    // The throwing case comes last because it hides the bike, and nothing restores it between
    // cases. Exactly 10 m/s does not throw, 10.01 does, and a contact at 0.9 m still counts as the
    // lower half.
    for (Case c : {Case{1.3f, 10.0f, false}, Case{0.1f, 80.0f, false}, Case{0.9f, 500.0f, false},
                   Case{1.3f, 10.01f, true}}) {
        SCOPED_TRACE(testing::Message() << c.height << " m, " << c.speedChange << " m/s");
        Hit(c.height, c.speedChange * rb->mass);
        EXPECT_EQ(crash->isRagdollActivated, c.thrown);
        EXPECT_EQ(bike->gameObject()->activeSelf(), !c.thrown);
    }
}

TEST_F(CrashTest, ACrashSwapsTheBikeForMovingCopiesAndARestoreBringsItBack) {
    crash->ReEnableBike();
    EXPECT_TRUE(bike->gameObject()->activeSelf()) << "restoring without a crash changes nothing";
    EXPECT_FALSE(crash->isRagdollActivated);

    rb->SetVelocity(bike->bikeReferences.Rotator->forward() * 12);
    bike->bikeReferences.LeanTransform->SetLocalRotation(Quaternion::Euler(0, 0, 25));
    int raised = 0;
    crash->onRagdollActivated.AddListener([&] { ++raised; });
    crash->ForceActivateRagdoll();
    crash->ForceActivateRagdoll();
    EXPECT_EQ(raised, 1) << "one crash at a time";
    ASSERT_NE(crash->characterRagdollInstance(), nullptr);
    EXPECT_FALSE(bike->gameObject()->activeSelf());
    std::vector<Rigidbody*> bodies;
    crash->characterRagdollInstance()->GetComponentsInChildren<Rigidbody>(bodies);
    crash->bikeRagdollInstance->GetComponentsInChildren<Rigidbody>(bodies);
    // Both searches add to the same list: the rider's parts plus one body for the dummy bike.
    EXPECT_EQ(bodies.size(), RagdollBuilder::kPartCount + 1u);
    // The copies must take over the bike's speed, or the crash would seem to stop dead.
    for (Rigidbody* body : bodies) EXPECT_NEAR(body->velocity().magnitude(), 12, 0.5f) << body->gameObject()->name;
    EXPECT_TRUE(crash->CameraFollowsRagdoll());
    EXPECT_EQ(crash->hipTransform->gameObject()->name, "Hips");

    Frames(100);
    // A Ref reads as false once its object is destroyed, so it can still be asked after the
    // restore, when a plain pointer would dangle.
    Ref<GameObject> ragdoll(crash->characterRagdollInstance());
    EXPECT_LT(crash->hipTransform->position().y, 0.6f) << "the rider lies in the street";
    const Vector3 where = bike->transform()->position();
    crash->ReEnableBike();
    Frames(1);
    EXPECT_FALSE(ragdoll) << "the copies are gone";
    EXPECT_TRUE(bike->gameObject()->activeSelf());
    EXPECT_LT(Vector3::Distance(bike->transform()->position(), where), 0.05f) << "back where it was hidden";
    EXPECT_EQ(bike->bikeReferences.LeanTransform->localRotation(), Quaternion::identity());
    // The 12 m/s from before the crash must not come back with the bike.
    EXPECT_LT(rb->velocity().magnitude(), 0.5f);
    EXPECT_FALSE(crash->CameraFollowsRagdoll());
    EXPECT_EQ(camera->cameras[0]->follow.Get(), bike->bikeReferences.Rotator.Get()) << "the camera's own targets again";
}

// Reset takes the bike back to where its first ride began (not to its parent's origin) and
// puts a crashed one back together; the switcher copes with one bike or none.
TEST_F(CrashTest, ResetReturnsToTheStartOfTheRideAndSwitchingCopesWithFewBikes) {
    // Where the level put the bike, away from the world's origin.
    bike->canControl = false;
    PlaceAtRest(*bike->gameObject(), {20, 0.05f, 10}, Quaternion::Euler(0, 90, 0));
    auto* manager = GameObject::Create("BikeManager");
    auto* switcher = manager->AddComponent<BikeSwitcher>();
    switcher->bikes = {Ref<TorvaneBikeController>(bike)};
    auto* reset = manager->AddComponent<ResetBike>();
    reset->bikeSwitcher = Ref<BikeSwitcher>(switcher);
    Frames(50);
    const Vector3 start = bike->transform()->position();
    EXPECT_FALSE(reset->BikeAtStart()) << "no ride yet";
    bike->canControl = true;
    // One step with a rider on is enough to record the start of the ride.
    Frames(1);
    EXPECT_TRUE(reset->BikeAtStart());

    Hold(KeyCode::W);
    Hold(KeyCode::D);
    Frames(120);
    Hold(KeyCode::W, false);
    Hold(KeyCode::D, false);
    EXPECT_FALSE(reset->BikeAtStart()) << "ridden away";
    // Resetting while crashed has to restore the hidden bike as well as move it.
    crash->ForceActivateRagdoll();
    reset->ResetToStart();
    Frames(5);
    EXPECT_FALSE(crash->isRagdollActivated);
    EXPECT_LT(Vector3::Distance(bike->transform()->position(), start), 0.1f);
    EXPECT_TRUE(reset->BikeAtStart());

    crash->ForceActivateRagdoll();
    // With one entry in the list, the next bike is the same one, and selecting it still has to
    // undo the crash.
    switcher->SwitchToNextBike();
    EXPECT_FALSE(crash->isRagdollActivated) << "switching to the only bike restores it";
    EXPECT_TRUE(bike->gameObject()->activeSelf());
    EXPECT_EQ(switcher->GetCurrentBike(), bike);

    switcher->bikes.clear();
    switcher->SwitchToNextBike();
    switcher->SwitchToPreviousBike();
    EXPECT_EQ(switcher->GetCurrentBike(), nullptr) << "an empty list ignores the buttons";
    // No checks follow: with no current bike, both calls just have to return without failing.
    reset->RestoreBike();
    reset->ResetToStart();
}
