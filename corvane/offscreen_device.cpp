/*
 * The static's initialiser runs once and starts the platform before making the device; later calls
 * return that same device.
 */
#include "corvane/offscreen_device.h"

#include <memory>

#include "corvane/platform/platform.h"

namespace corvane {

platform::RenderDevice& offscreenDevice() {
    static std::unique_ptr<platform::RenderDevice> device = [] {
        platform::initialize(true);
        return platform::RenderDevice::createOffscreen(640, 480);
    }();
    return *device;
}

}  // namespace corvane
