/*
 * Works out which cells each known enemy could strike, and turns that round so that a cell can be
 * asked for its foes. update builds a Foe for each enemy, and strikesOf fills in its sorted cells
 * by finding where it could move and adding its range from there. update then packs the foes of
 * all cells into one array, which foesOn reads, while strikes searches a foe's own cells. Cell
 * indices depend on the map's height, so queries hold only for the map last given to update.
 */
#include "game/ai/enemy_replies.h"

#include <algorithm>
#include <cstdlib>

#include "game/ai/exchange.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

// Terrain alone decides where an enemy could go.
struct TerrainStep {
    int32_t movementType;
    int32_t stepCost(const Cell&, const Cell& to) const {
        const Terrain* terrain = terrainOn(to);
        return terrain ? terrain->movementCost(movementType) : impassableCost;
    }
};

Foe foeInSight(const Unit& unit) {
    Foe foe;
    foe.unit = &unit;
    foe.x = unit.cell()->x();
    foe.y = unit.cell()->y();
    foe.owner = unit.owner() ? unit.owner()->id() : 0;
    foe.kind = unit.id;
    foe.attack = unit.attack;
    foe.defense = unit.defense;
    foe.health = unit.health;
    foe.maxHealth = unit.maxHealth;
    foe.minRange = unit.minRange;
    foe.maxRange = unit.maxRange;
    foe.movement = unit.movement;
    foe.movementType = unit.movementType;
    foe.value = unitValue(unit);
    foe.captures = unit.canCapture;
    return foe;
}

// Covers what strikesOf works from, and the attack besides. Health is left out, so a foe that was
// only hurt keeps its cells while its new health comes from foeInSight.
bool sameFoe(const Foe& a, const Foe& b) {
    return a.unit == b.unit && a.x == b.x && a.y == b.y && a.attack == b.attack && a.minRange == b.minRange &&
           a.maxRange == b.maxRange && a.movement == b.movement && a.movementType == b.movementType;
}

}  // namespace

// Cells are numbered column after column: at height 10, cell (2, 3) is 23. strikesOf works out the
// same number by hand, so the two must agree.
size_t EnemyReplies::index(const Cell& cell) const {
    return static_cast<size_t>(cell.x()) * static_cast<size_t>(height_) + static_cast<size_t>(cell.y());
}

void EnemyReplies::strikesOf(GameMap& map, Foe& foe, int32_t budget) {
    foe.cells.clear();
    Cell* from = map.cellAt(foe.x, foe.y);
    if (!from) return;
    // Each call takes a new mark, so stamp_ need not be cleared between foes. A cell already
    // bearing the mark is in the list, which keeps overlapping ranges from adding it twice.
    const int32_t mark = stamps_++;
    const PathNodes moves = map.findReachable(*from, std::max(budget, 0), TerrainStep{foe.movementType});
    const int32_t low = std::max(foe.minRange, 0), high = std::min(std::max(foe.maxRange, 0), 16);
    for (const CellPathNode* node : moves) {
        const int32_t x = node->cell->x(), y = node->cell->y();
        for (int32_t dx = -high; dx <= high; ++dx) {
            const int32_t tx = x + dx;
            if (tx < 0 || tx >= width_) continue;
            // Distance is counted in steps along x and y, so what is left after dx limits dy: with
            // a range of 3 and dx = 1, dy runs from -2 to 2. The minimum range then cuts out the
            // cells too near.
            const int32_t side = high - std::abs(dx);
            for (int32_t dy = -side; dy <= side; ++dy) {
                const int32_t ty = y + dy;
                if (std::abs(dx) + std::abs(dy) < low || ty < 0 || ty >= height_) continue;
                const size_t i = static_cast<size_t>(tx) * static_cast<size_t>(height_) + static_cast<size_t>(ty);
                if (stamp_[i] == mark) continue;
                stamp_[i] = mark;
                foe.cells.push_back(static_cast<uint32_t>(i));
            }
        }
    }
    // strikes() searches the list by halves and needs it sorted.
    std::sort(foe.cells.begin(), foe.cells.end());
}

