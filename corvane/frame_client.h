#pragma once

namespace corvane {

namespace platform {
class RenderDevice;
class Window;
}  // namespace platform

// The program's own work inside the renderer: its start-up, run once at the
// end of the renderer's start-up, and its part of every frame.
class FrameClient {
  public:
    virtual ~FrameClient() = default;
    virtual void startup(platform::RenderDevice& device, platform::Window& window) = 0;
    virtual void frame() = 0;
};

}  // namespace corvane
