#include "corvane/renderer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "corvane/draw_state.h"
#include "corvane/effect_file.h"
#include "corvane/frame_client.h"
#include "corvane/platform/platform.h"
#include "corvane/platform/window.h"
#include "corvane/screen_state.h"
#include "corvane/sprite.h"

namespace corvane {

namespace {
constexpr int figureVertexCount = 600;
const Color clearColor{0.1f, 0.0f, 0.0f, 0.0f};
}  // namespace

Renderer::Renderer() { figure_.resize(figureVertexCount); }

Renderer::~Renderer() {
    // Everything holding textures goes before the device that made them.
    background_ = {};
    clearSpriteCache();
    readoutFont_.reset();
    device_.reset();
}

bool Renderer::showError(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    platform::showMessageBox("Fatal Error!", text, true);
    return false;
}

bool Renderer::start(platform::Window& window, FrameClient& client, const RendererSettings& settings) {
    window_ = &window;
    client_ = &client;
    const int width = settings.pictureWidth, height = settings.pictureHeight;
    setScreenSize(width, height);

    device_ = platform::RenderDevice::createForWindow(window, width, height, settings.software, settings.vsync);
    if (!device_) return showError("D3D device creation failed");
    switch (checkEffectFile(settings.effectFile)) {
        case EffectFileCheck::Unreadable: return showError("Could not load effect file!");
        case EffectFileCheck::MissingParts: return showError("Could not create Input Layout!");
        case EffectFileCheck::Ok: break;
    }
    fullScreen_ = false;

    viewMatrix_ = lookAtLH({0, 0, -5}, {0, 0, 1}, {0, 1, 0});
    projectionMatrix_ =
        perspectiveFovLH(1.5707964f, static_cast<float>(width) / static_cast<float>(height), 0.1f, 100.0f);

    buildFigure();
    client.startup(*device_, window);

    std::srand(settings.seed ? *settings.seed : static_cast<unsigned>(std::time(nullptr)));
    setWorldSize(25 * tileSize, 25 * tileSize);
    return true;
}

void Renderer::buildFigure() {
    // A disc of 200 thin wedges coloured by angle, shown through the camera.
    const Mat4 transform = Mat4::identity() * viewMatrix_ * projectionMatrix_;
    const int n = figureVertexCount * 2 / 3 - 1;
    const float w = static_cast<float>(device_->width());
    const float h = static_cast<float>(device_->height());
    auto toPixels = [&](float x, float y, const Color& color) {
        Vec4 p = corvane::transform({x, y, 0, 1}, transform);
        return platform::ColoredVertex{(p.x / p.w + 1.0f) * 0.5f * w, (1.0f - p.y / p.w) * 0.5f * h, color};
    };
    int k = 0;
    for (int i = 0; i < figureVertexCount; i += 3) {
        const float a = static_cast<float>(k) / static_cast<float>(n) * 2.0f * 3.14159f;
        const Color color{0.5f, std::cos(a), std::sin(a), 1.0f};
        figure_[static_cast<size_t>(i)] = toPixels(std::cos(a), std::sin(a), color);
        ++k;
        figure_[static_cast<size_t>(i + 1)] = toPixels(0, 0, color);
        const float b = static_cast<float>(k) / static_cast<float>(n) * 2.0f * 3.14159f;
        figure_[static_cast<size_t>(i + 2)] = toPixels(std::cos(b), std::sin(b), color);
        ++k;
    }
}

void Renderer::drawBackground() {
    // The clear colour and the figure never change. The software renderer
    // copies a screen in a fraction of the time it takes to rasterise the
    // figure, so there they are drawn once and copied from then on; a GPU
    // clears and draws them faster than it copies.
    if (background_.valid()) {
        const int w = background_.width(), h = background_.height();
        const platform::TexturedQuad whole{0, 0, w, h, 0, 0, w, h, 255, 255, 255, 255};
        device_->drawQuads(background_, &whole, 1);
        return;
    }
    device_->clear(clearColor);
    device_->drawColoredTriangles(figure_.data(), figureVertexCount);
    // The copy pays from the second frame on: a run of one frame (a start-up
    // check) never makes it.
    if (device_->software() && std::exchange(backgroundDrawnOnce_, true)) background_ = device_->captureBackBuffer();
}

platform::Font& Renderer::readoutFont() {
    if (!readoutFont_) readoutFont_ = createFont(32, L"Times New Roman");
    return *readoutFont_;
}

void Renderer::frame() {
    drawBackground();
    client_->frame();
    for (const std::string& path : pendingScreenshots_)
        if (!device_->saveScreenshot(path)) std::fprintf(stderr, "Could not write screenshot %s\n", path.c_str());
    pendingScreenshots_.clear();
    device_->present();
}

void Renderer::toggleFullScreen() { setFullScreen(!fullScreen()); }

void Renderer::setFullScreen(bool on) {
    fullScreen_ = on;
    if (window_) window_->setFullScreen(on);
}

bool Renderer::fullScreen() const { return window_ ? window_->fullScreen() : fullScreen_; }

void Renderer::setPictureScaling(platform::PictureScaling scaling) {
    if (window_) window_->setPictureScaling(scaling);
}

void Renderer::requestScreenshot(const std::string& path) { pendingScreenshots_.push_back(path); }

}  // namespace corvane
