/*
 * Draws either at once into memory or, for a window, by way of a kept list of calls. In a window
 * the public drawing methods store calls in frame_, and present() compares the list's fingerprint
 * with earlier ones to decide whether to draw it into picture_ and whether to copy picture_ to the
 * window. Methods that read pixels first force the kept calls out, after which further calls in
 * that frame are both stored and drawn. The methods ending in Now are the ones that reach SDL, and
 * they expect the right render target to be set already.
 */
#include "corvane/platform/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "corvane/platform/texture_image.h"
#include "corvane/platform/window.h"

namespace corvane::platform {

// drawGeometryNow hands DeviceVertex arrays to SDL by a cast, without converting them, so the two
// layouts must match.
static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex) &&
              offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Does not own the device: finishSetUp sets it and the destructor clears it.
RenderDevice* currentDevice = nullptr;
}  // namespace

RenderDevice* RenderDevice::current() { return currentDevice; }

namespace {
// Whether the renderer is a GL that rasterises on the processor (llvmpipe or
// softpipe: no GPU driver, or a virtual X server). It draws a frame's many
// small calls far more slowly than SDL's own software renderer copies them:
// a whole map took it about 150 ms against a few.
bool rasterisesOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters lets the OpenGL ES renderers through as well as plain "opengl";
    // other renderers leave here, before any GL function is looked up.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so nothing here has to link against GL. The renderer just created
    // supplies the context the call needs.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int glRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(glRenderer));
    return name &&
           (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer"));
}
}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::createForWindow(Window& window, int width, int height, bool software,
                                                            bool vsync) {
    // Owned from the start, so that each early return below runs the destructor on whatever has
    // been made so far.
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (!software) renderer = SDL_CreateRenderer(window.raw(), -1, SDL_RENDERER_ACCELERATED | sync);
    if (renderer && rasterisesOnProcessor(renderer)) {
        // SDL allows a window one renderer at a time, so this one must go before the software one
        // is created.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) renderer = SDL_CreateRenderer(window.raw(), -1, SDL_RENDERER_SOFTWARE | sync);
    if (!renderer) return nullptr;
    device->renderer_.reset(renderer, SDL_DestroyRenderer);
    device->window_ = &window;
    SDL_RendererInfo info;
    // Asked back from the renderer, because a request for vsync may not be granted.
    device->vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // The game draws its fixed-size picture into a texture; presenting scales
    // that to the window, so the window can take any size.
    device->picture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    // From here on picture_ is the standing render target; present() leaves it only for the copy
    // to the window and then puts it back.
    if (!device->picture_ || SDL_SetRenderTarget(renderer, device->picture_) != 0) return nullptr;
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

// The last step of both factories. It needs renderer_ set, and picture_ too for a window, since
// picture_ tells the two kinds of device apart. The device becomes the current one only if this
// succeeds.
bool RenderDevice::finishSetUp(int width, int height) {
    static uint64_t devicesMade = 0;
    // Counts from 1, so 0 never belongs to a device that was set up.
    serial_ = ++devicesMade;
    width_ = width;
    height_ = height;
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!picture_ && SDL_RenderSetLogicalSize(renderer_.get(), width, height) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    currentDevice = this;
    return true;
}

RenderDevice::~RenderDevice() {
    // A newer device may have become current in the meantime, and its pointer must survive the end
    // of this one.
    if (currentDevice == this) currentDevice = nullptr;
    frame_.reset();  // its textures go while the renderer lives
    // The order matters: the texture goes before its renderer, and the offscreen surface only
    // after this device has let go of the renderer that draws into it.
    if (picture_) SDL_DestroyTexture(picture_);
    renderer_.reset();
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
}

void RenderDevice::clear(const Color& color) {
    // The call is kept even when it is also drawn below, because the fingerprint taken in
    // present() has to cover the whole frame, including what came after a read.
    if (picture_) frame_.addClear(color);
    if (drawsNow()) clearNow(color);
}

void RenderDevice::drawColoredTriangles(const ColoredVertex* vertices, int count) {
    if (count <= 0) return;
    if (picture_) frame_.addColoredTriangles(vertices, count);
    if (drawsNow()) drawColoredTrianglesNow(vertices, count);
}

void RenderDevice::drawGeometry(const Texture& texture, const DeviceVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount == 0 || !texture.valid()) return;
    // The arrays are copied, so the caller may reuse its buffers. The quads stay empty here, which
    // is how replay() knows which kind of call to make.
    if (recorder_)
        recorder_->push_back({texture,
                              {},
                              std::vector<DeviceVertex>(vertices, vertices + vertexCount),
                              std::vector<int>(indices, indices + indexCount)});
    if (picture_) frame_.addGeometry(texture, vertices, vertexCount, indices, indexCount);
    if (drawsNow()) drawGeometryNow(texture, vertices, vertexCount, indices, indexCount);
}

void RenderDevice::drawQuads(const Texture& texture, const TexturedQuad* quads, int count) {
    if (count <= 0 || !texture.valid()) return;
    if (recorder_) recorder_->push_back({texture, std::vector<TexturedQuad>(quads, quads + count), {}, {}});
    if (picture_) frame_.addQuads(texture, quads, count);
    if (drawsNow()) drawQuadsNow(texture, quads, count);
}

void RenderDevice::drawFrame() {
    // Blended calls depend on what lies below them, so the list is carried out in its own order.
    // It is not emptied here: present() still needs it for the fingerprint.
    for (const FrameCalls::Call& call : frame_) {
        switch (call.kind) {
            case FrameCalls::Call::Kind::Clear: clearNow(call.clearColor); break;
            case FrameCalls::Call::Kind::ColoredTriangles:
                drawColoredTrianglesNow(call.colored.data(), static_cast<int>(call.colored.size()));
                break;
            case FrameCalls::Call::Kind::Geometry:
                drawGeometryNow(call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                                call.indices.data(), static_cast<int>(call.indices.size()));
                break;
            case FrameCalls::Call::Kind::Quads:
                drawQuadsNow(call.texture, call.quads.data(), static_cast<int>(call.quads.size()));
                break;
        }
    }
}

void RenderDevice::drawKeptCalls() {
    // Runs at most once a frame. A second read would otherwise draw the list again over itself,
    // and half-transparent shapes would come out denser.
    if (!picture_ || frameDrawn_) return;
    drawFrame();
    frameDrawn_ = true;
}

void RenderDevice::clearNow(const Color& color) {
    SDL_SetRenderDrawColor(renderer_.get(), unitToByte(color.r), unitToByte(color.g), unitToByte(color.b),
                           unitToByte(color.a));
    SDL_RenderClear(renderer_.get());
}

void RenderDevice::drawColoredTrianglesNow(const ColoredVertex* vertices, int count) {
    // Static so that its memory is reused from call to call; the loop overwrites each element left
    // over from the last one.
    static std::vector<SDL_Vertex> converted;
    converted.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ColoredVertex& v = vertices[i];
        // Colours go from the 0 to 1 range to bytes with rounding: 0.5 becomes 127.5 + 0.5 = 128.
        converted[static_cast<size_t>(i)] =
            SDL_Vertex{{v.x, v.y},
                       {unitToByte(v.color.r), unitToByte(v.color.g), unitToByte(v.color.b), unitToByte(v.color.a)},
                       {0, 0}};
    }
    SDL_RenderGeometry(renderer_.get(), nullptr, converted.data(), count, nullptr, 0);
}

