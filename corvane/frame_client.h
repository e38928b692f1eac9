#pragma once

#include <cstdint>

#include "corvane/key_event.h"
#include "corvane/mouse_event.h"

namespace corvane {

struct ProgramOptions;
namespace platform {
class RenderDevice;
class Window;
}  // namespace platform

// The program's own work on the framework: its start-up, run once at the end
// of the renderer's start-up, its part of every frame, and its keys.
class FrameClient {
public:
    virtual ~FrameClient() = default;
    // Before the window and the renderer are made: the program's stored
    // settings may change the options the command line did not give.
    virtual void configure(ProgramOptions&) {}
    virtual void startup(platform::RenderDevice& device, platform::Window& window) = 0;
    // Drawn after the clear and the background figure, before the frame is
    // presented.
    virtual void frame() = 0;
    virtual void keyDown(KeyEvent e) = 0;
    virtual void character(uint32_t) {}
    // Pointer moves, clicks and wheel turns inside the picture, in picture pixels.
    virtual void mouse(const MouseEvent&) {}
    // The frame loop has ended; release what lives on the device before it goes.
    virtual void shutdown() {}
};

}  // namespace corvane
