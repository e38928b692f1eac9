/*
 * Both functions decode a file into an SDL surface, copy out what the caller wants and free the
 * surface again before returning. One ends in a texture on the current device, the other in plain
 * pixels that need no device at all.
 */
#include "corvane/platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "corvane/platform/render_device.h"

namespace corvane::platform {

LoadedImage loadImage(const std::string& path) {
    LoadedImage result;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return result;
    result.readable = true;
    result.width = surface->w;
    result.height = surface->h;
    // The texture step is optional: with no current device, readable and the size are still filled
    // in and textureError becomes -2.
    if (RenderDevice* device = RenderDevice::current()) result.texture = device->createTexture(surface);
    if (!result.texture.valid()) result.textureError = -2;
    SDL_FreeSurface(surface);
    return result;
}

}  // namespace corvane::platform

namespace corvane::platform {

bool readImagePixels(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    width = argb->w;
    height = argb->h;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Rows are copied one by one because a surface's pitch, its bytes per row, may be larger than
    // width * 4.
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + width, pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    }
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace corvane::platform
