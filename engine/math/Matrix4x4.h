#pragma once
// 4x4 float matrix acting on column vectors (v' = M * v). m[r][c] is row r, column c; column c is
// the image of basis vector c, so a TRS matrix keeps the translation in column 3.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {};

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // T * R * S.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // Exact inverse of TRS(t, r, s) for a unit r; a zero scale component maps to 0 instead of infinity.
    static Matrix4x4 InverseTRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // Projection as scripts see it: view space looks down -z, clip depth runs from -1 to 1.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& operator()(int r, int c) { return m[r][c]; }
    float operator()(int r, int c) const { return m[r][c]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;

    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point (ignores the bottom row).
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    Vector4 GetColumn(int c) const { return {m[0][c], m[1][c], m[2][c], m[3][c]}; }
    Vector4 GetRow(int r) const { return {m[r][0], m[r][1], m[r][2], m[r][3]}; }
    void SetColumn(int c, const Vector4& v) {
        m[0][c] = v.x;
        m[1][c] = v.y;
        m[2][c] = v.z;
        m[3][c] = v.w;
    }
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }

    Matrix4x4 transpose() const;
    float determinant() const;
    // General inverse; the zero matrix when singular.
    Matrix4x4 inverse() const;
    bool isIdentity() const;
};

} // namespace engine
