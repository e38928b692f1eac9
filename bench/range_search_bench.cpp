// The range search against the plainest breadth-first search over the same
// open grid, so that its cost can be judged and compared across changes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/player_owned.h"

namespace {

using varnholt::Building;
using varnholt::GameMap;
using varnholt::PlayerOwned;
using varnholt::POwnedTraversalHelper;

// The game's own rule of one per step: vision's cost function, bound to an object.
void findReachable(benchmark::State& state, int32_t size, int32_t budget) {
    auto map = GameMap::create(size, size, 2);
    // The rule is bound to this one viewer for the whole run, so building either of them is never
    // part of the measured time.
    Building viewer;
    const POwnedTraversalHelper<&PlayerOwned::sightCost> rule(viewer);
    // The middle of the grid exists for any positive size, so the pointer is used without a check:
    // size 20 gives cell (10, 10).
    varnholt::Cell& start = *map->cellAt(size / 2, size / 2);
    size_t reached = 0;
    for (auto _ : state) {
        // The result is created and destroyed inside the loop, so the time includes releasing its
        // nodes as well as the search.
        varnholt::PathNodes nodes = map->findReachable(start, budget, rule);
        reached = nodes.size();
        benchmark::DoNotOptimize(nodes.front());
    }
    state.counters["cells"] = static_cast<double>(reached);
}

// The baseline: breadth-first over a flat array of step costs, marking
// reached cells in a flat array of totals.
size_t plainBfs(const std::vector<int32_t>& stepCost, int32_t size, int32_t startX, int32_t startY, int32_t budget) {
    struct At {
        int32_t x, y;
    };
    // A total of -1 means not reached. Real totals start at 0, so this one array serves as both
    // the distances and the visited marks.
    std::vector<int32_t> total(stepCost.size(), -1);
    std::vector<At> queue;
    // A cell is queued once at most, so this capacity suffices and the queue never reallocates
    // during the search.
    queue.reserve(stepCost.size());
    total[static_cast<size_t>(startX * size + startY)] = 0;
    queue.push_back({startX, startY});
    constexpr int32_t dx[4] = {0, -1, 0, 1};
    constexpr int32_t dy[4] = {1, 0, -1, 0};
    // Nothing is popped; head walks forward through the queue. At the end it still holds every
    // reached cell, so its size is the result.
    for (size_t head = 0; head < queue.size(); ++head) {
        const At at = queue[head];
        const int32_t here = total[static_cast<size_t>(at.x * size + at.y)];
        for (int direction = 0; direction < 4; ++direction) {
            const int32_t x = at.x + dx[direction], y = at.y + dy[direction];
            if (x < 0 || x >= size || y < 0 || y >= size) continue;
            // Cells are laid out column by column: with size 20, cell (10, 11) has index 211.
            const size_t next = static_cast<size_t>(x * size + y);
            const int32_t cost = here + stepCost[next];
            // A cell whose cost equals the budget still counts. Keeping the first total found is
            // right only while all steps cost the same; with uneven costs a cheaper later path
            // would be dropped.
            if (cost > budget || total[next] >= 0) continue;
            total[next] = cost;
            queue.push_back({x, y});
        }
    }
    return queue.size();
}

void plainBfs(benchmark::State& state, int32_t size, int32_t budget) {
    const std::vector<int32_t> stepCost(static_cast<size_t>(size) * static_cast<size_t>(size), 1);
    size_t reached = 0;
    for (auto _ : state) {
        reached = plainBfs(stepCost, size, size / 2, size / 2, budget);
        benchmark::DoNotOptimize(reached);
    }
    state.counters["cells"] = static_cast<double>(reached);
}

// From (128, 128) the corner (0, 0) is 256 steps away, so a budget of 210 covers the grid except
// for its corners.
void BM_FindReachable_Open256_Budget210(benchmark::State& state) { findReachable(state, 256, 210); }
void BM_PlainBfs_Open256_Budget210(benchmark::State& state) { plainBfs(state, 256, 210); }
// The whole diamond of 5 steps around (10, 10) fits on the grid: 2 * 5 * 6 + 1 = 61 cells.
void BM_FindReachable_Open20_Budget5(benchmark::State& state) { findReachable(state, 20, 5); }
void BM_PlainBfs_Open20_Budget5(benchmark::State& state) { plainBfs(state, 20, 5); }

BENCHMARK(BM_FindReachable_Open256_Budget210)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBfs_Open256_Budget210)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindReachable_Open20_Budget5);
BENCHMARK(BM_PlainBfs_Open20_Budget5);

}  // namespace
