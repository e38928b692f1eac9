/*
 * Keeps a list of enemy sightings up to date from what a player sees now. rememberEnemies writes a
 * new sighting for each owned unit in view, then adds the old ones that enemiesOutOfSight lets
 * through, where accountedFor decides which are dropped. Nothing is stored here: the caller passes
 * the old list in and keeps the new one.
 */
#include "game/ai/enemy_memory.h"

#include <algorithm>
#include <cstdlib>

#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

// How far (in cells, at the cheapest step) a unit of that kind could have
// gone in `rounds` rounds.
int32_t travel(int32_t kind, int32_t rounds) {
    // An unknown kind counts as unable to move, which leaves a reach of one cell. The first round
    // counts even if none has passed, so movement 5 reaches 6 cells after 0 or 1 rounds and 11
    // after 2.
    const auto found = unitDefinitions().find(kind);
    const int32_t movement = found == unitDefinitions().end() ? 0 : std::clamp(found->second.movement, 0, 64);
    return movement * std::max(rounds, 1) + 1;
}

bool accountedFor(const Sighting& old, const std::vector<Unit*>& seen, const GameMap& map, const Player& viewer,
                  int32_t turn) {
    const int32_t rounds = roundsSince(old, turn, map.playerCount());
    // Strictly more: a sighting three rounds old is still kept, one of four is dropped.
    if (rounds > sightingRounds) return true;
    const int32_t reach = travel(old.kind, rounds);
    // One unit in sight can account for several old sightings, as it is not used up by the first
    // match.
    for (const Unit* unit : seen)
        if (unit->cell() && unit->id == old.kind && unit->owner() && unit->owner()->id() == old.owner &&
            std::abs(unit->cell()->x() - old.x) + std::abs(unit->cell()->y() - old.y) <= reach)
            return true;
    // Its cell in sight and nobody seen there: it has gone, who knows where.
    const Cell* cell = map.cellAt(old.x, old.y);
    return !cell || cell->isVisibleTo(viewer);
}

Sighting sightingOf(const Unit& unit, int32_t turn) {
    return {unit.cell()->x(), unit.cell()->y(), unit.id, unit.owner() ? unit.owner()->id() : 0, unit.health, turn};
}

}  // namespace

// The turn number counts single players' turns, so with 4 players a sighting from turn 10 is 7
// turns old on turn 17, which is 1 full round. A turn before the sighting gives 0.
int32_t roundsSince(const Sighting& sighting, int32_t turn, int32_t players) {
    const int32_t per = std::max(players, 1);
    return std::max(0, turn - sighting.turn) / per;
}

std::vector<Sighting> enemiesOutOfSight(const std::vector<Sighting>& memory, const std::vector<Unit*>& seen,
                                        const GameMap& map, const Player& viewer, int32_t turn) {
    std::vector<Sighting> out;
    for (const Sighting& old : memory)
        if (!accountedFor(old, seen, map, viewer, turn)) out.push_back(old);
    return out;
}

std::vector<Sighting> rememberEnemies(const std::vector<Sighting>& before, const std::vector<Unit*>& seen,
                                      const GameMap& map, const Player& viewer, int32_t turn) {
    std::vector<Sighting> now;
    for (const Unit* unit : seen)
        if (unit->cell() && unit->owner() && unit->owner()->id() != 0) now.push_back(sightingOf(*unit, turn));
    for (const Sighting& old : enemiesOutOfSight(before, seen, map, viewer, turn))
        now.push_back(old);
    return now;
}

}  // namespace varnholt
