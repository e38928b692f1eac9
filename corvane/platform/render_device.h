#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvane/math.h"
#include "corvane/platform/frame_calls.h"
#include "corvane/platform/picture_fit.h"
#include "corvane/platform/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace corvane::platform {

class Window;

inline uint8_t unitToByte(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// One textured draw call as the device received it: quads or indexed triangles.
struct RecordedDraw {
    Texture texture;
    std::vector<TexturedQuad> quads;
    std::vector<DeviceVertex> vertices;
    std::vector<int> indices;
};

// The drawing device: a fixed-size back buffer on SDL's renderer. Only one
// exists at a time; textures and fonts are made on the current one.
class RenderDevice {
public:
    // A device presenting into the window. The back buffer keeps the given size
    // whatever the window does later; presenting scales it to the window's
    // drawable pixels (see fitPicture). With `vsync`, presenting waits for the
    // display where the renderer can.
    static std::unique_ptr<RenderDevice> createForWindow(Window& window, int width, int height, bool software,
                                                         bool vsync = false);
    // A device drawing into memory only, for tests and benchmarks.
    static std::unique_ptr<RenderDevice> createOffscreen(int width, int height);
    static RenderDevice* current();

    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Distinct for every device made during the run, so that caches of
    // textures can tell whose they are.
    uint64_t serial() const { return serial_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // SDL's own software renderer, as opposed to a GPU (or a GL emulating one).
    bool software() const { return software_; }

    // A window's device keeps the frame's drawing calls and carries them out
    // when it presents, and only if the frame differs from the last one
    // drawn; it presents only when there is something new to show (or the
    // window asks to be painted). Reading the picture (screenshots, pixels,
    // captures) first carries out what is kept. An offscreen device draws at once.
    void clear(const Color& color);
    void drawColoredTriangles(const ColoredVertex* vertices, int count);
    // Indexed triangles with one texture, in one call.
    void drawGeometry(const Texture& texture, const DeviceVertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    // Rectangles of one texture, in order. On the software renderer much
    // faster than the same rectangles as triangles: each is a copy, unblended
    // where the texture is opaque, from a tinted copy of the texture where it
    // is tinted. On a GPU they go as triangles, in one call.
    void drawQuads(const Texture& texture, const TexturedQuad* quads, int count);
    // Draws a recorded call again.
    void replay(const RecordedDraw& draw);
    void present();
    // Writes the back buffer as it stands to a PNG file: always the
    // width() x height() picture, whatever the window's size.
    bool saveScreenshot(const std::string& path);
    // A point of the window (window coordinates) in back-buffer pixels, as
    // the last presented frame placed the picture.
    PicturePoint windowToPicture(int x, int y) const;
    // How many frames reached the window so far (a frame that showed nothing
    // new was not presented).
    uint64_t presentedFrames() const { return presentedFrames_; }
    // Frames presented whatever they show after the window asks to be
    // painted: it settles on the display a little after it says so.
    static constexpr int framesPaintedAfterRequest = 30;
    // Whether presenting waits for the display.
    bool hasVsync() const { return vsync_; }
    // Asks for waiting on the display, or stops it, where the renderer can
    // change it while it runs (a frame cap changed in the settings).
    void setVsync(bool on);
    // Reads one back-buffer pixel as 0xAARRGGBB; for tests.
    uint32_t readPixel(int x, int y);

    // While set, every textured draw call is also copied here (for measuring
    // the cost of drawing alone against the work that produced it).
    void setRecorder(std::vector<RecordedDraw>* recorder) { recorder_ = recorder; }

    // While set, quads are drawn as pairs of textured triangles, as they once
    // were: the slow path, kept to measure the fast one against.
    void setQuadsAsTriangles(bool on) { quadsAsTriangles_ = on; }

    // Makes an unfiltered texture of the surface, alpha blended unless told
    // to replace what is below it.
    Texture createTexture(SDL_Surface* surface, TextureBlend blend = TextureBlend::Alpha);
    // The same of 0xAARRGGBB pixels, row by row.
    Texture createTexture(int width, int height, const uint32_t* pixels, TextureBlend blend = TextureBlend::Alpha);
    // The back buffer as it stands, as a texture that replaces what it is drawn over.
    Texture captureBackBuffer();
    SDL_Renderer* raw() const { return renderer_.get(); }

private:
    struct Shown {
        uint64_t fingerprint;
        int width, height;
    };

    RenderDevice() = default;
    bool finishSetUp(int width, int height);
    // Calls go to the renderer at once: always offscreen, and in a window
    // once the frame's kept calls have been carried out (a read asked for them).
    bool drawsNow() const { return !picture_ || frameDrawn_; }
    void drawKeptCalls();
    void drawFrame();
    void clearNow(const Color& color);
    void drawColoredTrianglesNow(const ColoredVertex* vertices, int count);
    void drawGeometryNow(const Texture& texture, const DeviceVertex* vertices, int vertexCount, const int* indices,
                         int indexCount);
    void drawQuadsNow(const Texture& texture, const TexturedQuad* quads, int count);
    void drawQuadsAsTriangles(const Texture& texture, const TexturedQuad* quads, int count);

    std::shared_ptr<SDL_Renderer> renderer_;
    SDL_Surface* offscreenSurface_ = nullptr;
    // A window's device draws here and scales it to the window on present.
    SDL_Texture* picture_ = nullptr;
    Window* window_ = nullptr;
    bool vsync_ = false;
    std::vector<RecordedDraw>* recorder_ = nullptr;
    bool quadsAsTriangles_ = false;
    FrameCalls frame_;
    bool frameDrawn_ = false;               // this frame's calls are on the picture
    std::optional<uint64_t> pictureHolds_;  // the fingerprint of the frame the picture shows
    std::optional<Shown> shown_;            // what the window shows
    uint64_t presentedFrames_ = 0;
    int repaintFrames_ = 0;  // frames still to be presented whatever they show
    bool software_ = false;
    uint64_t serial_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace corvane::platform
