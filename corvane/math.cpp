/*
 * Builds the 4 x 4 matrices that move, scale, view and project points, in plain float arithmetic
 * with no shared state. A fresh Mat4 is all zeros, so each builder either fills in the entries it
 * needs or starts from the identity. Offsets sit in row 3, which transform multiplies by p.w: a
 * point with w = 1 is moved, a direction with w = 0 is not.
 */
#include "corvane/math.h"

#include <cmath>

namespace corvane {

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// The result is not divided by w; after a perspective matrix the caller still has to do that.
Vec4 transform(const Vec4& p, const Mat4& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2],
            p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + p.w * m.m[3][3]};
}

Mat4 translation(float x, float y, float z) {
    Mat4 r = Mat4::identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Mat4 scaling(float x, float y, float z) {
    Mat4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    r.m[3][3] = 1.0f;
    return r;
}

namespace {
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector comes back unchanged, since dividing by its length would give NaN.
Vec3 normalize(Vec3 v) {
    float len = std::sqrt(dot(v, v));
    return len > 0 ? Vec3{v.x / len, v.y / len, v.z / len} : v;
}
}  // namespace

// `up` must not be parallel to the line of sight, nor `eye` equal `target`: the cross product
// would be zero and x and y would collapse.
Mat4 lookAtLH(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 zAxis = normalize(sub(target, eye));
    Vec3 xAxis = normalize(cross(up, zAxis));
    Vec3 yAxis = cross(zAxis, xAxis);
    Mat4 r = Mat4::identity();
    r.m[0][0] = xAxis.x, r.m[0][1] = yAxis.x, r.m[0][2] = zAxis.x;
    r.m[1][0] = xAxis.y, r.m[1][1] = yAxis.y, r.m[1][2] = zAxis.y;
    r.m[2][0] = xAxis.z, r.m[2][1] = yAxis.z, r.m[2][2] = zAxis.z;
    r.m[3][0] = -dot(xAxis, eye), r.m[3][1] = -dot(yAxis, eye), r.m[3][2] = -dot(zAxis, eye);
    return r;
}

// `fovY` is in radians. Depth runs from 0 to 1 after the divide by w: with planes 1 and 101, z =
// 101 gives 102.01 - 1.01 = 101, over w = 101.
Mat4 perspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane) {
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    float xScale = yScale / aspect;
    Mat4 r;
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    r.m[2][2] = farPlane / (farPlane - nearPlane);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -nearPlane * farPlane / (farPlane - nearPlane);
    return r;
}

Mat4 orthoOffCenterLH(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 r = Mat4::identity();
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 1.0f / (farPlane - nearPlane);
    // Shifts the scaled range to start at -1: for 0 to 640, x = 640 gives 2 - 1 = 1.
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = nearPlane / (nearPlane - farPlane);
    return r;
}

}  // namespace corvane
