#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/platform/texture.h"

namespace corvane::platform {

// A colour as four bytes, 0xRRGGBBAA; white, opaque is 0xFFFFFFFF.
constexpr uint32_t packRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(r) << 24 | static_cast<uint32_t>(g) << 16 | static_cast<uint32_t>(b) << 8 |
           static_cast<uint32_t>(a);
}
constexpr uint32_t opaqueWhite = 0xFFFFFFFFu;

// One picture as the device keeps it. SDL's software renderer copies a
// rectangle fast only when it need not blend it or change its colours on the
// way, so besides the blended texture the image keeps, made when first asked
// for: an unblended copy for rectangles that are wholly opaque (straight row
// copies instead of per-pixel blending), and copies with a tint already
// multiplied in (colour modulation sends every pixel through SDL's slowest
// blitter). The pixels are kept to make them from.
class TextureImage {
public:
    // Null when the renderer cannot make the texture.
    static std::shared_ptr<TextureImage> create(const std::shared_ptr<SDL_Renderer>& renderer, SDL_Surface* surface,
                                                TextureBlend blend);
    ~TextureImage();
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;

    // Distinct for every image made during the run (an address may be reused).
    uint64_t serial() const { return serial_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The picture as it was given, blended by its alpha (or replacing): what
    // geometry is drawn with, and what a tint is applied to when no tinted
    // copy can be had.
    SDL_Texture* base() const { return base_; }
    // A texture that draws `source` tinted by `rgba` by a plain copy, with
    // nothing left for the renderer to modulate; null when there is none
    // (too many tints of one picture), and the caller modulates `base()`.
    SDL_Texture* copyTexture(const SDL_Rect& source, uint32_t rgba);
    // Whether every pixel of the rectangle is opaque (false for a rectangle
    // that leaves the picture).
    bool opaque(const SDL_Rect& source) const;

private:
    TextureImage() = default;
    SDL_Texture* makeTexture(uint32_t rgba, bool blended) const;

    std::weak_ptr<SDL_Renderer> renderer_;
    uint64_t serial_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureBlend blend_ = TextureBlend::Alpha;
    std::vector<uint32_t> pixels_;  // 0xAARRGGBB, row by row
    enum class Opacity { All, None, Mixed } opacity_ = Opacity::None;
    // Pixels that are not opaque above and left of each corner, (width + 1) x
    // (height + 1); only for pictures that are partly opaque.
    std::vector<uint32_t> notOpaqueSums_;
    SDL_Texture* base_ = nullptr;
    struct Variant {
        uint32_t rgba;
        bool blended;
        SDL_Texture* texture;  // null when it could not be made
    };
    std::vector<Variant> variants_;
};

}  // namespace corvane::platform
