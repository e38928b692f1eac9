#pragma once

#include <memory>
#include <string>

#include "corvane/platform/render_device.h"

namespace testing_support {

// A 640 x 480 offscreen drawing device on SDL's software renderer, made once
// for the whole test program, so that textures and fonts can be created.
corvane::platform::RenderDevice& headlessDevice();

// Absolute path of a file in the game's data folder or the test fixtures.
std::string dataFile(const std::string& name);
std::string fixtureFile(const std::string& name);

}  // namespace testing_support
