#include "game/ai/battle_view.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/ai/exchange.h"
#include "game/ai/sight.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

// How the enemy could move next turn: terrain as its definition costs it,
// blocked by the units of the viewing player (which it would have to
// fight through).
struct EnemyStep {
    const Unit& unit;
    const Player& viewer;
    int32_t stepCost(const Cell&, const Cell& to) const {
        if (ownUnitOn(to, viewer)) return impassableCost;
        const Terrain* terrain = terrainOn(to);
        return terrain ? terrain->movementCost(unit.movementType) : impassableCost;
    }
};

// The same way, blocked where the viewing player's units stood at a time
// gone by (one flag per cell, column after column).
struct EnemyStepThen {
    const Unit& unit;
    const std::vector<uint8_t>& blocked;
    size_t height;
    int32_t stepCost(const Cell&, const Cell& to) const {
        if (blocked[static_cast<size_t>(to.x()) * height + static_cast<size_t>(to.y())]) return impassableCost;
        const Terrain* terrain = terrainOn(to);
        return terrain ? terrain->movementCost(unit.movementType) : impassableCost;
    }
};

// How many of its own steps away from the headquarters an enemy counts as
// threatening it.
constexpr int32_t raidDistance = 6;

int32_t manhattan(const Cell& a, const Cell& b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

}  // namespace

BattleView::BattleView(GameMap& map, Player& player, bool threats) : map_(map), player_(player), threats_(threats) {
    recountOwnUnits();
    sizeGrids();
    recountOthers();
}

BattleView::BattleView(GameMap& map, Player& player, const std::vector<const Cell*>& ownCellsThen)
    : map_(map), player_(player) {
    recountOwnUnits();
    sizeGrids();
    listOthers();
    ownCells_ = ownCellsThen;
    std::sort(ownCells_.begin(), ownCells_.end());
    std::vector<uint8_t> blocked(threatSum_.size(), 0);
    for (const Cell* cell : ownCells_)
        blocked[index(*cell)] = 1;
    for (const Unit* enemy : enemies_) {
        reaches_.push_back(reachOf(*enemy, EnemyStepThen{*enemy, blocked, static_cast<size_t>(map.height())}));
        countThreat(reaches_.back(), 1);
    }
}

void BattleView::sizeGrids() {
    const size_t cells = static_cast<size_t>(map_.width()) * static_cast<size_t>(map_.height());
    threatSum_.assign(cells, 0);
    threatCount_.assign(cells, 0);
    suspected_.assign(cells, 0);
    stamp_.assign(cells, -1);
}

void BattleView::recountOwnUnits() {
    ownUnits_.clear();
    ownArmy_ = 0;
    for (Unit* unit : ownUnitsOf(player_)) {
        ownUnits_.push_back(unit);
        ownArmy_ += unitValue(*unit);
    }
}

void BattleView::listOthers() {
    enemies_.clear();
    raiders_.clear();
    otherBuildings_.clear();
    enemyHeadquarters_.clear();
    headquartersOccupied_ = false;
    enemyArmy_ = 0;
    const PlayerOwned* hq = player_.headquarters();
    seeOthers(map_, player_, seen_);
    for (const auto& [unit, owner] : seen_.units) {
        enemies_.push_back(unit);
        enemyArmy_ += unitValue(*unit);
        if (hq && hq->cell() && unit->cell() == hq->cell()) headquartersOccupied_ = true;
        if (hq && hq->cell() && unit->cell() && manhattan(*unit->cell(), *hq->cell()) <= raidDistance + unit->maxRange)
            raiders_.push_back(unit);
    }
    for (const auto& [building, owner] : seen_.buildings) {
        otherBuildings_.push_back(building);
        const Player* other = map_.player(owner);
        if (owner != 0 && other->alive() && other->headquarters() == building) enemyHeadquarters_.push_back(building);
    }
}

void BattleView::recountOthers() {
    listOthers();
    if (!threats_) return;
    // The player's units block the enemies' ways: a reach is worked out again
    // where one of them came or went inside it since the last count.
    std::vector<const Cell*> own;
    for (const Unit* unit : ownUnits_)
        if (unit->cell()) own.push_back(unit->cell());
    std::sort(own.begin(), own.end());
    std::vector<const Cell*> moved;
    std::set_symmetric_difference(own.begin(), own.end(), ownCells_.begin(), ownCells_.end(),
                                  std::back_inserter(moved));
    ownCells_ = std::move(own);
    std::vector<std::pair<int32_t, int32_t>> movedPlaces;
    for (const Cell* cell : moved)
        movedPlaces.emplace_back(cell->x(), cell->y());
    auto stillHolds = [&](const EnemyReach& reach, const Unit& enemy) {
        if (!reach.sameAs(enemy)) return false;
        // Every cell the search asked the price of lies within one step of
        // a cell it reached.
        for (const auto& [x, y] : movedPlaces)
            if (x >= reach.minX - 1 && x <= reach.maxX + 1 && y >= reach.minY - 1 && y <= reach.maxY + 1) return false;
        return true;
    };

    // The reaches of enemies gone from sight (or seen changed) are taken
    // away, those of enemies come into sight added. The enemies are listed
    // in the players' order, and so are the reaches; both lists are short.
    // The threat is then what a view made afresh would see.
    std::vector<EnemyReach> kept;
    kept.reserve(enemies_.size());
    size_t next = 0;  // in reaches_
    for (Unit* enemy : enemies_) {
        size_t found = next;
        while (found < reaches_.size() && reaches_[found].unit != enemy)
            ++found;
        if (found < reaches_.size() && stillHolds(reaches_[found], *enemy)) {
            for (; next < found; ++next)
                countThreat(reaches_[next], -1);
            kept.push_back(std::move(reaches_[found]));
            next = found + 1;
            continue;
        }
        kept.push_back(reachOf(*enemy, EnemyStep{*enemy, player_}));
        countThreat(kept.back(), 1);
    }
    for (; next < reaches_.size(); ++next)
        countThreat(reaches_[next], -1);
    reaches_ = std::move(kept);
}

