// The longest a computer turn takes in a real match: four normal players on
// Archipelago, 40 rounds. Reported as a counter (the slowest turn, in
// milliseconds) beside the time of the whole stretch.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_game.h"
#include "game/actions/action_layer.h"
#include "game/ai/computer_seats.h"
#include "game/app/match_services.h"
#include "game/content/map_file.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/match_view.h"

namespace {

using namespace varnholt;

// A round is one turn for each seat, so four seats make the limit 160 turns.
constexpr int32_t rounds = 40;

void BM_ComputerTurn_Archipelago4_Worst(benchmark::State& state) {
    device();
    // With no observer, the interface's work stays out of the measured turns;
    // installMatchServices() at the end is for the benchmarks that run later in this process.
    setMatchObserver(nullptr);
    double worst = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameMap> map = loadMap(std::string(VARNHOLT_DATA_DIR) + "/archipelago.xml");
        if (!map) {
            // The loop must be left here, since the code below dereferences the map.
            state.SkipWithError("archipelago.xml does not load");
            break;
        }
        // Player ids start at 1, so the upper bound is included.
        for (int32_t id = 1; id <= map->playerCount(); ++id)
            map->player(id)->seat = Seat{true, ComputerLevel::normal};
        // Read before the map is moved into the match, after which the pointer is null.
        const int32_t seats = map->playerCount();
        startMatch(std::move(map), 1);
        state.ResumeTiming();
        while (turnNumber() <= rounds * seats && playersLeft() > 1) {
            const auto begun = std::chrono::steady_clock::now();
            for (;;) {
                const Action action = nextComputerAction();
                applyAction(action);
                // A turn also stops once one player or none is left; that shortened turn still
                // counts in both worst and turns.
                if (action.kind == ActionKind::endTurn || playersLeft() <= 1) break;
            }
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begun;
            // The maximum over all turns, not an average.
            worst = std::max(worst, took.count());
            ++turns;
        }
    }
    state.counters["worst_turn_ms"] = worst;
    // At least 1, so that leaving the loop early cannot divide by zero.
    state.counters["turns"] =
        static_cast<double>(turns) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    installMatchServices();
    returnToTitle();
}

// One iteration is a whole match, so the count is fixed instead of letting the library choose it.
BENCHMARK(BM_ComputerTurn_Archipelago4_Worst)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
