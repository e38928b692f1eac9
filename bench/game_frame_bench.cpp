// Whole game frames on SDL's software renderer at 640 x 480, against the
// same sprites and texts drawn straight through the device with none of the
// game's work, so that what the game adds to a frame can be judged.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/offscreen_device.h"
#include "corvane/screen_state.h"
#include "game/app/headless_game.h"
#include "game/map/game_map.h"
#include "game/match/match.h"

namespace {

using namespace varnholt;
using corvane::platform::RecordedGeometry;
using corvane::platform::RenderDevice;

constexpr int32_t screenWidth = 640, screenHeight = 480;
constexpr int32_t unitsPerMap = 200;

// The game, started once for the whole program, headless.
VarnholtGame& game() { return startHeadlessGame(VARNHOLT_DATA_DIR); }
RenderDevice& device() {
    game();
    return corvane::offscreenDevice();
}

// A map of `size` x `size` cells: plains, forest and animated sea in bands,
// with 200 units of two players around its middle, so that maps of every
// size show the same view.
std::unique_ptr<GameMap> battlefield(int32_t size) {
    auto map = GameMap::create(size, size, 2);
    for (int32_t x = 0; x < size; ++x)
        for (int32_t y = 0; y < size; ++y) {
            const int32_t band = (x + 2 * y) % 11;
            map->placeNewTerrain(band < 7 ? 0 : band < 9 ? 1 : 6, x, y);
        }
    const int32_t centre = size / 2;
    for (int32_t i = 0; i < unitsPerMap; ++i) {
        const int32_t player = i % 2 + 1;
        // A 20 x 20 block around the middle, one unit on every other cell.
        const int32_t x = centre - 10 + (i % 20), y = centre - 10 + (i / 20) * 2 + (player - 1);
        map->placeNewUnit(i % 9, player, x, y);
    }
    return map;
}

void startBattle(int32_t size) {
    device();
    startMatch(battlefield(size));
    // Past the screen between turns, to the map.
    corvane::dispatchKey(corvane::KeyEvent{corvane::vk::Space, 1, true});
    const float middle = static_cast<float>(size * corvane::tileSize) / 2;
    corvane::setCameraPosition(middle - screenWidth / 2.0f, middle - screenHeight / 2.0f);
    // Fill the queues so that every measured frame draws a full frame.
    game().frame();
    game().frame();
}

void gameFrames(benchmark::State& state, int32_t size) {
    startBattle(size);
    for (auto _ : state)
        game().frame();
    state.counters["cells"] = static_cast<double>(size * size);
    returnToTitle();
}

void BM_GameFrame_Map64_Units200(benchmark::State& state) { gameFrames(state, 64); }
void BM_GameFrame_Map256_Units200(benchmark::State& state) { gameFrames(state, 256); }

// The baseline: one game frame's draw calls, recorded, then replayed as they
// are: the same textures, vertices and calls, without any game work.
void BM_BareSprites_Map64_Units200(benchmark::State& state) {
    startBattle(64);
    std::vector<RecordedGeometry> calls;
    device().setRecorder(&calls);
    game().frame();
    device().setRecorder(nullptr);
    returnToTitle();
    size_t quads = 0;
    for (const RecordedGeometry& call : calls)
        quads += call.indices.size() / 6;
    for (auto _ : state)
        for (const RecordedGeometry& call : calls)
            device().drawGeometry(call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                                  call.indices.data(), static_cast<int>(call.indices.size()));
    state.counters["calls"] = static_cast<double>(calls.size());
    state.counters["quads"] = static_cast<double>(quads);
}

void BM_GameFrame_Title(benchmark::State& state) {
    device();
    returnToTitle();
    game().frame();
    for (auto _ : state)
        game().frame();
}

BENCHMARK(BM_BareSprites_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Map256_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Title)->Unit(benchmark::kMicrosecond);

}  // namespace
