/*
 * Forwards to the engine's offscreen device and joins file names to two folders fixed at compile
 * time, without checking that they exist.
 */
#include "tests/support/headless_device.h"

#include "corvane/offscreen_device.h"

namespace testing_support {

corvane::platform::RenderDevice& headlessDevice() { return corvane::offscreenDevice(); }

std::string dataFile(const std::string& name) { return std::string(VARNHOLT_DATA_DIR) + "/" + name; }
std::string fixtureFile(const std::string& name) { return std::string(VARNHOLT_TEST_DATA_DIR) + "/" + name; }

}  // namespace testing_support
