/*
 * Checks matrix composition, inversion, camera matrices and frustum culling against results worked
 * out from the geometry. Matrices act on column vectors, so the rightmost factor applies first and
 * a camera is projection times view. The world looks along +z, and points in front of a camera get
 * a positive clip w and a depth from -1 at the near plane to 1 at the far plane. The frustum tests
 * build their culling volumes from that same product.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/Frustum.h"
#include "platform/math/Matrix4x4.h"

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    // Written as a negated <= so that a NaN element counts as a mismatch.
    for (int i = 0; i < 16; ++i)
        if (!(std::abs(a.m[i] - b.m[i]) <= tolerance))
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

// Normalised device coordinates of a world point.
Vector3 Ndc(const Matrix4x4& viewProjection, Vector3 p) {
    // The w of 1 makes p a point, so translation applies. Dividing by clip.w is the perspective
    // step and needs a w that is not zero.
    const Vector4 clip = viewProjection * Vector4(p, 1.0f);
    return Vector3(clip) / clip.w;
}

}  // namespace

TEST(Matrix4x4, TrsAppliesScaleRotationTranslation) {
    const Vector3 pos(1, 2, 3);
    const Quaternion rot = Quaternion::Euler(10, 70, -20);
    const Vector3 scale(2, 0.5f, 3);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(0.3f, -4, 2);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), pos + rot * Vector3::Scale(scale, p)));
    // A vector is scaled and rotated but not translated, so pos is absent here.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale)));
    // Translation sits in the last column, and transposing moves it to the last row. The
    // comparison is exact because pos should pass through without arithmetic.
    EXPECT_EQ(m.GetColumn(3), Vector4(pos, 1.0f));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(pos, 1.0f));
}

TEST(Matrix4x4, InverseUndoesTheMatrix) {
    const Matrix4x4 trs =
        Matrix4x4::TRS(Vector3(5, -3, 2), Quaternion::Euler(30, 45, 60), Vector3(1, 2, 0.5f));
    // The projection makes the bottom row differ from (0, 0, 0, 1), so an inverse that assumes an
    // affine matrix would fail on this one.
    const Matrix4x4 projective = Matrix4x4::Perspective(60, 1.5f, 0.3f, 500) * trs;
    for (const Matrix4x4& m : {trs, projective}) {
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity()));
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity()));
    }
    // The determinant is the product of the scales, 1 * 2 * 0.5 = 1; rotation and translation do
    // not change it.
    EXPECT_NEAR(trs.determinant(), 1.0f, 1e-4f);
    // A zero scale flattens y and cannot be undone. Such a matrix yields the zero matrix, not
    // infinities.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, CameraLookingAlongPlusZSeesWhatIsInFront) {
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.5f, 100);
    // The second argument is a direction to look in, not a point to look at.
    const Matrix4x4 vp = proj * Matrix4x4::LookAtView(Vector3(0, 0, -10), Vector3::forward());

    const Vector4 clip = vp * Vector4(0, 0, 0, 1);
    EXPECT_GT(clip.w, 0.0f);
    EXPECT_NEAR(clip.w, 10.0f, 1e-4f);  // w is the distance in front of the camera
    // Scaling by (1, 1, 0) removes the depth, so just the screen position is compared.
    EXPECT_TRUE(Near(Vector3::Scale(Ndc(vp, Vector3(0, 0, 0)), Vector3(1, 1, 0)), Vector3::zero()));
    EXPECT_GT(Ndc(vp, Vector3(1, 0, 0)).x, 0.0f);                // right is right on screen
    EXPECT_GT(Ndc(vp, Vector3(0, 1, 0)).y, 0.0f);                // up is up
    // The camera stands at z = -10, so the near plane is at -10 + 0.5 = -9.5 and the far plane at
    // -10 + 100 = 90.
    EXPECT_NEAR(Ndc(vp, Vector3(0, 0, -9.5f)).z, -1.0f, 1e-4f);  // near plane
    EXPECT_NEAR(Ndc(vp, Vector3(0, 0, 90)).z, 1.0f, 1e-4f);      // far plane
    EXPECT_LT((vp * Vector4(0, 0, -20, 1)).w, 0.0f);             // behind

    // Turned right to face +x, the camera's right is world -z.
    const Matrix4x4 turned = proj * Matrix4x4::LookAtView(Vector3::zero(), Vector3::right());
    EXPECT_GT((turned * Vector4(5, 0, 0, 1)).w, 0.0f);
    EXPECT_NEAR(Ndc(turned, Vector3(5, 0, 0)).x, 0.0f, 1e-5f);
    EXPECT_GT(Ndc(turned, Vector3(5, 0, -1)).x, 0.0f);

    const Matrix4x4 ortho =
        Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 50) * Matrix4x4::LookAtView(Vector3::zero(), Vector3::forward());
    // The half width is 2 and the half height 1, so (1, 0.5) maps to (0.5, 0.5) whatever the
    // depth.
    EXPECT_TRUE(
        Near(Vector3::Scale(Ndc(ortho, Vector3(1, 0.5f, 7)), Vector3(1, 1, 0)), Vector3(0.5f, 0.5f, 0)));
    EXPECT_NEAR(Ndc(ortho, Vector3(0, 0, 50)).z, 1.0f, 1e-4f);
}

TEST(Matrix4x4, ViewIsTheFlippedInverseOfTheCameraPose) {
    const Vector3 pos(3, 4, -5);
    const Quaternion rot = Quaternion::Euler(20, -35, 0);
    // The camera pose looks along +z but view space looks along -z, so z is flipped after the
    // inverse.
    const Matrix4x4 flipZ = Matrix4x4::Scale(Vector3(1, 1, -1));
    const Matrix4x4 expected = flipZ * Matrix4x4::TRS(pos, rot, Vector3::one()).inverse();
    EXPECT_TRUE(NearMatrix(Matrix4x4::View(pos, rot), expected));
    EXPECT_TRUE(
        NearMatrix(Matrix4x4::LookAtView(pos, rot * Vector3::forward(), rot * Vector3::up()), expected));
}

TEST(Frustum, CullsBoxesOutsideTheViewVolume) {
    // With a 60 degree field of view and aspect 1, the half width at distance d is d * tan(30), or
    // 5.77 at 10.
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 1, 0.1f, 100);
    const Frustum ahead(proj * Matrix4x4::LookAtView(Vector3::zero(), Vector3::forward()));
    const Frustum right(proj * Matrix4x4::LookAtView(Vector3::zero(), Vector3::right()));
    struct Case {
        Bounds box;
        bool aheadSees, rightSees;
    };
    // The box that contains the frustum has no corner inside it, so testing corners alone would
    // cull it by mistake.
    const Case cases[] = {
        {Bounds(Vector3(0, 0, 10), Vector3::one()), true, false},
        {Bounds(Vector3(0, 0, -10), Vector3::one()), false, false},  // behind
        {Bounds(Vector3(50, 0, 10), Vector3::one()), false, true},   // far to the side of ahead
        {Bounds(Vector3(0, 0, 200), Vector3::one()), false, false},  // beyond the far plane
        {Bounds(Vector3(0, 0, 0.05f), Vector3(0.02f, 0.02f, 0.02f)), false, false},  // nearer than near
        {Bounds(Vector3(0, 0, 0), Vector3::one()), true, true},                      // around the camera
        {Bounds(Vector3(10, 0, 0), Vector3::one()), false, true},
        {Bounds(Vector3(0, 0, 0), Vector3(1000, 1000, 1000)), true, true},  // contains the frustum
        {Bounds(Vector3(-7, 0, 10), Vector3(4, 1, 1)), true, false},  // straddles the left edge (x = -5.77)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ahead.TestAABB(c.box), c.aheadSees) << c.box.center.ToString();
        EXPECT_EQ(right.TestAABB(c.box), c.rightSees) << c.box.center.ToString();
    }
    EXPECT_TRUE(ahead.TestPoint(Vector3(0, 0, 50)));
    // The sphere reaches from z = -6 to -4 and stays wholly behind the camera.
    EXPECT_FALSE(ahead.TestSphere(Vector3(0, 0, -5), 1));
}
