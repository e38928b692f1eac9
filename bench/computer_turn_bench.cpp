// A whole turn of the computer player against the work it cannot avoid: one
// movement range search for each of its units, in the same run.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_game.h"
#include "game/actions/action_layer.h"
#include "game/ai/computer_player.h"
#include "game/app/match_services.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"
#include "game/ui/match_view.h"

namespace {

using namespace varnholt;

constexpr int32_t size = 64, unitsPerSide = 50;

// Plains, forest and sea in bands; player 1 (the computer) with 50 land
// units of every kind in a block, player 2 with as many a few cells off.
std::unique_ptr<GameMap> armies() {
    auto map = GameMap::create(size, size, 2);
    for (int32_t x = 0; x < size; ++x)
        for (int32_t y = 0; y < size; ++y) {
            const int32_t band = (x + 2 * y) % 13;
            map->placeNewTerrain(band < 9 ? 0 : band < 12 ? 1 : 2, x, y);
        }
    map->placeNewBuilding(0, 1, 8, 8);
    map->placeNewBuilding(0, 2, size - 8, size - 8);
    for (int32_t i = 0; i < unitsPerSide; ++i) {
        map->placeNewUnit(i % 7, 1, 17 + (i % 10) * 2, 20 + (i / 10) * 2);
        map->placeNewUnit(i % 7, 2, 17 + (i % 10) * 2, 34 + (i / 10) * 2);
    }
    map->player(1)->seat.computer = true;
    return map;
}

// The match with nobody watching (the interface would time itself).
struct Quiet {
    Quiet() {
        device();
        setMatchObserver(nullptr);
    }
    ~Quiet() {
        installMatchServices();
        returnToTitle();
    }
};

void BM_ComputerTurn_Map64_Units50(benchmark::State& state) {
    const Quiet quiet;
    int64_t actions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startMatch(armies(), 1);
        ComputerPlayer computer(1);
        // The allocator gathers up what the last match freed when a large
        // block is next asked for: here, not in the turn.
        benchmark::DoNotOptimize(std::make_unique<char[]>(64 * 1024).get());
        state.ResumeTiming();
        for (;;) {
            const Action action = computer.nextAction(ComputerLevel::normal);
            applyAction(action);
            ++actions;
            if (action.kind == ActionKind::endTurn) break;
        }
    }
    state.counters["actions"] = static_cast<double>(actions) / static_cast<double>(state.iterations());
}

void BM_RangeSearches_Map64_Units50(benchmark::State& state) {
    const Quiet quiet;
    startMatch(armies(), 1);
    std::vector<Unit*> units;
    for (PlayerOwned* object : currentMap()->player(1)->ownedObjects())
        if (auto* unit = dynamic_cast<Unit*>(object)) units.push_back(unit);
    size_t reached = 0;
    for (auto _ : state) {
        for (Unit* unit : units)
            reached += unit->reachableCells().size();
        benchmark::DoNotOptimize(reached);
    }
    state.counters["units"] = static_cast<double>(units.size());
}

BENCHMARK(BM_ComputerTurn_Map64_Units50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeSearches_Map64_Units50)->Unit(benchmark::kMicrosecond);

}  // namespace
