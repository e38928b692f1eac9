// Whole game frames on SDL's software renderer at 640 x 480, against the
// same sprites and texts drawn straight through the device with none of the
// game's work, so that what the game adds to a frame can be judged; against
// the floor of a screen of opaque tiles; and against the same frames drawn as
// triangles, the way they were drawn before.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_game.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/offscreen_device.h"
#include "corvane/screen_state.h"
#include "game/app/headless_game.h"
#include "game/map/game_map.h"
#include "game/match/match.h"

using namespace varnholt;
using corvane::platform::RecordedDraw;
using corvane::platform::RenderDevice;

namespace {
constexpr int32_t screenWidth = 640, screenHeight = 480;
constexpr int32_t unitsPerMap = 200;
}  // namespace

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

namespace {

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

// The frames as they were drawn before rectangles became copies: every quad
// as two textured triangles, blended and tinted by the rasteriser.
class TrianglesOnly {
public:
    TrianglesOnly() { device().setQuadsAsTriangles(true); }
    ~TrianglesOnly() { device().setQuadsAsTriangles(false); }
    TrianglesOnly(const TrianglesOnly&) = delete;
    TrianglesOnly& operator=(const TrianglesOnly&) = delete;
};

void BM_GameFrame_Map64_Units200_Triangles(benchmark::State& state) {
    TrianglesOnly triangles;
    gameFrames(state, 64);
}

// The baseline: one game frame's draw calls, recorded, then replayed as they
// are: the same textures, vertices and calls, without any game work.
void BM_BareSprites_Map64_Units200(benchmark::State& state) {
    startBattle(64);
    std::vector<RecordedDraw> calls;
    device().setRecorder(&calls);
    game().frame();
    device().setRecorder(nullptr);
    returnToTitle();
    size_t quads = 0;
    for (const RecordedDraw& call : calls)
        quads += call.quads.size() + call.indices.size() / 6;
    for (auto _ : state)
        for (const RecordedDraw& call : calls)
            device().replay(call);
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

void BM_GameFrame_Title_Triangles(benchmark::State& state) {
    TrianglesOnly triangles;
    BM_GameFrame_Title(state);
}

// The floor of any frame: a whole screen of opaque 32-pixel tiles, 20 x 15,
// cut from one sheet and drawn in one call.
void BM_OpaqueTiles_FullScreen(benchmark::State& state) {
    constexpr int sheetSize = 256, tile = 32;
    std::vector<uint32_t> pixels(sheetSize * sheetSize);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const corvane::platform::Texture sheet = device().createTexture(sheetSize, sheetSize, pixels.data());
    std::vector<corvane::platform::TexturedQuad> tiles;
    for (int y = 0; y < screenHeight; y += tile)
        for (int x = 0; x < screenWidth; x += tile) {
            const int n = static_cast<int>(tiles.size()) % 64;
            tiles.push_back({x, y, tile, tile, n % 8 * tile, n / 8 * tile, tile, tile, 255, 255, 255, 255});
        }
    for (auto _ : state)
        device().drawQuads(sheet, tiles.data(), static_cast<int>(tiles.size()));
    state.counters["quads"] = static_cast<double>(tiles.size());
}

BENCHMARK(BM_OpaqueTiles_FullScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSprites_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Map64_Units200_Triangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Map256_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Title)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame_Title_Triangles)->Unit(benchmark::kMicrosecond);

}  // namespace
