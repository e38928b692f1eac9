// Saving and loading a whole match against saving and loading the same map
// as a map file, in the same run; and the autosave at a turn start on the
// largest shipped map.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/bench_game.h"
#include "corvane/user_folders.h"
#include "game/app/match_services.h"
#include "game/content/map_file.h"
#include "game/match/match.h"
#include "game/saves/save_file.h"
#include "game/ui/match_view.h"

namespace {

using namespace varnholt;

std::string benchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / ("varnholt_bench_" + std::to_string(getpid()) + name)).string();
}

// The interface watches again, for the frame benchmarks, and the match goes.
struct InterfaceBack {
    ~InterfaceBack() {
        installMatchServices();
        returnToTitle();
    }
};

// A match on the 64 x 64 battlefield, past a few turns so that the record
// holds something; the interface does not watch (it would time itself).
void startMatchOnBattlefield() {
    device();
    setMatchObserver(nullptr);
    startMatch(battlefield(64));
    for (int turn = 0; turn < 4; ++turn)
        advanceTurn();
}

void BM_SaveMap_Map64_Units200(benchmark::State& state) {
    const InterfaceBack back;
    startMatchOnBattlefield();
    const std::string path = benchFile("map.xml");
    for (auto _ : state)
        benchmark::DoNotOptimize(saveMap(path, *currentMap()));
    std::filesystem::remove(path);
}

void BM_SaveMatch_Map64_Units200(benchmark::State& state) {
    const InterfaceBack back;
    startMatchOnBattlefield();
    const std::string path = benchFile("match.xml");
    for (auto _ : state)
        benchmark::DoNotOptimize(saveMatch(path));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void BM_LoadMap_Map64_Units200(benchmark::State& state) {
    const InterfaceBack back;
    startMatchOnBattlefield();
    const std::string path = benchFile("map.xml");
    saveMap(path, *currentMap());
    for (auto _ : state)
        benchmark::DoNotOptimize(loadMap(path));
    std::filesystem::remove(path);
}

void BM_LoadMatch_Map64_Units200(benchmark::State& state) {
    const InterfaceBack back;
    startMatchOnBattlefield();
    const std::string path = benchFile("match.xml");
    saveMatch(path);
    std::string reason;
    for (auto _ : state)
        if (!loadMatch(path, reason)) state.SkipWithError(reason.c_str());
    std::filesystem::remove(path);
}

// What a turn change adds: the whole match written and put in place.
void BM_Autosave_Archipelago(benchmark::State& state) {
    const InterfaceBack back;
    device();
    setMatchObserver(nullptr);
    startMatch(loadMap("archipelago.xml"));
    const std::string folder = benchFile("saves");
    corvane::setUserFolder(corvane::UserFolder::Saves, folder);
    for (auto _ : state)
        autosaveMatch();
    corvane::setUserFolder(corvane::UserFolder::Saves, {});
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_SaveMap_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveMatch_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMap_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMatch_Map64_Units200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Autosave_Archipelago)->Unit(benchmark::kMicrosecond);

}  // namespace