size_t BattleView::index(const Cell& cell) const {
    return static_cast<size_t>(cell.x()) * static_cast<size_t>(map_.height()) + static_cast<size_t>(cell.y());
}

bool BattleView::EnemyReach::sameAs(const Unit& other) const {
    return cell == other.cell() && attack == other.attack && movement == other.movement &&
           movementType == other.movementType && minRange == other.minRange && maxRange == other.maxRange;
}

template <class Step>
BattleView::EnemyReach BattleView::reachOf(const Unit& enemy, const Step& step) {
    EnemyReach reach{&enemy,
                     enemy.cell(),
                     enemy.attack,
                     enemy.movement,
                     enemy.movementType,
                     enemy.minRange,
                     enemy.maxRange,
                     0,
                     0,
                     0,
                     0,
                     {}};
    if (!enemy.cell()) return reach;
    // Each reach is told apart in the stamps by its place in the list of
    // all made: a cell is counted once per reach.
    const int32_t mark = reachesMade_++;
    const PathNodes moves = map_.findReachable(*enemy.cell(), enemy.movement, step);
    reach.minX = reach.maxX = enemy.cell()->x();
    reach.minY = reach.maxY = enemy.cell()->y();
    const int32_t low = std::max(enemy.minRange, 0), high = std::min(std::max(enemy.maxRange, 0), 16);
    const int32_t width = map_.width(), height = map_.height();
    for (const CellPathNode* node : moves) {
        const int32_t x = node->cell->x(), y = node->cell->y();
        reach.minX = std::min(reach.minX, x);
        reach.maxX = std::max(reach.maxX, x);
        reach.minY = std::min(reach.minY, y);
        reach.maxY = std::max(reach.maxY, y);
        // The cells within its range of there, a diamond.
        for (int32_t dx = -high; dx <= high; ++dx) {
            const int32_t targetX = x + dx;
            if (targetX < 0 || targetX >= width) continue;
            const int32_t side = high - std::abs(dx);
            for (int32_t dy = -side; dy <= side; ++dy) {
                const int32_t targetY = y + dy;
                if (std::abs(dx) + std::abs(dy) < low || targetY < 0 || targetY >= height) continue;
                const size_t i =
                    static_cast<size_t>(targetX) * static_cast<size_t>(height) + static_cast<size_t>(targetY);
                if (stamp_[i] == mark) continue;
                stamp_[i] = mark;
                reach.cells.push_back(static_cast<uint32_t>(i));
            }
        }
    }
    return reach;
}

void BattleView::countThreat(const EnemyReach& reach, int32_t sign) {
    const int32_t blow = std::max(reach.attack, 1) * sign;
    for (const uint32_t i : reach.cells) {
        threatSum_[i] += blow;
        threatCount_[i] += sign;
    }
}

int32_t BattleView::threatOn(const Cell& cell, int32_t defense) const {
    const size_t i = index(cell);
    const int32_t count = threatCount_[i];
    if (count == 0) return 0;
    // Each blow does at least 1.
    return std::max(count, threatSum_[i] - count * defense);
}

int32_t BattleView::headStartOf(const Building& headquarters) const {
    for (const auto& [building, start] : headStarts_)
        if (building == &headquarters) return start;
    return 0;
}

bool BattleView::suspectedAmbush(const Cell& cell) const { return suspected_[index(cell)] != 0; }

void BattleView::markSuspectedAmbush(const Cell& cover) {
    // Every cone the hidden unit could face: three rows, widening.
    for (int32_t dx = -3; dx <= 3; ++dx)
        for (int32_t dy = -3; dy <= 3; ++dy) {
            const int32_t forward = std::max(std::abs(dx), std::abs(dy));
            const int32_t side = std::min(std::abs(dx), std::abs(dy));
            if (forward == 0 || side > forward - 1) continue;
            if (const Cell* at = map_.cellAt(cover.x() + dx, cover.y() + dy)) {
                suspected_[index(*at)] = 1;
                anySuspected_ = true;
            }
        }
}

}  // namespace varnholt
