#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvane/math.h"
#include "corvane/platform/texture.h"

namespace corvane::platform {

// A vertex as the device draws it: pixel position, colour bytes, texture coordinate.
struct DeviceVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct ColoredVertex {
    float x = 0, y = 0;  // pixels
    Color color;
};

// A rectangle of a texture copied to a rectangle of the back buffer, its
// colours multiplied by r, g, b, a.
struct TexturedQuad {
    int x, y, w, h;      // back-buffer pixels
    int sx, sy, sw, sh;  // texture pixels
    uint8_t r, g, b, a;
};

// One frame's drawing calls, kept instead of drawn, with a fingerprint of
// them all. A window's picture is redrawn and presented only when a frame's
// fingerprint differs from the one on screen: a menu where nothing moves then
// costs next to nothing, where drawing and scaling the same picture sixty
// times a second kept a software renderer busy. The lists keep their storage
// from frame to frame, so recording allocates nothing once the frames have
// been seen.
class FrameCalls {
public:
    struct Call {
        enum class Kind { Clear, ColoredTriangles, Geometry, Quads } kind = Kind::Clear;
        Color clearColor;
        Texture texture;
        std::vector<ColoredVertex> colored;
        std::vector<DeviceVertex> vertices;
        std::vector<int> indices;
        std::vector<TexturedQuad> quads;
    };

    void addClear(const Color& color);
    void addColoredTriangles(const ColoredVertex* vertices, int count);
    void addGeometry(const Texture& texture, const DeviceVertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
    void addQuads(const Texture& texture, const TexturedQuad* quads, int count);

    // The calls since the last reset, in order.
    const Call* begin() const { return calls_.data(); }
    const Call* end() const { return calls_.data() + used_; }
    bool empty() const { return used_ == 0; }
    // Equal for two frames that made the same calls with the same pictures.
    uint64_t fingerprint() const { return fingerprint_; }
    // Forgets the calls (and lets go of their textures), keeping the storage.
    void reset();

private:
    Call& next(Call::Kind kind);
    void mix(const void* data, size_t size);
    void mix(uint64_t value);

    std::vector<Call> calls_;
    size_t used_ = 0;
    static constexpr uint64_t fingerprintSeed = 0x9E3779B97F4A7C15ull;
    uint64_t fingerprint_ = fingerprintSeed;
};

}  // namespace corvane::platform
