/*
 * Checks the camera's mapping between world, viewport and screen space, along with its aspect
 * ratio and projection matrix. The fixture sets a 1000 x 500 viewport and a camera that is moved,
 * pitched and yawed, so a mix-up of axes or a missing transform does not cancel out as it could at
 * the origin. Expected points are built from the camera's own axes.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace {

class CameraTest : public RenderFixture {
protected:
    Camera* cam = nullptr;
    void SetUp() override {
        RenderFixture::SetUp();
        Viewport::SetSize(1000, 500);
        GameObject* go = GameObject::Create("Cam");
        go->transform()->SetPosition({1, 2, 3});
        go->transform()->SetEulerAngles({10, 30, 0});
        cam = go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, AspectFollowsTheViewportAndRect) {
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The rect is a fraction of the viewport: half of 1000 px by the full 500 px is a square,
    // hence aspect 1.
    cam->rect = Rect(0.5f, 0, 0.5f, 1);  // right half
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    EXPECT_EQ(cam->pixelRect(), Rect(500, 0, 500, 500));
}

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // The z of a screen point is its depth from the camera. The samples take the centre, a
        // corner and a distant point near the right edge.
        for (Vector3 screen : {Vector3(500, 250, 10), Vector3(0, 0, 5), Vector3(999, 10, 80)}) {
            const Vector3 world = cam->ScreenToWorldPoint(screen);
            const Vector3 back = cam->WorldToScreenPoint(world);
            EXPECT_TRUE(Vector3::Approximately(back, screen, 2e-2f)) << (ortho ? "ortho " : "persp ") << back.ToString();
        }
    }
}

TEST_F(CameraTest, ScreenCentreRayIsTheForwardAxisAndZIsDepth) {
    const Ray ray = cam->ScreenPointToRay({500, 250, 0});
    EXPECT_TRUE(Vector3::Approximately(ray.direction, cam->transform()->forward(), 1e-4f));
    const Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 7;
    const Vector3 screen = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 500, 1e-2);
    EXPECT_NEAR(screen.y, 250, 1e-2);
    EXPECT_NEAR(screen.z, 7, 1e-3);
    // Behind the camera: negative depth.
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform()->position() - cam->transform()->forward()).z, 0);
}

TEST_F(CameraTest, RightOfTheCameraIsRightOnScreenAndUpIsUp) {
    const Vector3 eye = cam->transform()->position() + cam->transform()->forward() * 10;
    // Viewport coordinates put the centre at 0.5, so a move along one camera axis must shift one
    // coordinate and leave the other there.
    const Vector3 r = cam->WorldToViewportPoint(eye + cam->transform()->right());
    const Vector3 u = cam->WorldToViewportPoint(eye + cam->transform()->up());
    EXPECT_GT(r.x, 0.5f);
    EXPECT_NEAR(r.y, 0.5f, 1e-4);
    EXPECT_GT(u.y, 0.5f);
    EXPECT_NEAR(u.x, 0.5f, 1e-4);
}

TEST_F(CameraTest, FieldOfViewSetsTheVerticalEdge) {
    cam->fieldOfView = 90;
    // At 90 degrees the top edge at distance d is d above the axis.
    const Vector3 eye = cam->transform()->position();
    const Vector3 top = eye + cam->transform()->forward() * 4 + cam->transform()->up() * 4;
    EXPECT_NEAR(cam->WorldToViewportPoint(top).y, 1.0f, 1e-4);
}

TEST_F(CameraTest, CrossedClipPlanesStillGiveAUsableProjection) {
    cam->nearClipPlane = 0;
    cam->farClipPlane = -5;
    const Matrix4x4 p = cam->projectionMatrix();
    // NaN also compares unequal to zero, so this check alone would let it through; the loop over
    // the elements catches it.
    EXPECT_NE(p.determinant(), 0.0f);
    for (float v : p.m) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