void EnemyReplies::update(GameMap& map, const std::vector<Unit*>& seen, const std::vector<Sighting>& outOfSight,
                          int32_t turn) {
    const size_t cells = static_cast<size_t>(map.width()) * static_cast<size_t>(map.height());
    // On a map of another size the old indices name other cells, so the kept foes go too. Stamps
    // start at -1, which no mark equals as marks count up from 0.
    if (map.width() != width_ || map.height() != height_ || stamp_.size() != cells) {
        width_ = map.width();
        height_ = map.height();
        stamp_.assign(cells, -1);
        stamps_ = 0;
        foes_.clear();
    }
    std::vector<Foe> made;
    made.reserve(seen.size() + outOfSight.size());
    for (const Unit* unit : seen) {
        if (!unit->cell()) continue;
        Foe foe = foeInSight(*unit);
        const auto kept = std::find_if(foes_.begin(), foes_.end(), [&](const Foe& old) { return sameFoe(old, foe); });
        if (kept != foes_.end()) {
            // The cells are moved, not copied, which leaves the old foe without any; foes_ is
            // replaced as a whole below.
            foe.cells = std::move(kept->cells);
        } else {
            strikesOf(map, foe, foe.movement);
        }
        made.push_back(std::move(foe));
    }
    for (const Sighting& sighting : outOfSight) {
        const auto found = unitDefinitions().find(sighting.kind);
        if (found == unitDefinitions().end()) continue;
        const UnitInfo& info = found->second;
        Foe foe;
        foe.x = sighting.x;
        foe.y = sighting.y;
        foe.owner = sighting.owner;
        foe.kind = sighting.kind;
        foe.attack = info.attack;
        foe.defense = info.defense;
        // At least 1, so that a remembered enemy never counts as already dead.
        foe.health = std::clamp(sighting.health, 1, std::max(info.health, 1));
        foe.maxHealth = info.health;
        foe.minRange = info.minRange;
        foe.maxRange = info.maxRange;
        foe.movement = info.movement;
        foe.movementType = info.movementType;
        foe.captures = info.captures != 0;
        foe.value = definitionValue(info);
        // Unseen for a while, it may be farther on by then.
        const int32_t rounds = std::clamp(roundsSince(sighting, turn, map.playerCount()), 0, sightingRounds);
        // The rounds gone by, and one more for its next turn: movement 4 and 2 rounds unseen give
        // a budget of 12.
        strikesOf(map, foe, std::clamp(info.movement, 0, 64) * (rounds + 1));
        made.push_back(std::move(foe));
    }
    foes_ = std::move(made);

    // Each cell's foes, in one list.
    offsets_.assign(cells + 1, 0);
    // Counts go one place up, so that the running sum turns them into starting points. With three
    // cells, foe 0 striking 0 and 2 and foe 1 striking 2, the counts 0, 1, 0, 2 become 0, 1, 1, 3.
    for (const Foe& foe : foes_)
        for (const uint32_t i : foe.cells)
            ++offsets_[i + 1];
    for (size_t i = 0; i < cells; ++i)
        offsets_[i + 1] += offsets_[i];
    entries_.resize(offsets_[cells]);
    // A copy of the starting points to advance while filling, as offsets_ must keep its own for
    // foesOn. In that example entries_ becomes 0, 0, 1.
    std::vector<uint32_t> next(offsets_.begin(), offsets_.end() - 1);
    for (size_t f = 0; f < foes_.size(); ++f)
        for (const uint32_t i : foes_[f].cells)
            entries_[next[i]++] = static_cast<uint32_t>(f);
}

// The span points into entries_ and is good only until the next update. Before the first update,
// offsets_ is empty and so is the answer.
std::span<const uint32_t> EnemyReplies::foesOn(const Cell& cell) const {
    const size_t i = index(cell);
    if (i + 1 >= offsets_.size()) return {};
    return {entries_.data() + offsets_[i], entries_.data() + offsets_[i + 1]};
}

bool EnemyReplies::strikes(const Foe& foe, const Cell& cell) const {
    return std::binary_search(foe.cells.begin(), foe.cells.end(), static_cast<uint32_t>(index(cell)));
}

}  // namespace varnholt