void RenderDevice::drawGeometryNow(const Texture& texture, const DeviceVertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    SDL_RenderGeometry(renderer_.get(), texture.image()->base(), reinterpret_cast<const SDL_Vertex*>(vertices),
                       vertexCount, indices, indexCount);
}

void RenderDevice::drawQuadsNow(const Texture& texture, const TexturedQuad* quads, int count) {
    TextureImage* image = texture.image();
    // A GPU draws many triangles in one call faster than as many copies; only
    // SDL's software renderer has fast blitters for plain rectangles.
    if (quadsAsTriangles_ || !software_) return drawQuadsAsTriangles(texture, quads, count);
    SDL_Renderer* renderer = renderer_.get();
    for (int i = 0; i < count; ++i) {
        const TexturedQuad& quad = quads[i];
        const SDL_Rect source{quad.sx, quad.sy, quad.sw, quad.sh};
        const SDL_Rect target{quad.x, quad.y, quad.w, quad.h};
        const uint32_t rgba = packRgba(quad.r, quad.g, quad.b, quad.a);
        // The same source rectangle serves the copy and the base texture, so a copy must keep the
        // base's layout. A null result sends the quad to the slower tinting below.
        if (SDL_Texture* copy = image->copyTexture(source, rgba)) {
            SDL_RenderCopy(renderer, copy, &source, &target);
            continue;
        }
        // No ready tinted copy: the renderer tints this one on the way.
        SDL_Texture* base = image->base();
        SDL_SetTextureColorMod(base, quad.r, quad.g, quad.b);
        SDL_SetTextureAlphaMod(base, quad.a);
        SDL_RenderCopy(renderer, base, &source, &target);
        // The tint is state of the texture, not of the call. Left in place, it would colour
        // whatever is drawn from this texture next.
        SDL_SetTextureColorMod(base, 255, 255, 255);
        SDL_SetTextureAlphaMod(base, 255);
    }
}

