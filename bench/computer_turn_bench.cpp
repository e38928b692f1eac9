// A whole turn of the computer player against the work it cannot avoid: one
// movement range search for each of its units, in the same run. The battle
// is the costly turn: every kind of decision in play at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "bench/bench_game.h"
#include "game/actions/action_layer.h"
#include "game/ai/computer_player.h"
#include "game/app/match_services.h"
#include "game/cards/card.h"
#include "game/map/cell.h"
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

// Two armies of 25 on plains with forest (cover) and hills. Most stand in
// contact across the middle: every land kind on both sides, guns in range
// behind the lines, some units hurt, some veterans. On a flank player 1's
// militia and rangers in the forest face tanks they should not attack (and
// may lie in wait for); behind its line three militia stand beside neutral
// villages, with more villages of both sides about; player 2's ambushers lie
// in wait in the forest ahead of player 1. Barracks behind each line;
// player 1 (the computer) holds a hand of cards and the glory to play them
// and to buy.
constexpr int32_t lineUnits = 19, flankUnits = 3;

std::unique_ptr<GameMap> battle() {
    auto map = GameMap::create(size, size, 2);
    for (int32_t x = 0; x < size; ++x)
        for (int32_t y = 0; y < size; ++y) {
            const int32_t patch = (x * 7 + y * 3) % 11;
            map->placeNewTerrain(patch < 7 ? 0 : patch < 9 ? 1 : 2, x, y);
        }
    auto free = [&](int32_t x, int32_t y) {
        const Cell* cell = map->cellAt(x, y);
        return cell && !cell->objectAt(unitLayer) && !cell->objectAt(buildingLayer);
    };
    // The first free forest cell from (x, y) on, column by column.
    auto forestFrom = [&](int32_t x, int32_t y) {
        for (int32_t dx = 0; dx < 6; ++dx)
            for (int32_t dy = 0; dy < 6; ++dy)
                if (free(x + dx, y + dy) && map->cellAt(x + dx, y + dy)->objectAt(terrainLayer)->id == 1)
                    return std::pair{x + dx, y + dy};
        return std::pair{x, y};
    };
    auto put = [&](int32_t kind, int32_t owner, std::pair<int32_t, int32_t> at) {
        Unit* unit = free(at.first, at.second) ? map->placeNewUnit(kind, owner, at.first, at.second) : nullptr;
        if (unit) unit->startTurn();
        return unit;
    };
    map->placeNewBuilding(0, 1, 8, 8);
    map->placeNewBuilding(0, 2, size - 8, size - 8);
    map->placeNewBuilding(4, 1, 20, 24);  // barracks
    map->placeNewBuilding(4, 2, 40, 40);
    for (int32_t i = 0; i < 6; ++i) {
        map->placeNewBuilding(1, 0, 14 + i * 7, 30 + (i % 2) * 4);  // villages
        map->placeNewBuilding(1, 2, 16 + i * 7, 38);
    }
    // Front rows at y = 31 (player 1) and y = 32 (player 2); the guns two
    // and three rows back.
    for (int32_t i = 0; i < lineUnits; ++i) {
        const int32_t kind = i % 7;
        const bool gun = kind == 4 || kind == 5;
        const int32_t x = 10 + i * 2 - (i % 2);
        for (int32_t id = 1; id <= 2; ++id) {
            const int32_t y = id == 1 ? (gun ? 28 + kind - 4 : 31) : (gun ? 35 - kind + 4 : 32);
            Unit* unit = put(kind, id, {x, y});
            if (!unit) continue;
            if (i % 4 == 1) unit->health = std::max(1, unit->maxHealth / 3);
            if (i % 5 == 2) unit->kills = 3;
        }
    }
    for (int32_t i = 0; i < flankUnits; ++i) {
        // The flank: militia and rangers in cover, tanks four or five rows off.
        const auto cover = forestFrom(48 + i * 5, 20);
        put(i % 2, 1, cover);
        put(3, 2, {cover.first, cover.second + 5});
        // Behind the line: a militia beside each neutral village.
        map->placeNewBuilding(1, 0, 12 + i * 12, 22);
        put(0, 1, {13 + i * 12, 22});
        // Player 2's ambushers in the forest ahead of player 1, facing it.
        if (Unit* hidden = put(i % 2, 2, forestFrom(8 + i * 12, 34))) hidden->setAmbush(hidden->ambushCone(2));
    }
    Player& computer = *map->player(1);
    computer.seat.computer = true;
    computer.glory = 4000;
    for (const int32_t card : {5, 1, 0, 12, 8})  // Field Surgeon, Point Blank, Rally, Reinforcements, Plunder
        computer.takeCard(createCard(card), Player::PileName::hand);
    for (const int32_t card : {3, 4, 10, 9})
        computer.addCardToDeck(card);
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

void BM_ComputerTurn_Battle_Map64_Units50(benchmark::State& state) {
    const Quiet quiet;
    int64_t actions = 0;
    // Per kind of action, the turns that took it: each should be 1.
    std::map<ActionKind, int64_t> turnsWith;
    for (auto _ : state) {
        state.PauseTiming();
        startMatch(battle(), 1);
        ComputerPlayer computer(1);
        benchmark::DoNotOptimize(std::make_unique<char[]>(64 * 1024).get());
        state.ResumeTiming();
        std::set<ActionKind> kinds;
        for (;;) {
            const Action action = computer.nextAction(ComputerLevel::normal);
            applyAction(action);
            ++actions;
            kinds.insert(action.kind);
            if (action.kind == ActionKind::endTurn) break;
        }
        for (const ActionKind kind : kinds)
            ++turnsWith[kind];
    }
    const auto turns = static_cast<double>(state.iterations());
    state.counters["actions"] = static_cast<double>(actions) / turns;
    for (const ActionKind kind : {ActionKind::attack, ActionKind::bombard, ActionKind::capture, ActionKind::ambush,
                                  ActionKind::playCard, ActionKind::produce})
        state.counters[actionKindName(kind)] = static_cast<double>(turnsWith[kind]) / turns;
}

BENCHMARK(BM_ComputerTurn_Map64_Units50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeSearches_Map64_Units50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputerTurn_Battle_Map64_Units50)->Unit(benchmark::kMicrosecond);

}  // namespace
