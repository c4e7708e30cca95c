// isVisible: inside the frustum of at least one enabled camera during the last Render().
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"

namespace {

// Each test builds a small scene of cameras and boxes, calls Step() to draw a frame, then reads
// the visibility flags and the frame statistics that the frame left behind. The helpers place
// objects and hand back the component under test, so a test can move it, disable it or change its
// layer and step again. Scene changes made after a Step() generally show up in the results only
// after the next one, so the order of change, step and check matters. Later tests use the same
// helpers for quality levels and shadow casters.
class VisibilityTest : public RenderFixture {
protected:
    // The position is set before LookAt because the aim is taken from where the camera stands. The
    // far plane of 100 is what the distance cases are measured against; a test that needs a longer
    // view overrides it on the returned camera.
    Camera* MakeCamera(const char* name, Vector3 position, Vector3 lookAt) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->LookAt(lookAt);
        auto* cam = go->AddComponent<Camera>();
        cam->farClipPlane = 100;
        return cam;
    }
    MeshRenderer* MakeBox(const char* name, Vector3 position) {
        GameObject* go = CreatePrimitive(PrimitiveType::Box, name);
        go->transform()->SetPosition(position);
        return go->GetComponent<MeshRenderer>();
    }
};

// All nine boxes share one frame, so the test checks each flag and also the frame's total. A box
// reaches 0.5 m either side of its centre: the one at z 99.8 starts at 99.3 and is seen, while the
// one at z 120 starts at 119.5, past the far plane at 100.
TEST_F(VisibilityTest, InsideOutsideBehindAndBeyondFar) {
    MakeCamera("Cam", {0, 0, 0}, {0, 0, 1});
    struct Case {
        const char* name;
        Vector3 position;
        bool visible;
    } cases[] = {
        {"Ahead", {0, 0, 10}, true},
        {"AtTheEdge", {10.6f, 0, 10}, true},      // centre outside, box still crosses the side plane
        {"Left", {-30, 0, 10}, false},
        {"Above", {0, 30, 10}, false},
        {"Behind", {0, 0, -10}, false},
        {"BeyondFar", {0, 0, 120}, false},
        {"JustInsideFar", {0, 0, 99.8f}, true},
        {"StraddlingNear", {0, 0, -0.1f}, true},  // reaches past the near plane at 0.3
        {"CloserThanNear", {0, 0, -0.4f}, false}, // ends at 0.1, short of it
    };
    std::vector<MeshRenderer*> boxes;
    // Boxes are added in the order of the cases, so the same index finds a box and its expected
    // result below.
    for (const Case& c : cases) boxes.push_back(MakeBox(c.name, c.position));
    Step();
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->isVisible(), cases[i].visible) << cases[i].name;
    // The four are Ahead, AtTheEdge, JustInsideFar and StraddlingNear. A new visible case has to
    // raise this number too.
    EXPECT_EQ(render->stats().visibleRenderers, 4);
}

// A camera's smallest drawn size leaves out what measures less across; other cameras still see it.
TEST_F(VisibilityTest, SmallestDrawnSizeSkipsSmallRenderers) {
    Camera* map = MakeCamera("Map", {0, 50, 10}, {0, 0, 10});
    map->orthographic = true;
    map->orthographicSize = 20;
    // The limit is compared with the corner-to-corner size after scaling. The pebble measures 0.8
    // * 1.73 = 1.39 m and is left out, while the car measures about 5.15 m.
    map->smallestDrawnSize = 1.5f;
    MeshRenderer* pebble = MakeBox("Pebble", {0, 0, 10});  // 1 m box: 1.73 m corner to corner
    pebble->transform()->SetLocalScale(Vector3::one() * 0.8f);
    MeshRenderer* car = MakeBox("Car", {4, 0, 10});
    car->transform()->SetLocalScale({2, 1.5f, 4.5f});
    MeshRenderer* justOver = MakeBox("JustOver", {-4, 0, 10});  // 0.9 * 1.73 = 1.56 m
    justOver->transform()->SetLocalScale(Vector3::one() * 0.9f);
    Step();
    EXPECT_FALSE(pebble->isVisible());
    EXPECT_TRUE(car->isVisible());
    EXPECT_TRUE(justOver->isVisible());
    // Only the car and JustOver are submitted; the pebble is in view but adds no instance.
    EXPECT_EQ(render->stats().instances, 2);

    // This camera sets no smallest size, and one camera seeing the pebble is enough to mark it
    // visible, although the map still skips it.
    MakeCamera("Eye", {0, 2, 0}, {0, 0, 10});
    Step();
    EXPECT_TRUE(pebble->isVisible()) << "the other camera draws everything";
}

