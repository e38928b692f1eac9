#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/frame_client.h"
#include "corvane/sprite.h"
#include "demo/demo_console.h"

namespace corvane_demo {

struct DemoSprite {
    corvane::GameSprite sprite;
    float vx = 0, vy = 0;  // pixels per step
    std::string name;
};

// The demo's rate readout, "FPS <n>".
std::string framesPerSecondLine();

// A start time and the last measured duration, in clock milliseconds.
struct Stopwatch {
    int32_t startMillis = 0;
    int32_t durationMillis = 0;
};

// The framework demo: a tiled background, images from "sprites.xml" that
// bounce when stepped, readouts and an output-only console.
class DemoScene : public corvane::FrameClient {
public:
    void startup(corvane::platform::RenderDevice& device, corvane::platform::Window& window) override;
    void frame() override;
    void keyDown(corvane::KeyEvent e) override;
    void shutdown() override;

    // Moves every sprite one step and bounces it off the edges of the
    // 640 x 480 client area the window was asked for.
    void stepSprites();
    // Reads "sprites.xml" and places its sprites; the positions and
    // velocities come from the generator before it is seeded.
    void loadSprites(const std::string& listFile = "sprites.xml");

    std::vector<DemoSprite>& sprites() { return sprites_; }
    DemoConsole& console() { return console_; }

private:
    void queueBackgroundTiles();
    void drawReadouts();

    std::vector<DemoSprite> sprites_;
    DemoConsole console_;
    corvane::GameSprite backgroundSheet_;
    bool sheetLoaded_ = false;
    Stopwatch noAlternations_;
    Stopwatch alternating_;
};

}  // namespace corvane_demo
