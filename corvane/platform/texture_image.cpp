/*
 * Turns an SDL surface into textures a renderer can copy cheaply. For alpha pictures create()
 * keeps the pixels, records where they are opaque and builds the blended base texture.
 * copyTexture() later answers a rectangle and a tint with that base or with a cached variant,
 * which makeTexture() builds from the kept pixels, and opaque() tells it whether blending can be
 * left out. Pictures that replace what is below keep the base texture alone. The renderer is held
 * weakly, so an image does not keep it alive.
 */
#include "corvane/platform/texture_image.h"

#include <algorithm>

namespace corvane::platform {

namespace {
// Tinted and unblended copies one picture may have; past this the picture is
// drawn tinted by the renderer instead (slower, same result).
constexpr size_t maxVariants = 32;

// Both values run from 0 to 255, so 255 leaves a channel unchanged and the rest rounds down: 200
// by 128 is 25600 / 255 = 100.
uint32_t multiplied(uint32_t channel, uint32_t by) { return channel * by / 255; }

// The pixel as the renderer's colour modulation would make it.
uint32_t tinted(uint32_t argb, uint32_t rgba) {
    // The two words are laid out differently, alpha in the top byte of the pixel but in the lowest
    // byte of the tint, hence the unequal shifts.
    const uint32_t a = multiplied(argb >> 24, rgba & 0xFF);
    const uint32_t r = multiplied(argb >> 16 & 0xFF, rgba >> 24);
    const uint32_t g = multiplied(argb >> 8 & 0xFF, rgba >> 16 & 0xFF);
    const uint32_t b = multiplied(argb & 0xFF, rgba >> 8 & 0xFF);
    return a << 24 | r << 16 | g << 8 | b;
}
SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool blended) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}
}  // namespace

std::shared_ptr<TextureImage> TextureImage::create(const std::shared_ptr<SDL_Renderer>& renderer, SDL_Surface* surface,
                                                   TextureBlend blend) {
    std::shared_ptr<TextureImage> image(new TextureImage());
    static uint64_t imagesMade = 0;
    // Counted up before it is stored, so the first image gets 1 and no created image has 0.
    image->serial_ = ++imagesMade;
    image->renderer_ = renderer;
    image->width_ = surface->w;
    image->height_ = surface->h;
    image->blend_ = blend;
    if (blend == TextureBlend::Replace) {
        // Never tinted, and copied whole: only the texture is kept.
        image->base_ = textureOf(renderer.get(), surface, false);
        return image->base_ ? image : nullptr;
    }
    // A surface in the format already (a font's atlas) is read as it is: a
    // converted copy would be one more picture's worth of fresh memory.
    const bool converted = surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface);
    SDL_Surface* argb = converted ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : surface;
    if (!argb) return nullptr;
    const auto width = static_cast<size_t>(argb->w), height = static_cast<size_t>(argb->h);
    image->pixels_.resize(width * height);
    for (size_t y = 0; y < height; ++y) {
        // The pitch may exceed width * 4 when rows are padded, so rows are found by bytes and
        // copied one by one into the tightly packed pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            y * static_cast<size_t>(argb->pitch));
        std::copy(row, row + width, image->pixels_.begin() + static_cast<ptrdiff_t>(y * width));
    }
    if (converted) SDL_FreeSurface(argb);

    const auto opaqueCount = static_cast<size_t>(
        std::count_if(image->pixels_.begin(), image->pixels_.end(), [](uint32_t p) { return (p >> 24) == 0xFF; }));
    if (opaqueCount == image->pixels_.size()) {
        image->opacity_ = Opacity::All;
    } else if (opaqueCount == 0) {
        image->opacity_ = Opacity::None;
    } else {
        image->opacity_ = Opacity::Mixed;
        std::vector<uint32_t>& sums = image->notOpaqueSums_;
        // The extra row and column stay zero, so opaque() can subtract at the picture's edges
        // without special cases.
        sums.assign((width + 1) * (height + 1), 0);
        for (size_t y = 0; y < height; ++y) {
            uint32_t rowCount = 0;
            for (size_t x = 0; x < width; ++x) {
                rowCount += (image->pixels_[y * width + x] >> 24) != 0xFF;
                // The entry above plus this row's count so far. In a picture of 2 x 1 whose right
                // pixel is translucent, the lower row of sums becomes 0, 0, 1.
                sums[(y + 1) * (width + 1) + x + 1] = sums[y * (width + 1) + x + 1] + rowCount;
            }
        }
    }

    image->base_ = image->makeTexture(opaqueWhite, blend == TextureBlend::Alpha);
    if (!image->base_) return nullptr;
    return image;
}