// A camera drawn every third frame submits its draws on those frames only, still marks what is in
// view every frame, and draws afresh once enabled again; one that keeps what lies under it
// (clearing depth only) cannot show an old picture and draws every frame.
TEST_F(VisibilityTest, RedrawEveryDrawsOnItsFramesAndStillMarksVisibility) {
    Camera* map = MakeCamera("Map", {0, 50, 10}, {0, 0, 10});
    map->clearFlags = CameraClearFlags::SolidColor;
    map->redrawEvery = 3;
    MeshRenderer* box = MakeBox("Box", {0, 0, 10});
    // Returns the batch count of each frame. With one camera and one box in the scene, 1 means the
    // map was drawn and 0 that it was skipped, while the box must count as visible in both cases.
    auto drawnFrames = [&](int frames) {
        std::vector<int> drawn;
        for (int i = 0; i < frames; ++i) {
            Step();
            EXPECT_TRUE(box->isVisible()) << "frame " << i;
            drawn.push_back(render->stats().batches);
        }
        return drawn;
    };
    // Frames 1, 4 and 7 draw. Carrying that rhythm on would put the next drawing at frame 10, so
    // the drawing expected right after re-enabling, on frame 9, can only come from the restart.
    EXPECT_EQ(drawnFrames(7), (std::vector<int>{1, 0, 0, 1, 0, 0, 1}));
    map->SetEnabled(false);
    Step();
    map->SetEnabled(true);
    EXPECT_EQ(drawnFrames(2), (std::vector<int>{1, 0})) << "a re-enabled camera's old picture is stale";

    // The interval is still 3 here; the change of clear flags alone makes each frame draw.
    map->clearFlags = CameraClearFlags::Depth;
    EXPECT_EQ(drawnFrames(3), (std::vector<int>{1, 1, 1}));
}

TEST_F(VisibilityTest, FollowsMovementFromFrameToFrame) {
    MakeCamera("Cam", {0, 0, 0}, {0, 0, 1});
    MeshRenderer* box = MakeBox("Box", {0, 0, 10});
    EXPECT_FALSE(box->isVisible()) << "nothing is visible before the first frame is drawn";
    Step();
    EXPECT_TRUE(box->isVisible());
    // Moving the box does not refresh its flag; the next Step() tests the new position.
    box->transform()->SetPosition({0, 0, -10});
    Step();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(VisibilityTest, EveryEnabledCameraCountsAndDisabledOnesDoNot) {
    // Both cameras stand at the same point and face opposite ways, so each box is in view of just
    // one of them and its flag shows whether that camera was counted.
    Camera* front = MakeCamera("Front", {0, 0, 0}, {0, 0, 1});
    Camera* back = MakeCamera("Back", {0, 0, 0}, {0, 0, -1});
    MeshRenderer* ahead = MakeBox("Ahead", {0, 0, 10});
    MeshRenderer* behind = MakeBox("Behind", {0, 0, -10});
    Step();
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_TRUE(behind->isVisible());
    EXPECT_EQ(render->stats().cameras, 2);

    back->SetEnabled(false);
    Step();
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());

    // Deactivating the object takes its camera out just as disabling the component does. With no
    // camera left, the frame must still clear the flags of the one before.
    front->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(ahead->isVisible());
    EXPECT_EQ(render->stats().cameras, 0);
}

TEST_F(VisibilityTest, DisabledRendererAndCulledLayerAreNotVisible) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 1});
    MeshRenderer* box = MakeBox("Box", {0, 0, 10});
    MeshRenderer* hidden = MakeBox("OnLayer5", {1, 0, 10});
    // The box stands inside the frustum at x 1, so only the cleared bit 5 in the culling mask can
    // hide it.
    hidden->gameObject()->layer = 5;
    cam->cullingMask = ~(1u << 5);
    Step();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    box->SetEnabled(false);
    // Disabling the renderer shows at once, without a new frame, unlike a move or a disabled
    // camera.
    EXPECT_FALSE(box->isVisible());
    Step();
    EXPECT_FALSE(box->isVisible());
    // The box on layer 5 is the one counted: a renderer hidden by the mask still counts as
    // enabled, a disabled one does not.
    EXPECT_EQ(render->stats().renderers, 1);
}

