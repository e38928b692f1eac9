#pragma once

// Small 3-D maths for the renderer and the sprite batch. Matrices use row
// vectors: a point p is transformed as p * M, so A * B applies A first.

namespace corvane {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Mat4 {
    float m[4][4] = {};

    static Mat4 identity();
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 transform(const Vec4& p, const Mat4& m);

Mat4 translation(float x, float y, float z);
Mat4 scaling(float x, float y, float z);
// Left-handed camera and projections, as the Direct3D conventions define them.
Mat4 lookAtLH(Vec3 eye, Vec3 target, Vec3 up);
Mat4 perspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane);
Mat4 orthoOffCenterLH(float left, float right, float bottom, float top, float nearPlane, float farPlane);

}  // namespace corvane
