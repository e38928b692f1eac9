#include "corvane/platform/sprite_batch.h"

#include <cmath>

namespace corvane::platform {

SpriteBatch::SpriteBatch(RenderDevice& device) : device_(device) {
    quads_.reserve(1024);
    vertices_.reserve(64);
    indices_.reserve(96);
}

void SpriteBatch::begin() {
    quads_.clear();
    vertices_.clear();
    indices_.clear();
    runTexture_ = Texture();
}

void SpriteBatch::submit(const PlatformSprite& sprite) {
    if (!sprite.texture.valid()) return;
    const Mat4 m = sprite.world * projection_;
    // Depth is the same at every corner: test it once at the centre.
    const Vec4 centre = transform({0, 0, 0, 1}, m);
    const float depth = centre.w != 0 ? centre.z / centre.w : centre.z;
    if (depth < 0.0f || depth > 1.0f) return;

    if (!(sprite.texture == runTexture_)) {
        flush();
        runTexture_ = sprite.texture;
    }
    const float w = static_cast<float>(device_.width());
    const float h = static_cast<float>(device_.height());
    const uint8_t r = unitToByte(sprite.color.r), g = unitToByte(sprite.color.g), b = unitToByte(sprite.color.b),
                  a = unitToByte(sprite.color.a);
    static constexpr float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
    // The device refuses a whole call when a texture coordinate leaves 0 to 1,
    // which rounding puts the last row or column of a sheet just past.
    auto unit = [](float t) { return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t; };
    const float u0 = unit(sprite.texCoord.x), u1 = unit(sprite.texCoord.x + sprite.texSize.x);
    const float v0 = unit(sprite.texCoord.y), v1 = unit(sprite.texCoord.y + sprite.texSize.y);
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        Vec4 p = transform({corners[i][0], corners[i][1], 0, 1}, m);
        if (p.w != 0 && p.w != 1) p.x /= p.w, p.y /= p.w;
        // Whole pixels: the tiles of a pixel-art map must meet without seams, and
        // the software renderer turns rectangles into integer blits.
        x[i] = std::round((p.x + 1.0f) * 0.5f * w);
        y[i] = std::round((1.0f - p.y) * 0.5f * h);
    }

    // An upright rectangle showing an upright part of the texture, which is
    // what every sprite placed by moving and scaling is, goes as a copy;
    // anything turned or mirrored goes as two triangles.
    const bool upright = x[0] == x[2] && x[1] == x[3] && y[0] == y[1] && y[2] == y[3] && x[1] >= x[0] && y[2] >= y[0];
    if (upright) {
        if (x[1] == x[0] || y[2] == y[0]) return;  // covers no pixel
        const float tw = static_cast<float>(sprite.texture.width()), th = static_cast<float>(sprite.texture.height());
        const auto sx0 = static_cast<int>(std::lround(u0 * tw)), sx1 = static_cast<int>(std::lround(u1 * tw));
        const auto sy0 = static_cast<int>(std::lround(v0 * th)), sy1 = static_cast<int>(std::lround(v1 * th));
        if (sx1 > sx0 && sy1 > sy0) {
            if (!vertices_.empty()) flush();
            const auto left = static_cast<int>(x[0]), top = static_cast<int>(y[0]);
            quads_.push_back({left, top, static_cast<int>(x[1]) - left, static_cast<int>(y[2]) - top, sx0, sy0,
                              sx1 - sx0, sy1 - sy0, r, g, b, a});
            return;
        }
    }
    if (!quads_.empty()) flush();
    const float u[4] = {u0, u1, u0, u1};
    const float v[4] = {v0, v0, v1, v1};
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({x[i], y[i], r, g, b, a, u[i], v[i]});
    for (int i : {0, 1, 2, 2, 1, 3})
        indices_.push_back(base + i);
}

void SpriteBatch::end() { flush(); }

void SpriteBatch::flush() {
    if (runTexture_.valid()) {
        if (!quads_.empty()) device_.drawQuads(runTexture_, quads_.data(), static_cast<int>(quads_.size()));
        if (!vertices_.empty())
            device_.drawGeometry(runTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                                 static_cast<int>(indices_.size()));
    }
    quads_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace corvane::platform
