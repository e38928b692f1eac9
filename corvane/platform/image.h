#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/platform/texture.h"

namespace corvane::platform {

struct LoadedImage {
    bool readable = false;  // the file could be decoded
    int width = 0;
    int height = 0;
    Texture texture;       // empty when no drawing device exists or upload failed
    int textureError = 0;  // negative when the texture could not be made
};

// Decodes a PNG, GIF or BMP file (and the other formats SDL_image reads) and
// uploads it to the current drawing device, unfiltered.
LoadedImage loadImage(const std::string& path);

// Decodes an image file into 0xAARRGGBB pixels, row by row; false when unreadable.
bool readImagePixels(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels);

}  // namespace corvane::platform
