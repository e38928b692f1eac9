#include <gtest/gtest.h>

#include "corvane/console.h"
#include "corvane/sprite.h"
#include "tests/support/headless_device.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing_support::headlessDevice();
    const int result = RUN_ALL_TESTS();
    // Textures die before the device that made them.
    corvane::clearSpriteCache();
    corvane::consoleShutdown();
    return result;
}
