#include "tests/support/headless_device.h"

#include "corvane/platform/platform.h"

namespace testing_support {

corvane::platform::RenderDevice& headlessDevice() {
    static std::unique_ptr<corvane::platform::RenderDevice> device = [] {
        corvane::platform::initialize(true);
        return corvane::platform::RenderDevice::createOffscreen(640, 480);
    }();
    return *device;
}

std::string dataFile(const std::string& name) { return std::string(VARNHOLT_DATA_DIR) + "/" + name; }
std::string fixtureFile(const std::string& name) { return std::string(VARNHOLT_TEST_DATA_DIR) + "/" + name; }

}  // namespace testing_support
