#pragma once

#include <cstdint>
#include <vector>

#include "corvane/math.h"
#include "corvane/platform/render_device.h"
#include "corvane/platform/texture.h"

namespace corvane::platform {

// What the batch draws: the unit quad (-0.5 to 0.5 around the origin, y up)
// placed by `world`, showing the part of the texture that starts at
// `texCoord` and spans `texSize` (fractions of the texture), tinted by `color`.
struct PlatformSprite {
    Mat4 world = Mat4::identity();
    Vec2 texCoord{0, 0};
    Vec2 texSize{1, 1};
    Color color;
    Texture texture;
    int textureIndex = 0;
};

// Draws textured, tinted quads in submission order. The values of a sprite are
// taken when it is submitted. Consecutive sprites of one texture go to the
// device in one call: as rectangles to copy, or, for sprites turned or
// mirrored, as triangles.
class SpriteBatch {
public:
    explicit SpriteBatch(RenderDevice& device);

    void setProjection(const Mat4& projection) { projection_ = projection; }
    const Mat4& projection() const { return projection_; }

    void begin();
    // A sprite with no texture, or whose depth lies outside the projection's
    // near and far planes, is not drawn.
    void submit(const PlatformSprite& sprite);
    void end();

private:
    void flush();

    RenderDevice& device_;
    Mat4 projection_ = Mat4::identity();
    std::vector<TexturedQuad> quads_;
    std::vector<DeviceVertex> vertices_;
    std::vector<int> indices_;
    Texture runTexture_;
};

}  // namespace corvane::platform
