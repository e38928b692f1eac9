#pragma once

#include <cstdint>
#include <string>

#include "corvane/console.h"
#include "corvane/frame_client.h"

// The glue between the framework and a game: the framework's part of the
// one-time start-up, of every frame, of the keys and of the shutdown, around
// the game's own parts, which a game supplies by deriving from GameFrameClient.

namespace corvane {

// Keys go to the console and the input stack; afterwards, whatever consumed
// them, F4 quits and F5 toggles full screen. Lines entered at the console go
// to runConsoleCommand.
class GameFrameClient : public FrameClient, public ConsoleCommandRunner {
public:
    // Console, window placement, sprite batch, fonts, then the game's start().
    void startup(platform::RenderDevice& device, platform::Window& window) final;
    // The same start-up for a program without a window (tests, benchmarks,
    // fuzzing): the screen size and window placement stay as they were set.
    void startupWithoutWindow(platform::RenderDevice& device);
    // Draws what the previous frame queued, then lets the game and the top
    // input catcher do their work (updating, then queueing the next frame's
    // sprites), then draws the console over everything.
    void frame() final;
    void keyDown(KeyEvent e) final;
    void character(uint32_t c) final;
    void mouse(const MouseEvent& e) final;
    // Catchers first, then the game's own state, then what lives on the device.
    void shutdown() final;

protected:
    // The game's start-up, once the console, the sprite batch and the fonts
    // exist: its shared pictures and data, ending at its first screen.
    virtual void start() = 0;
    // The game's per-frame work before the top catcher is updated and drawn.
    virtual void update() = 0;
    // A key of the game's own, taken before the catchers (which may take
    // every key) unless the console takes the typing: true when it was used.
    virtual bool gameKey(KeyEvent) { return false; }
    // F5 has been handled: the window is full screen now, or not.
    virtual void fullScreenToggled(bool) {}
    // The catchers are gone: the game's state goes before the device.
    virtual void end() = 0;
};

}  // namespace corvane
