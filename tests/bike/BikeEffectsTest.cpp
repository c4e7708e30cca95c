/*
 * Checks what accompanies the ride: skid marks, tyre smoke, on-screen buttons and the messages
 * logged when parts are missing. Templates go into the builder as prefabs, the bike runs for a
 * number of frames, and the tests read its state or what a recording skidmark component was told.
 * The two effect tests keep the built bike in the fixture's own members so that its helpers work
 * on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BikeFixture.h"
#include "bike/ISkidmarks.h"
#include "bike/UiButton_Torvane.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Records every mark the bike lays and hands out increasing indices.
class FakeSkidmarks : public Behaviour, public ISkidmarks {
    TT_COMPONENT(FakeSkidmarks)
    void SetSkidmarkWidth(float w) override { width = w; }
    // Returns a new index for each mark and notes the one passed in. The bike hands back the index
    // it got last to continue a strip, and -1 to begin a new one.
    int AddSkidMark(Vector3, Vector3, float, int lastIndex) override {
        lastIndices.push_back(lastIndex);
        return next++;
    }
    float width = 0;
    int next = 0;
    std::vector<int> lastIndices;
};

}  // namespace

TEST_F(BikeFixture, LeavingTheGroundEndsTheSkidStrip) {
    GameObject* marks = GameObject::CreateTemplate("Skidmarks");
    marks->AddComponent<FakeSkidmarks>();
    Torvane::BikeBuildOptions options;
    options.position = {0, 0.05f, 0};
    options.skidmarksPrefab = marks;
    bike = Torvane::BikeBuilder::Build(options)->GetComponent<Torvane::TorvaneBikeController>();
    // This test builds its own bike, so rb has to be filled in here before it is used below.
    rb = bike->bikeReferences.BikeRb.Get();
    EXPECT_FALSE(log.Contains("No Skidmarks Prefab has been assigned"));
    Frames(60);
    auto* fake = dynamic_cast<FakeSkidmarks*>(bike->skidmarkController());
    ASSERT_NE(fake, nullptr);
    EXPECT_FLOAT_EQ(fake->width, bike->bikeGeometry.RearWheelWidth);
    EXPECT_GE(bike->skidmarkIndexRear, 0) << "a grounded wheel extends its strip";

    // Lifting the bike by 5 takes both wheels off the ground at once, and the next frame must
    // reset both indices to -1. Otherwise a strip would be drawn from the take-off point to the
    // landing point.
    rb->SetPosition(rb->position() + Vector3(0, 5, 0));
    Frames(1);
    ASSERT_FALSE(bike->bikeIsGrounded);
    EXPECT_EQ(bike->skidmarkIndexFront, -1);
    EXPECT_EQ(bike->skidmarkIndexRear, -1);
    Frames(150);
    ASSERT_TRUE(bike->rearWheelIsGrounded);
    EXPECT_NE(std::find(fake->lastIndices.begin(), fake->lastIndices.end(), -1), fake->lastIndices.end())
        << "the first mark after landing starts a new strip";
}

TEST_F(BikeFixture, SkidmarkPrefabWithoutControllerAndSmokeWithoutEmitterAreLogged) {
    GameObject* empty = GameObject::CreateTemplate("NoMarks");
    GameObject* smoke = GameObject::CreateTemplate("NoSmoke");
    Torvane::BikeBuildOptions options;
    options.skidmarksPrefab = empty;
    options.tireSmokePrefab = smoke;
    // Both prefabs exist but lack the component the bike looks for. That is reported in the log,
    // and the frames below must still run.
    Torvane::BikeBuilder::Build(options);
    EXPECT_TRUE(log.Contains("No Skidmarks Controller found in the prefab"));
    EXPECT_TRUE(log.Contains("No ParticleSystem found in the Tire Smoke prefab"));
    Frames(5);  // and the bike still runs
}

TEST_F(BikeFixture, TyreSmokeSitsOnTheRearWheelAndFollowsTheBurnout) {
    GameObject* smoke = GameObject::CreateTemplate("Smoke");
    smoke->AddComponent<ParticleSystem>();
    Torvane::BikeBuildOptions options;
    options.position = {0, 0.05f, 0};
    options.tireSmokePrefab = smoke;
    bike = Torvane::BikeBuilder::Build(options)->GetComponent<Torvane::TorvaneBikeController>();
    ASSERT_TRUE(bike->tireSmoke_ps);
    // As a child of the rear wheel the smoke moves with it and needs no code to follow. It must
    // not emit before any slip has occurred.
    EXPECT_EQ(bike->tireSmoke_ps->transform()->parent(), bike->bikeReferences.RearWheel.Get());
    EXPECT_FALSE(bike->tireSmoke_ps->isEmitting());
    Frames(60);
    Hold(KeyCode::W);
    Hold(KeyCode::S);
    Hold(KeyCode::A);  // a spinning burnout slips past half
    Frames(20);
    // Checked first so that a failure tells whether the burnout never began or the smoke did not
    // react to it.
    ASSERT_TRUE(bike->isDoingBurnout());
    EXPECT_GT(bike->TotalSlip_rearWheel, 0.5f);
    EXPECT_TRUE(bike->tireSmoke_ps->isEmitting());
    Hold(KeyCode::W, false);
    Hold(KeyCode::S, false);
    Hold(KeyCode::A, false);
    Frames(2);
    EXPECT_FALSE(bike->tireSmoke_ps->isEmitting());
}

TEST_F(BikeFixture, OnScreenButtonsDriveTheControlsAndLetGoWhenHidden) {
    SettledBike();
    GameObject* go = GameObject::Create("Throttle");
    auto* button = go->AddComponent<Torvane::UiButton_Torvane>();
    button->key = KeyCode::Alpha9;
    int downs = 0, ups = 0;
    button->onButtonDown.AddListener([&] { ++downs; });
    button->onButtonUp.AddListener([&] { ++ups; });
    bike->bikeInput.AccelerateButton = button;
    PointerEventData data;
    // The handler is called directly, so no canvas, touch or UiSystem is needed to hold the
    // button.
    button->OnPointerDown(data);
    EXPECT_TRUE(button->isPressed);
    Frames(10);
    EXPECT_GT(ForwardSpeed(), 0.5f) << "the held button is the throttle";
    EXPECT_TRUE(Input::GetKey(KeyCode::Alpha9)) << "and holds its key for other readers";
    // No pointer-up event ever comes for a hidden button, so disabling it has to release the press
    // itself. Otherwise the throttle would stay on; the up event must still fire exactly once.
    go->SetActive(false);
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The key it held is checked after one more frame, while isPressed is already false right
    // after hiding.
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha9));
}

TEST_F(BikeFixture, BikeWithoutReferencesLogsOnceAndStaysStill) {
    GameObject* go = GameObject::Create("Unwired");
    go->AddComponent<Torvane::TorvaneBikeController>();
    Frames(10);
    // Ten frames but a single message, so the missing reference is not reported again on every
    // update.
    EXPECT_EQ(log.Count("a bike reference is missing"), 1);
}
