#pragma once

#include <cstdint>
#include <memory>

#include "corvane/platform/render_device.h"
#include "game/map/game_map.h"

// The game, started once for the whole benchmark program, headless, and the
// battlefield the benchmarks play on.

// The offscreen device; the game's interface, fonts and definitions are ready.
corvane::platform::RenderDevice& device();
// `size` x `size` cells of plains, forest and sea in bands, with 200 units of
// two players around the middle.
std::unique_ptr<varnholt::GameMap> battlefield(int32_t size);
