#pragma once

#include <functional>

#include "corvane/frame_client.h"

// The glue between the framework and the game: the one-time game start-up and
// the game's work in every frame. The game supplies its parts as hooks.

namespace corvane {

struct GameHooks {
    std::function<void()> loadSharedSprites;  // the match's shared sprites
    std::function<void()> loadDefinitions;    // the definitions file
    std::function<void()> returnToTitle;      // ends start-up at the title menu
    std::function<void()> matchFrame;         // the map's per-frame work
    std::function<void()> shutdown;           // the match goes before the device
};

void setGameHooks(GameHooks hooks);

// Sprite batch, console, window placement, shared sprites, fonts,
// definitions, then the title.
void gameStartup(platform::RenderDevice& device, platform::Window& window);
// Draws what the previous frame queued, then lets the map and the top input
// catcher do their work (queueing the next frame's sprites), then draws the
// console over everything.
void gameFrame();

// The game on the framework. Keys go to the console and the input stack;
// afterwards, whatever consumed them, F4 quits and F5 toggles full screen.
class GameFrameClient : public FrameClient {
public:
    void startup(platform::RenderDevice& device, platform::Window& window) override { gameStartup(device, window); }
    void frame() override { gameFrame(); }
    void keyDown(KeyEvent e) override;
    void character(uint32_t c) override;
    void mouse(const MouseEvent& e) override;
    void shutdown() override;
};

}  // namespace corvane
