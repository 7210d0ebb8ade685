/*
 * Builds, combines and inverts 4x4 matrices indexed m[row][column] that multiply column vectors,
 * so translation sits in the last column. TRS holds the quaternion expansion, which Rotate and
 * InverseTRS reuse. Several builders write only some cells and rely on a default Matrix4x4 being
 * all zero. InverseTRS undoes a transform from its parts, while inverse and determinant share the
 * general cofactor routine.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    r.m[0][0] = r.m[1][1] = r.m[2][2] = r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r = identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Goes through TRS with no shift and unit scale, so it has the same need for a unit quaternion.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    r.m[3][3] = 1;
    return r;
}

// Equals translation * rotation * scale: a point is scaled first, then turned, then moved. Each
// rotation column is multiplied by its own axis scale. With no rotation, s.x = 2 and t.x = 5, x =
// 1 becomes 7. The quaternion must have unit length, since it is not normalized here; otherwise
// the upper 3x3 part is no pure rotation and scale.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.m[0][0] = (1 - 2 * (y * y + z * z)) * s.x;
    r.m[0][1] = 2 * (x * y - w * z) * s.y;
    r.m[0][2] = 2 * (x * z + w * y) * s.z;
    r.m[1][0] = 2 * (x * y + w * z) * s.x;
    r.m[1][1] = (1 - 2 * (x * x + z * z)) * s.y;
    r.m[1][2] = 2 * (y * z - w * x) * s.z;
    r.m[2][0] = 2 * (x * z - w * y) * s.x;
    r.m[2][1] = 2 * (y * z + w * x) * s.y;
    r.m[2][2] = (1 - 2 * (x * x + y * y)) * s.z;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::InverseTRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    // A zero scale has no inverse; using 0 flattens that axis and keeps infinities out of the
    // matrix.
    auto inv = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
    // S^-1 * R^T * T^-1: rows of R^T are the columns of R, scaled per row.
    Matrix4x4 rot = TRS(Vector3::zero(), q, Vector3::one());
    Vector3 is{inv(s.x), inv(s.y), inv(s.z)};
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        float k = is[row];
        for (int c = 0; c < 3; ++c)
            r.m[row][c] = rot.m[c][row] * k;
        // The translation is undone last in the product but must be expressed after the inverse
        // rotation and scale, hence the negated dot product with the finished row. For s.x = 2 and
        // t.x = 5 without rotation the row is 0.5 and -2.5, which takes 7 back to 1.
        r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
    }
    r.m[3][3] = 1;
    return r;
}

// fovDeg is the full vertical angle in degrees; 90 gives a tangent of 1 and so f = 1. Aspect is
// width over height. After the divide by w, z = -zNear lands on -1 and z = -zFar on +1, so the two
// distances must differ.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    double f = 1.0 / std::tan(fovDeg * 0.5 * 3.14159265358979323846 / 180.0);
    Matrix4x4 r;
    r.m[0][0] = (float)(f / aspect);
    r.m[1][1] = (float)f;
    r.m[2][2] = (zFar + zNear) / (zNear - zFar);
    r.m[2][3] = 2 * zFar * zNear / (zNear - zFar);
    // Copies -z into w, so the later divide shrinks things with distance; the view looks along
    // negative z.
    r.m[3][2] = -1;
    return r;
}

// Maps the box onto -1..1 on each axis. With l = 0 and rgt = 800 the x scale is 0.0025 and the
// offset -1, so x = 800 gives 1. Opposite sides must differ, or the divisions have a zero divisor.
// Depth is negated: z = -n maps to -1 and z = -f to +1.
Matrix4x4 Matrix4x4::Ortho(float l, float rgt, float b, float t, float n, float f) {
    Matrix4x4 r = identity();
    r.m[0][0] = 2 / (rgt - l);
    r.m[1][1] = 2 / (t - b);
    r.m[2][2] = -2 / (f - n);
    r.m[0][3] = -(rgt + l) / (rgt - l);
    r.m[1][3] = -(t + b) / (t - b);
    r.m[2][3] = -(f + n) / (f - n);
    return r;
}

// In a * b the right-hand matrix acts on a vector first, so swapping the operands changes the
// result.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

// Uses w = 1 so translation applies, then divides by the resulting w, which matters for
// projections. When that w is 0 the answer is the zero vector.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    float w = r.w != 0 ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

namespace {
// Cofactor expansion of the 4x4 inverse in double precision.
bool Invert(const float src[4][4], float dst[4][4], double* detOut) {
    // The source is flattened row by row, so a[6] is row 1, column 2. Double precision limits the
    // loss when the products below nearly cancel.
    double a[16], inv[16];
    for (int i = 0; i < 16; ++i)
        a[i] = src[i / 4][i % 4];
    // inv receives the cofactors already transposed: inv[4], at row 1 column 0, is the cofactor of
    // a[1]. They still have to be divided by the determinant.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row, pairing a[0] to a[3] with their cofactors inv[0], inv[4],
    // inv[8] and inv[12].
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Written before either early exit, so the determinant is delivered for a singular matrix and
    // for a null dst as well.
    if (detOut) *detOut = det;
    if (!dst) return true;
    // Only an exact zero counts as singular; a nearly singular matrix is still divided and can
    // give very large values. On false, dst is left untouched.
    if (det == 0) return false;
    for (int i = 0; i < 16; ++i)
        dst[i / 4][i % 4] = (float)(inv[i] / det);
    return true;
}
} // namespace

float Matrix4x4::determinant() const {
    double d = 0;
    // The null destination skips the division, and the return value carries no information in this
    // mode.
    Invert(m, nullptr, &d);
    return (float)d;
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    // A singular matrix yields zero() with no other signal.
    if (!Invert(m, r.m, nullptr)) return zero();
    return r;
}

// Compares exactly, without tolerance, so a matrix times its own inverse can fail this test
// through rounding.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    return true;
}

} // namespace engine
