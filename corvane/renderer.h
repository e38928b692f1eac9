#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corvane/math.h"
#include "corvane/platform/font.h"
#include "corvane/platform/render_device.h"

namespace corvane {

class FrameClient;
namespace platform {
class Window;
}

struct RendererSettings {
    int pictureWidth = 640;  // the back buffer the program draws in, scaled to the window
    int pictureHeight = 480;
    bool software = false;         // the software renderer (headless runs)
    bool vsync = false;            // presenting waits for the display where the renderer can
    std::optional<uint32_t> seed;  // otherwise the calendar time seeds the generator
    std::string effectFile = "basicEffect.fx";
};

// Owns the drawing device. Each frame: clear, the background figure, the
// program's frame work, present (waiting for the vertical blank only when
// the settings ask for it).
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Start-up; on failure the reason has been shown and false is returned.
    bool start(platform::Window& window, FrameClient& client, const RendererSettings& settings);
    void frame();
    // Full screen follows the window's real state: toggling starts from
    // what the window is, not from what was last asked of it.
    void toggleFullScreen();
    void setFullScreen(bool on);
    void setPictureScaling(platform::PictureScaling scaling);
    bool fullScreen() const;
    // Shows the fatal error box (and writes the text to standard error); returns false.
    bool showError(const std::string& text);

    // Written to a PNG after the next frame has been drawn.
    void requestScreenshot(const std::string& path);
    platform::RenderDevice* device() const { return device_.get(); }
    // Made on first use: no frame so far draws a readout with it.
    platform::Font& readoutFont();

    // The figure's vertices in back-buffer pixels, as every frame draws them.
    const std::vector<platform::ColoredVertex>& figure() const { return figure_; }

private:
    // The figure never moves: its vertices are computed once.
    void buildFigure();
    // The clear colour and the figure.
    void drawBackground();

    platform::Window* window_ = nullptr;
    FrameClient* client_ = nullptr;
    std::unique_ptr<platform::RenderDevice> device_;
    std::unique_ptr<platform::Font> readoutFont_;
    Mat4 viewMatrix_;
    Mat4 projectionMatrix_;
    bool fullScreen_ = false;  // what was asked, where there is no window to ask
    std::vector<platform::ColoredVertex> figure_;
    platform::Texture background_;  // the cleared back buffer with the figure
    bool backgroundDrawnOnce_ = false;
    std::vector<std::string> pendingScreenshots_;
};

}  // namespace corvane
