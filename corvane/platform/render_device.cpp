#include "corvane/platform/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <vector>

#include "corvane/platform/window.h"

namespace corvane::platform {

static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex) &&
              offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
RenderDevice* currentDevice = nullptr;
}  // namespace

RenderDevice* RenderDevice::current() { return currentDevice; }

std::unique_ptr<RenderDevice> RenderDevice::createForWindow(Window& window, int width, int height, bool software) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    // No vertical-blank wait: the frame loop runs as fast as the machine allows.
    SDL_Renderer* renderer = nullptr;
    if (!software) renderer = SDL_CreateRenderer(window.raw(), -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window.raw(), -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return nullptr;
    device->renderer_.reset(renderer, SDL_DestroyRenderer);
    if (!device->finishSetUp(width, height)) return nullptr;
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::createOffscreen(int width, int height) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->offscreenSurface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!device->offscreenSurface_) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(device->offscreenSurface_);
    if (!renderer) return nullptr;
    device->renderer_.reset(renderer, SDL_DestroyRenderer);
    if (!device->finishSetUp(width, height)) return nullptr;
    return device;
}

bool RenderDevice::finishSetUp(int width, int height) {
    static uint64_t devicesMade = 0;
    serial_ = ++devicesMade;
    width_ = width;
    height_ = height;
    if (SDL_RenderSetLogicalSize(renderer_.get(), width, height) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    currentDevice = this;
    return true;
}

RenderDevice::~RenderDevice() {
    if (currentDevice == this) currentDevice = nullptr;
    renderer_.reset();
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
}

void RenderDevice::clear(const Color& color) {
    SDL_SetRenderDrawColor(renderer_.get(), unitToByte(color.r), unitToByte(color.g), unitToByte(color.b),
                           unitToByte(color.a));
    SDL_RenderClear(renderer_.get());
}

void RenderDevice::drawColoredTriangles(const ColoredVertex* vertices, int count) {
    static std::vector<SDL_Vertex> converted;
    converted.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ColoredVertex& v = vertices[i];
        converted[static_cast<size_t>(i)] =
            SDL_Vertex{{v.x, v.y},
                       {unitToByte(v.color.r), unitToByte(v.color.g), unitToByte(v.color.b), unitToByte(v.color.a)},
                       {0, 0}};
    }
    SDL_RenderGeometry(renderer_.get(), nullptr, converted.data(), count, nullptr, 0);
}

void RenderDevice::drawGeometry(const Texture& texture, const DeviceVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount == 0) return;
    if (recorder_)
        recorder_->push_back({texture, std::vector<DeviceVertex>(vertices, vertices + vertexCount),
                              std::vector<int>(indices, indices + indexCount)});
    SDL_RenderGeometry(renderer_.get(), texture.raw(), reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                       indices, indexCount);
}

void RenderDevice::present() { SDL_RenderPresent(renderer_.get()); }

bool RenderDevice::saveScreenshot(const std::string& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The back buffer's alpha is meaningless on screen; store the picture opaque.
        auto* pixels = static_cast<uint32_t*>(shot->pixels);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels[y * (shot->pitch / 4) + x] |= 0xFF000000u;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    SDL_FreeSurface(shot);
    return ok;
}

uint32_t RenderDevice::readPixel(int x, int y) {
    uint32_t pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_.get(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

Texture RenderDevice::createTexture(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_.get(), surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // A texture dies with its renderer; free it only while the renderer lives.
    std::weak_ptr<SDL_Renderer> owner = renderer_;
    std::shared_ptr<SDL_Texture> handle(texture, [owner](SDL_Texture* t) {
        if (!owner.expired()) SDL_DestroyTexture(t);
    });
    return Texture(std::move(handle), surface->w, surface->h);
}

}  // namespace corvane::platform
