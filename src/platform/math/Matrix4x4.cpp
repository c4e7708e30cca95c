/*
 * Builds, combines and inverts 4x4 transforms that act on column vectors, so in a * b the
 * right-hand matrix applies first. A world point passes through View, then Perspective or Ortho,
 * and MultiplyPoint finishes with the divide by w. Most builders start from the identity and
 * overwrite only what they need; Perspective starts from zero because its bottom row differs. The
 * determinant and the inverse share one set of 2x2 minors, computed in double to limit rounding
 * loss.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/Mathf.h"

Vector4 Matrix4x4::GetColumn(int col) const {
    const float* c = &m[col * 4];
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    float* c = &m[col * 4];
    c[0] = v.x;
    c[1] = v.y;
    c[2] = v.z;
    c[3] = v.w;
}

Vector4 Matrix4x4::GetRow(int row) const {
    // A column is four adjacent floats, so neighbours in a row lie four apart.
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r;
    // Elements 12 to 14 are the fourth column, which is multiplied by w: points with w = 1 move
    // and directions with w = 0 do not.
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The columns are the rotated axes.
    Matrix4x4 r;
    r.SetColumn(0, Vector4(q * Vector3::right(), 0.0f));
    r.SetColumn(1, Vector4(q * Vector3::up(), 0.0f));
    r.SetColumn(2, Vector4(q * Vector3::forward(), 0.0f));
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r.m[0] = v.x;
    r.m[5] = v.y;
    r.m[10] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling each rotated axis in its column equals Rotate * Scale without a full matrix product.
    // Scaling rows instead would apply the scale after the rotation. The bottom row stays 0 0 0 1,
    // as MultiplyPoint3x4 requires.
    for (int row = 0; row < 3; ++row) {
        r.m[row] *= scale.x;
        r.m[4 + row] *= scale.y;
        r.m[8 + row] *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The scale that puts the edge of the field of view at 1 after the divide. For 90 degrees f is
    // 1, so a point 5 up and 5 ahead lands on the top edge.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Together with the next entry this maps depth to [-1,1] after the divide. With near 1 and far
    // 3 the entries are -2 and -3: eye z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. The
    // two distances must differ, and near must not be 0.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z, the distance in front of the eye, into w, so the later divide shrinks far things.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    // Each pair of limits must differ. With left 0 and right 4 the scale is 0.5 and the offset -1,
    // so x = 0 maps to -1 and x = 4 to 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAtView(Vector3 eye, Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // A direction that normalizes to zero falls back to +z, so LookRotation still gets a usable
    // one.
    if (f == Vector3::zero()) f = Vector3::forward();
    return View(eye, Quaternion::LookRotation(f, up));
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    const Vector3 r = rotation * Vector3::right();
    const Vector3 u = rotation * Vector3::up();
    const Vector3 f = rotation * Vector3::forward();
    // Rows: right, up, -forward (into OpenGL's eye space), then the eye moved to the origin.
    Matrix4x4 v;
    // This is the inverse of the camera's placement: the axes go in as rows, which transposes the
    // rotation, and each dot product subtracts the position along that axis. It holds only while
    // the rotated axes stay unit length and perpendicular.
    v.SetRow(0, Vector4(r, -Vector3::Dot(r, position)));
    v.SetRow(1, Vector4(u, -Vector3::Dot(u, position)));
    // Both signs are flipped compared with the rows above. For an unrotated camera at z = 5, a
    // point at z = 7 gives -7 + 5 = -2, in front of the eye.
    v.SetRow(2, Vector4(-f, Vector3::Dot(f, position)));
    v.SetRow(3, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    return v;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // A point behind a perspective camera has negative w, so the divide reverses its x and y; the
    // result alone does not show this. A w of 0 gives no finite point.
    return Vector3(r) / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the fourth column, so translation has no effect. Surface normals under uneven scale
// need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

namespace {

// The 2x2 minors of the two upper and two lower rows, shared by the determinant and the inverse.
struct Minors {
    // Both arrays follow the column pairs 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] cover
    // complementary columns. The determinant and the inverse depend on this order.
    double s[6];
    double c[6];
    explicit Minors(const float* a) {
        // a[col*4+row]; work on rows 0/1 (s) and rows 2/3 (c).
        auto e = [a](int row, int col) { return static_cast<double>(a[col * 4 + row]); };
        s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
        s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
        s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
        s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
        s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
        s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
        c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
        c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
        c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
        c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
        c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
        c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    }
    double Determinant() const {
        // Expands along the upper two rows: each upper minor times the lower minor of the other
        // two columns, with alternating signs set by the column pair.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(Minors(m).Determinant());
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors mi(m);
    const double det = mi.Determinant();
    // Only an exact zero counts as singular, so a tiny determinant is still inverted. The finite
    // test also stops NaN or infinite elements from spreading into the result.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    const double inv = 1.0 / det;
    const double* s = mi.s;
    const double* c = mi.c;
    auto e = [this](int row, int col) { return static_cast<double>((*this)(row, col)); };
    // Holds the adjugate, the transposed cofactors, before division by the determinant. The first
    // two columns use the lower minors c and the last two the upper minors s. For Scale(2, 2, 2),
    // c[5] is 2, so r[0][0] is 4, and dividing by the determinant 8 gives 0.5.
    double r[4][4];
    r[0][0] = (e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]);
    r[0][1] = (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]);
    r[0][2] = (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]);
    r[0][3] = (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]);
    r[1][0] = (-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]);
    r[1][1] = (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]);
    r[1][2] = (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]);
    r[1][3] = (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]);
    r[2][0] = (e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]);
    r[2][1] = (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]);
    r[2][2] = (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]);
    r[2][3] = (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]);
    r[3][0] = (-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]);
    r[3][1] = (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]);
    r[3][2] = (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]);
    r[3][3] = (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]);
    Matrix4x4 out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out(row, col) = static_cast<float>(r[row][col] * inv);
    return out;
}
