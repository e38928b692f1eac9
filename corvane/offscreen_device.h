#pragma once

#include "corvane/platform/render_device.h"

namespace corvane {

// For programs that draw without a window (tests, benchmarks, fuzzing): the
// platform started headless (SDL's dummy drivers) and one 640 x 480 offscreen
// device on the software renderer, made on first use and kept until exit.
platform::RenderDevice& offscreenDevice();

}  // namespace corvane
