#pragma once
// 4x4 matrix, column-major (m[col * 4 + row]), laid out as OpenGL expects.
//
// Clip space is OpenGL's (x, y, z in [-w, w]). Our world is left-handed with +z forward, while
// OpenGL's eye space looks down -z, so the view matrix does the conversion: LookAtView / View put
// the camera's right on +x, its up on +y and its forward on -z. Perspective and Ortho then take
// positive near/far distances as usual. The flip does not mirror the image: a triangle seen
// clockwise by the camera is still clockwise on screen.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

struct Matrix4x4 {
    // Default-constructed as identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 r;
        for (float& v : r.m) v = 0.0f;
        return r;
    }

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vector4 GetColumn(int col) const;
    void SetColumn(int col, Vector4 v);
    Vector4 GetRow(int row) const;
    void SetRow(int row, Vector4 v);
    // The translation part.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Translate * Rotate * Scale: scales, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // OpenGL perspective projection; fovY in degrees, near/far positive distances.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // OpenGL orthographic projection (glOrtho).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-eye matrix for a camera at eye looking along forward (see the file comment).
    static Matrix4x4 LookAtView(Vector3 eye, Vector3 forward, Vector3 up = Vector3::up());
    // The same for a camera placed at position with rotation (forward = rotation * +z).
    static Matrix4x4 View(Vector3 position, Quaternion rotation);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (bottom row taken as 0 0 0 1): faster for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
};