TEST_F(VisibilityTest, OrthographicCameraUsesItsBox) {
    Camera* cam = MakeCamera("Top", {0, 50, 0}, {0, 0, 1});
    cam->transform()->SetEulerAngles({90, 0, 0});  // straight down
    cam->orthographic = true;
    cam->orthographicSize = 10;
    // A square viewport makes the half width equal the orthographic size of 10. Inside covers x
    // 8.5 to 9.5 and Outside 11.5 to 12.5; a wider viewport could bring Outside into view.
    Viewport::SetSize(800, 800);
    MeshRenderer* inside = MakeBox("Inside", {9, 0, 0});
    MeshRenderer* outside = MakeBox("Outside", {12, 0, 0});
    Step();
    EXPECT_TRUE(inside->isVisible());
    EXPECT_FALSE(outside->isVisible());
}

TEST_F(VisibilityTest, ParticlesAreCulledByWhereTheyAre) {
    MakeCamera("Cam", {0, 0, 0}, {0, 0, 1});
    GameObject* go = GameObject::Create("Smoke");
    go->transform()->SetPosition({0, 0, -20});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->UsePreset(ParticlePreset::Smoke);
    ps->Play();
    Steps(30);
    // Without live particles the next check would prove nothing, since an empty system could be
    // invisible for that reason alone.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isVisible());
    go->transform()->SetPosition({0, 0, 20});
    // Drops the particles emitted before the move, so the second check rests on those made at z
    // 20.
    ps->Clear();
    Steps(30);
    EXPECT_TRUE(ps->isVisible());
}

TEST_F(VisibilityTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First", {}, {0, 0, 1});
    Camera* second = MakeCamera("Second", {}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    // The tag counts only while its camera is enabled, so the choice falls back to the first
    // enabled one.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

namespace {
// Adds nothing to the fixture; it gives the quality tests a suite name of their own while they
// keep the camera and box helpers.
class QualityTest : public VisibilityTest {};
}  // namespace

// Low: no shadow casters, nothing beyond the draw distance; high draws what the camera sees.
TEST_F(QualityTest, LevelsDropShadowsAndFarObjectsAndCountDrawsHeadless) {
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->shadows = true;
    RenderSettings::sun = Ref<Light>(sun);
    Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 1});
    // Replaces the helper's 100 so that the far box is inside the frustum, and only the low
    // level's draw distance can remove it.
    cam->farClipPlane = 1000;
    cam->gameObject()->tag = "MainCamera";
    // Read from the profile, so the far box stays 20 m beyond the limit when the profile is tuned.
    const float reach = QualitySettings::Profile(QualityLevel::Low).drawDistance;
    MeshRenderer* near = MakeBox("Near", {0, 0, 10});
    MeshRenderer* far = MakeBox("Far", {0, 0, reach + 20});
    Step();
    EXPECT_TRUE(far->isVisible());
    EXPECT_GT(render->stats().shadowCasters, 0);
    EXPECT_GE(render->stats().draws, 2) << "sky and boxes, counted without a window";

    QualitySettings::SetLevel(QualityLevel::Low);
    Step();
    EXPECT_TRUE(near->isVisible());
    EXPECT_FALSE(far->isVisible()) << "beyond the low level's draw distance";
    EXPECT_EQ(render->stats().shadowCasters, 0);
}

// A caster out of view still counts while the light carries its shadow into the view.
TEST_F(QualityTest, ShadowCastersAreTheOnesWhoseShadowsCanFallIntoTheView) {
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->shadows = true;
    RenderSettings::sun = Ref<Light>(sun);
    Camera* cam = MakeCamera("Cam", {0, 2, 0}, {0, 2, 1});
    cam->gameObject()->tag = "MainCamera";
    // This is the only box in view, so it casts in all four cases; counts above 1 come from the
    // other two.
    MakeBox("Ahead", {0, 0, 10});
    MakeBox("Behind", {0, 6, -8});  // up high behind the camera, a sign or a roof
    MakeBox("OutRight", {15, 0, 10});  // the view is about 10 m either side there
    const struct {
        Vector3 light;
        int casters;
        const char* why;
    } cases[] = {
        {{0, -1, 1}, 3, "shining ahead: the shadows from behind and out right go on into the widening view"},
        {{0, -1, -1}, 1, "shining at the camera: those shadows fall further behind and further out"},
        {{-1, -1, 0}, 2, "shining to the left: the shadow out right falls into view, the one behind stays behind"},
        {{0, -1, 0}, 1, "straight down: only what is in view shadows the view"},
    };
    for (const auto& c : cases) {
        // Forward serves as the up hint because the last case shines straight down, parallel to
        // the usual up vector, which would leave the rotation undefined. None of the four
        // directions is parallel to forward.
        sun->transform()->SetRotation(Quaternion::LookRotation(c.light, Vector3::forward()));
        Step();
        EXPECT_EQ(render->stats().shadowCasters, c.casters) << c.why;
    }
}
