/*
 * Checks how a drag on a touch region becomes a per-frame look delta. Each test sets touch or
 * mouse state, calls Step to run a frame, and reads what DeltaReader picked up in its Update. A
 * delta is the movement since the last frame divided by the sensitivity, so the first frame of a
 * touch gives none. State must be set before Step, or the frame sees the previous position.
 */
#include <gtest/gtest.h>

#include "control/TouchRegionInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiFixture.h"

namespace {
// Reads the region the way a camera does, once a frame in Update.
class DeltaReader : public Behaviour {
    TT_COMPONENT(DeltaReader)
    Ref<TouchRegionInput> region;
    // x and y hold the latest frame alone; totalX sums them, which exposes a delta that is handed
    // out more than once.
    float x = 0, y = 0, totalX = 0;
    void Update() override {
        x = region->DeltaX();
        y = region->DeltaY();
        totalX += x;
    }
};

// A screen-wide region whose drags count only when they start in the left half.
class TouchRegionInputTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* panel = UiFactory::CreatePanel(root(), "LookRegion", Color::clear());
        region = panel->gameObject()->AddComponent<TouchRegionInput>();
        // A separate box anchored over the left half. It decides where a drag may start, while the
        // panel receives the touches.
        region->inputArea = Ref<RectTransform>(Box(root(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
        reader = GameObject::Create("Reader")->AddComponent<DeltaReader>();
        reader->region = Ref<TouchRegionInput>(region);
    }
    TouchRegionInput* region = nullptr;
    DeltaReader* reader = nullptr;
};
}  // namespace

TEST_F(TouchRegionInputTest, EachDragStepIsReportedForOneFrameOnly) {
    Input::SetTouch(1, {300, 300}, true);
    Step();
    Input::SetTouch(1, {330, 290}, true);
    Step();
    EXPECT_FLOAT_EQ(reader->x, 3) << "30 pixels over the default sensitivity of 10";
    // From y 300 to 290 is -10 pixels, and -10 / 10 = -1.
    EXPECT_FLOAT_EQ(reader->y, -1);
    Steps(5);  // the finger rests
    EXPECT_FLOAT_EQ(reader->x, 0);
    // If the last delta lingered, five resting frames would bring the sum to 18.
    EXPECT_FLOAT_EQ(reader->totalX, 3) << "a reader adding the delta each frame stops turning";
    // The finger lifts 30 pixels further on, but movement in the release frame is dropped.
    Input::SetTouch(1, {360, 290}, false);
    Step();
    EXPECT_FALSE(region->isTouching());
    EXPECT_FLOAT_EQ(reader->x, 0);
}

TEST_F(TouchRegionInputTest, TheMouseDragsAsTouchZero) {
    Input::SetMousePosition({400, 500});
    Input::SetMouseButton(0, true);
    Step();
    Input::SetMousePosition({450, 500});
    Step();
    // 50 pixels over the sensitivity of 10.
    EXPECT_FLOAT_EQ(reader->x, 5);
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_FALSE(region->isTouching());
}

TEST_F(TouchRegionInputTest, ATouchThatStartsOutsideTheAreaGivesNothingEvenInside) {
    Input::SetTouch(1, {1500, 300}, true);
    Step();
    // Walks the touch leftwards into the area. The last points lie inside, yet the start point
    // decides, so nothing is reported.
    for (float x : {1200.0f, 900.0f, 600.0f, 300.0f}) {
        Input::SetTouch(1, {x, 300}, true);
        Step();
        EXPECT_FLOAT_EQ(reader->x, 0) << "at " << x;
    }
    EXPECT_FALSE(region->isTouching());
}

TEST_F(TouchRegionInputTest, ASecondFingerNeitherTakesOverNorMakesTheViewJump) {
    Input::SetTouch(1, {300, 300}, true);
    Step();
    // The new finger lands 500 pixels to the right of the first. Mixing the two positions would
    // show up as a jump of 50.
    Input::SetTouch(2, {800, 700}, true);
    Step();
    EXPECT_FLOAT_EQ(reader->x, 0) << "a finger landing elsewhere is no movement";
    Input::SetTouch(2, {500, 700}, true);
    Step();
    EXPECT_FLOAT_EQ(reader->x, 0) << "the second finger's drag is not the look";
    Input::SetTouch(2, {500, 700}, false);
    Step();
    EXPECT_TRUE(region->isTouching()) << "lifting the second finger keeps the first one's drag";
    Input::SetTouch(1, {320, 300}, true);
    Step();
    // The first finger moved from 300 to 320, and 20 / 10 = 2; its last position survived the
    // other finger's visit.
    EXPECT_FLOAT_EQ(reader->x, 2);
}

TEST_F(TouchRegionInputTest, ASensitivityOfZeroIsReportedAndReadAsTheDefault) {
    region->sensitivityX = 0;
    Input::SetTouch(1, {300, 300}, true);
    Step();
    Input::SetTouch(1, {330, 300}, true);
    Step();
    // The zero is replaced by 10, so 30 pixels again give 3.
    EXPECT_FLOAT_EQ(reader->x, 3);
    // Two frames ran but one message is expected, so the log isn't flooded.
    EXPECT_EQ(log.Count("cannot divide a drag"), 1);
}

TEST_F(TouchRegionInputTest, FeedingTheLookAxesGivesTheWalkingCameraTheSameDelta) {
    region->feedLookAxes = true;
    Input::SetTouch(1, {300, 300}, true);
    Step();
    Input::SetTouch(1, {340, 320}, true);
    Step();
    // 40 / 10 = 4 across and 20 / 10 = 2 up. The next frame has to put the axis back to 0, or the
    // camera would keep turning.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look X"), 4);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look Y"), 2);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Look X"), 0);
}