void RenderDevice::drawQuadsAsTriangles(const Texture& texture, const TexturedQuad* quads, int count) {
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    // Clearing keeps the capacity, so frames of similar size stop allocating after the first few.
    vertices.clear();
    indices.clear();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    for (int i = 0; i < count; ++i) {
        const TexturedQuad& q = quads[i];
        const float x0 = static_cast<float>(q.x), x1 = static_cast<float>(q.x + q.w);
        const float y0 = static_cast<float>(q.y), y1 = static_cast<float>(q.y + q.h);
        // Texture coordinates run from 0 to 1: a source at sx 32 with sw 32 in a texture 128 wide
        // spans 0.25 to 0.5.
        const float u0 = static_cast<float>(q.sx) / tw, u1 = static_cast<float>(q.sx + q.sw) / tw;
        const float v0 = static_cast<float>(q.sy) / th, v1 = static_cast<float>(q.sy + q.sh) / th;
        const SDL_Color color{q.r, q.g, q.b, q.a};
        // The number of this quad's first corner in the shared vertex list: 0 for the first quad,
        // 4 for the second.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{x0, y0}, color, {u0, v0}});
        vertices.push_back({{x1, y0}, color, {u1, v0}});
        vertices.push_back({{x0, y1}, color, {u0, v1}});
        vertices.push_back({{x1, y1}, color, {u1, v1}});
        // The corners were added as top left, top right, bottom left, bottom right, so the two
        // triangles share the edge from 1 to 2. The second quad's indices come out as 4, 5, 6, 6,
        // 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3})
            indices.push_back(base + k);
    }
    SDL_RenderGeometry(renderer_.get(), texture.image()->base(), vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void RenderDevice::replay(const RecordedDraw& draw) {
    // Goes through the public methods, so a replayed call is kept for the frame like any other,
    // and recorded again while a recorder is set.
    if (!draw.quads.empty()) drawQuads(draw.texture, draw.quads.data(), static_cast<int>(draw.quads.size()));
    if (!draw.vertices.empty())
        drawGeometry(draw.texture, draw.vertices.data(), static_cast<int>(draw.vertices.size()), draw.indices.data(),
                     static_cast<int>(draw.indices.size()));
}

void RenderDevice::present() {
    SDL_Renderer* renderer = renderer_.get();
    if (!picture_) {
        SDL_RenderPresent(renderer);
        return;
    }
    // Every frame covers the whole picture (it starts with a clear or a
    // full-screen copy), so a frame that repeats the last one drawn would
    // leave the picture as it is.
    const uint64_t fingerprint = frame_.fingerprint();
    // Drawing is skipped in two cases: a read has already carried out this frame's calls, or the
    // picture still holds a frame with the same fingerprint.
    if (!frameDrawn_ && !(pictureHolds_ && *pictureHolds_ == fingerprint)) drawFrame();
    pictureHolds_ = fingerprint;
    // The fingerprint was taken above, so the list can be emptied for the next frame. Clearing
    // frameDrawn_ as well makes new calls wait again.
    frame_.reset();
    frameDrawn_ = false;

    // The window's pixels, as the renderer's output measures them when no
    // texture is its target. Switching targets only to measure would cost
    // more than the rest of an unchanged frame: a software GL reads the
    // whole window back when its own framebuffer is bound again.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSizeInPixels(window_->raw(), &outputWidth, &outputHeight);
    // A request sets the count back to 30 instead of adding to it. This frame uses one, leaving 29
    // for those that follow.
    if (window_->takeRepaintRequest()) repaintFrames_ = framesPaintedAfterRequest;
    const bool repaint = repaintFrames_ > 0;
    if (repaint) --repaintFrames_;
    // The size is compared as well as the content, because a resized window needs the same picture
    // placed anew.
    if (!repaint && shown_ && shown_->fingerprint == fingerprint && shown_->width == outputWidth &&
        shown_->height == outputHeight) {
        // Nothing new to show: the window keeps what it has.
        SDL_RenderFlush(renderer);
        return;
    }
    // Stores the size measured from the window, before the renderer measures its own below, so
    // that the next frame compares like with like.
    shown_ = Shown{fingerprint, outputWidth, outputHeight};

    // The window has to be the target before the output is measured, since SDL reports the size of
    // a target texture while one is set.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    ++presentedFrames_;

    const PictureFit fit = fitPicture(outputWidth, outputHeight, width_, height_,
                                      window_ ? window_->pictureScaling() : PictureScaling::Fit);
    // The bars need black only when the picture leaves part of the output uncovered; a picture
    // that fills it overwrites everything.
    if (fit.placed.width != outputWidth || fit.placed.height != outputHeight) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    // Whole multiples stay crisp; other sizes are smoothed.
    SDL_SetTextureScaleMode(picture_, fit.wholeMultiple ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect placed{fit.placed.x, fit.placed.y, fit.placed.width, fit.placed.height};
    SDL_RenderCopy(renderer, picture_, nullptr, &placed);
    SDL_RenderPresent(renderer);
    // Without this the next frame's calls, and any pixel reads, would go to the window instead of
    // the picture.
    SDL_SetRenderTarget(renderer, picture_);
}

void RenderDevice::setVsync(bool on) {
    // An offscreen device ignores the request, and a renderer that refuses it leaves vsync_ as it
    // was.
    if (!picture_ || SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0) != 0) return;
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

PicturePoint RenderDevice::windowToPicture(int x, int y) const {
    // With no window there is no scaling, so the point is returned unchanged and only tested
    // against the picture's bounds.
    if (!picture_ || !window_) return {x, y, x >= 0 && y >= 0 && x < width_ && y < height_};
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_->raw(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
    return platform::windowToPicture(x, y, windowWidth, windowHeight, outputWidth, outputHeight, width_, height_,
                                     window_->pictureScaling());
}

bool RenderDevice::saveScreenshot(const std::string& path) {
    // Calls still waiting in frame_ are not on the picture yet, so they are carried out before it
    // is read.
    drawKeptCalls();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    // The rectangle is the picture's own: the output may be larger than the
    // surface (a scaled window), and must never be read into it.
    const SDL_Rect whole{0, 0, width_, height_};
    bool ok = SDL_RenderReadPixels(renderer_.get(), &whole, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The back buffer's alpha is meaningless on screen; store the picture opaque.
        auto* pixels = static_cast<uint32_t*>(shot->pixels);
        // The pitch counts bytes and the pixels are four bytes each, hence the division by 4 to
        // step from row to row.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels[y * (shot->pitch / 4) + x] |= 0xFF000000u;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    SDL_FreeSurface(shot);
    return ok;
}

uint32_t RenderDevice::readPixel(int x, int y) {
    drawKeptCalls();
    // Stays 0 when the read fails, which looks the same as a fully transparent black pixel.
    uint32_t pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_.get(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

Texture RenderDevice::createTexture(int width, int height, const uint32_t* pixels, TextureBlend blend) {
    // The surface borrows the caller's pixels, which must be packed without gaps between rows
    // (width * 4 bytes each); freeing it leaves them alone. The cast is needed because SDL takes a
    // pointer to non-const data.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    Texture texture = createTexture(surface, blend);
    SDL_FreeSurface(surface);
    return texture;
}

Texture RenderDevice::captureBackBuffer() {
    drawKeptCalls();
    // Sized for rows of exactly width_ * 4 bytes, which is the pitch given to the read and the
    // layout createTexture expects.
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width_ * 4) != 0)
        return {};
    return createTexture(width_, height_, pixels.data(), TextureBlend::Replace);
}

Texture RenderDevice::createTexture(SDL_Surface* surface, TextureBlend blend) {
    // The surface remains the caller's to free, whether or not a texture comes of it.
    std::shared_ptr<TextureImage> image = TextureImage::create(renderer_, surface, blend);
    if (!image) return {};
    // Read before the move: inside the constructor call the arguments have no fixed order, and
    // image might already be empty.
    const int width = image->width(), height = image->height();
    return Texture(std::move(image), width, height);
}

}  // namespace corvane::platform