TextureImage::~TextureImage() {
    // Textures die with their renderer; free them only while it lives.
    if (renderer_.expired()) return;
    if (base_) SDL_DestroyTexture(base_);
    for (const Variant& variant : variants_)
        if (variant.texture) SDL_DestroyTexture(variant.texture);
}

SDL_Texture* TextureImage::makeTexture(uint32_t rgba, bool blended) const {
    std::shared_ptr<SDL_Renderer> renderer = renderer_.lock();
    if (!renderer) return nullptr;
    std::vector<uint32_t> tintedPixels;
    const uint32_t* pixels = pixels_.data();
    if (rgba != opaqueWhite) {
        tintedPixels.resize(pixels_.size());
        std::transform(pixels_.begin(), pixels_.end(), tintedPixels.begin(),
                       [rgba](uint32_t p) { return tinted(p, rgba); });
        pixels = tintedPixels.data();
    }
    // The surface only borrows the pixels, so tintedPixels must live until the texture has been
    // made from them; freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Texture* texture = textureOf(renderer.get(), surface, blended);
    SDL_FreeSurface(surface);
    return texture;
}

bool TextureImage::opaque(const SDL_Rect& source) const {
    // Keeps the table lookups below in range; an empty rectangle counts as not opaque.
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > width_ ||
        source.y + source.h > height_)
        return false;
    switch (opacity_) {
        case Opacity::All: return true;
        case Opacity::None: return false;
        case Opacity::Mixed: break;
    }
    const auto stride = static_cast<size_t>(width_) + 1;
    const auto x0 = static_cast<size_t>(source.x), x1 = static_cast<size_t>(source.x + source.w);
    const auto y0 = static_cast<size_t>(source.y), y1 = static_cast<size_t>(source.y + source.h);
    const uint32_t* sums = notOpaqueSums_.data();
    // The count inside is the whole up to the far corner, less the part above and the part to the
    // left, plus the part taken off twice. For the right pixel of a 2 x 1 picture with sums 0, 0,
    // 1 in the lower row that is 1 - 0 - 0 + 0 = 1, so not opaque. A step may dip below zero, but
    // unsigned arithmetic wraps back.
    return sums[y1 * stride + x1] - sums[y0 * stride + x1] - sums[y1 * stride + x0] + sums[y0 * stride + x0] == 0;
}

SDL_Texture* TextureImage::copyTexture(const SDL_Rect& source, uint32_t rgba) {
    // No pixels were kept to tint, so a tint other than opaque white gets null.
    if (blend_ == TextureBlend::Replace) return rgba == opaqueWhite ? base_ : nullptr;
    // An opaque rectangle drawn at full alpha looks the same blended or not.
    const bool blended = (rgba & 0xFF) != 0xFF || !opaque(source);
    if (blended && rgba == opaqueWhite) return base_;
    for (const Variant& variant : variants_)
        if (variant.rgba == rgba && variant.blended == blended) return variant.texture;
    if (variants_.size() >= maxVariants) return nullptr;
    // A texture that could not be made is stored as null too: later requests get null at once
    // instead of trying again, and the entry counts towards the limit.
    variants_.push_back({rgba, blended, makeTexture(rgba, blended)});
    return variants_.back().texture;
}

}  // namespace corvane::platform
