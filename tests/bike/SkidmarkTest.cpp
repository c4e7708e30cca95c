/*
 * Checks the ring of skid marks and the mesh built from it. Adding a mark returns its index, which
 * the caller passes back with the next point to continue the strip; -1 starts a new one. A slot
 * owns four vertices and six triangle indices, and its quad joins it to the mark before, so the
 * first mark of a strip draws nothing. Changes collect during a frame and are uploaded once by the
 * engine step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bike/SkidmarkController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "support/EngineFixture.h"

using Torvane::SkidmarkController;

class SkidmarkTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Skidmarks");
        // Deliberately off the origin, to show that the component moves itself back there.
        go->transform()->SetPosition({4, 2, 1});
        marks = go->AddComponent<SkidmarkController>();
        // Lets the component start before marks are added.
        Steps(1, 0.02f);
    }
    // Marks along +z on flat ground, one every `spacing` metres from z0.
    int Strip(int count, float spacing, float z0 = 0, int last = -1, float opacity = 1) {
        for (int i = 0; i < count; ++i)
            last = marks->AddSkidMark({0, 0, z0 + spacing * static_cast<float>(i)}, Vector3::up(), opacity, last);
        return last;
    }
    const Mesh& mesh() const { return *marks->mesh(); }
    SkidmarkController* marks = nullptr;
};

TEST_F(SkidmarkTest, SitsAtTheOriginAndBuildsQuadsBetweenStripPoints) {
    EXPECT_EQ(marks->transform()->position(), Vector3::zero()) << "the mesh is in world coordinates";
    const int first = marks->AddSkidMark({0, 0, 0}, Vector3::up(), 1.0f, -1);
    const int second = marks->AddSkidMark({0, 0, 0.5f}, Vector3::up(), 0.5f, first);
    EXPECT_EQ(marks->Section(second).LastIndex, first);
    // The quad of the second slot spans from the first point to the second, across the strip
    // (left of +z is -x).
    const size_t v = static_cast<size_t>(second) * 4;
    const float half = marks->SkidmarkWidth * 0.5f;
    EXPECT_NEAR(Vector3::Distance(mesh().vertices[v], {-half, 0.02f, 0}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(mesh().vertices[v + 1], {half, 0.02f, 0}), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(mesh().vertices[v + 2], {-half, 0.02f, 0.5f}), 0, 1e-5f);
    EXPECT_EQ(mesh().colors[v].a, 255);
    // 0.5 × 255 = 127.5, cut to 127. The near edge keeps the first mark's full 255, so the strip
    // fades along its length.
    EXPECT_EQ(mesh().colors[v + 2].a, 127) << "alpha is the whole part of opacity x 255";
    EXPECT_EQ(mesh().triangles[static_cast<size_t>(second) * 6 + 1], v + 2);

    const uint32_t version = mesh().UploadVersion();
    Steps(1, 0.02f);
    EXPECT_EQ(mesh().UploadVersion(), version + 1) << "uploaded after the frame's marks";
    Steps(1, 0.02f);
    EXPECT_EQ(mesh().UploadVersion(), version + 1) << "and not again while nothing changes";
    // Two marks, but only the second has one before it to join.
    EXPECT_EQ(marks->drawnSections(), 1);
}

// What lays no mark, what joins a strip and what starts a new one.
TEST_F(SkidmarkTest, CloseFaintBrokenAndFarPoints) {
    const int start = marks->AddSkidMark({0, 0, 0}, Vector3::up(), 1.0f, -1);
    ASSERT_EQ(start, 0);
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0.2f}, Vector3::up(), 1.0f, start), start) << "closer than 0.25: same index";
    EXPECT_EQ(marks->markIndex, 1) << "and nothing added";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.001 × 255 is below 1, so its alpha would be 0 and the mark invisible. Returning -1 also
    // ends the strip for a caller that passes the result on.
    for (float opacity : {0.0f, 0.001f, -1.0f, nan}) {
        SCOPED_TRACE(opacity);
        EXPECT_EQ(marks->AddSkidMark({0, 0, 1}, Vector3::up(), opacity, start), -1);
    }
    EXPECT_EQ(marks->AddSkidMark({0, 0, nan}, Vector3::up(), 1.0f, start), -1);
    EXPECT_EQ(marks->markIndex, 1);

    // A gap over about 0.79 m, or a strip index outside the ring, starts a new strip.
    const int far = marks->AddSkidMark({0, 0, 0.9f}, Vector3::up(), 1.0f, start);
    EXPECT_EQ(marks->Section(far).LastIndex, -1);
    // A negative index, one just past the end and a huge one. Each has to be rejected before it is
    // used to look up a slot.
    for (int bad : {-7, SkidmarkController::MaxSkidMarks, 1 << 30}) {
        const int i = marks->AddSkidMark({5, 0, static_cast<float>(bad % 100)}, Vector3::up(), 1.0f, bad);
        EXPECT_GE(i, 0);
        EXPECT_EQ(marks->Section(i).LastIndex, -1) << bad;
    }
    EXPECT_EQ(marks->drawnSections(), 0) << "no quad bridges a gap";
    // Slots 0 to 4 hold the start, the far point and the three bad-index marks, so this is slot 5.
    // It lies 0.6 m from the far point and joins it.
    EXPECT_EQ(marks->AddSkidMark({0, 0, 1.5f}, Vector3::up(), 2.0f, far), 5);
    EXPECT_EQ(marks->Section(5).Colour.a, 255) << "opacity above 1 counts as 1";
}

// After 2048 marks the ring wraps to slot 0; a strip start written over an old quad removes it.
TEST_F(SkidmarkTest, TheRingWrapsAndOverwrittenQuadsGo) {
    // 0.3 m is above the minimum spacing and below the gap limit, so all 2048 marks form one strip
    // with 2047 quads.
    Strip(SkidmarkController::MaxSkidMarks, 0.3f);
    EXPECT_EQ(marks->markIndex, 0);
    EXPECT_EQ(marks->drawnSections(), SkidmarkController::MaxSkidMarks - 1);
    const Vector3 oldCorner = mesh().vertices[4 * 5];
    const int newest = marks->AddSkidMark({100, 0, 0}, Vector3::up(), 1.0f, -1);  // slot 0
    // Five more strip starts fill slots 1 to 5, all of which held quads of the long strip.
    for (int i = 1; i < 6; ++i) marks->AddSkidMark({200, 0, static_cast<float>(i)}, Vector3::up(), 1.0f, -1);
    EXPECT_EQ(newest, 0);
    EXPECT_EQ(marks->markIndex, 6);
    for (int slot = 0; slot < 6; ++slot) {
        const size_t v = static_cast<size_t>(slot) * 4;
        // Opposite corners at the same point leave the quad no area, and zero alpha hides it as
        // well.
        EXPECT_EQ(mesh().vertices[v], mesh().vertices[v + 3]) << "slot " << slot << " is collapsed";
        EXPECT_EQ(mesh().colors[v].a, 0);
    }
    EXPECT_NE(mesh().vertices[4 * 5], oldCorner);
    // Slot 5 now holds the point at z = 5, so this one is 0.5 m on and continues from it.
    const int next = marks->AddSkidMark({200, 0, 5.5f}, Vector3::up(), 1.0f, 5);
    EXPECT_EQ(marks->Section(next).LastIndex, 5) << "strips go on across the wrap";
}
