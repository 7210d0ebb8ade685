#pragma once
// 4x4 float matrix acting on column vectors (v' = M v). Stored column-major, which is also the
// layout GL uniforms take. at(r, c) is row r, column c.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int r, int c) { return m[c * 4 + r]; }
    float at(int r, int c) const { return m[c * 4 + r]; }

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(const Vector3& t);
    static Mat4 Scale(const Vector3& s);
    static Mat4 Rotate(const Quaternion& q);
    // Translation * rotation * scale, the local-to-parent matrix of a transform.
    static Mat4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // GL-style projections: view space looks down -z, clip depth -1..1.
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Mat4 operator*(const Mat4& o) const;
    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Vector3 GetPosition() const { return {at(0, 3), at(1, 3), at(2, 3)}; }

    Mat4 Transposed() const;
    // General inverse; a singular matrix gives the zero matrix.
    Mat4 Inverse() const;
};

} // namespace engine
