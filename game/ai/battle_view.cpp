#include "game/ai/battle_view.h"

#include <algorithm>
#include <cstdlib>

#include "game/ai/exchange.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {

// How the enemy could move next turn: terrain as its definition costs it,
// blocked by the units of the viewing player (which it would have to
// fight through).
struct EnemyStep {
    const Unit& unit;
    const Player& viewer;
    int32_t stepCost(const Cell&, const Cell& to) const {
        if (const auto* standing = dynamic_cast<const Unit*>(to.objectAt(unitLayer));
            standing && standing->owner() == &viewer)
            return impassableCost;
        const auto* terrain = dynamic_cast<const Terrain*>(to.objectAt(terrainLayer));
        return terrain ? terrain->movementCost(unit.movementType) : impassableCost;
    }
};

// How many of its own steps away from the headquarters an enemy counts as
// threatening it.
constexpr int32_t raidDistance = 6;

int32_t manhattan(const Cell& a, const Cell& b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

}  // namespace

bool seenUnitOn(const Cell& cell, const Player& player) {
    const GameObject* unit = cell.objectAt(unitLayer);
    return unit && unit->isVisibleTo(player);
}

BattleView::BattleView(GameMap& map, Player& player) : map_(map), player_(player) {
    recountOwnUnits();
    const PlayerOwned* hq = player.headquarters();
    for (int32_t id = 0; id <= map.playerCount(); ++id) {
        Player* other = map.player(id);
        if (other == &player) continue;
        for (PlayerOwned* object : other->ownedObjects()) {
            if (auto* unit = dynamic_cast<Unit*>(object)) {
                if (!unit->isVisibleTo(player)) continue;
                enemies_.push_back(unit);
                if (hq && hq->cell() && unit->cell() == hq->cell()) headquartersOccupied_ = true;
                if (hq && hq->cell() && unit->cell() &&
                    manhattan(*unit->cell(), *hq->cell()) <= raidDistance + unit->maxRange)
                    raiders_.push_back(unit);
            } else if (auto* building = dynamic_cast<Building*>(object)) {
                otherBuildings_.push_back(building);
                if (id != 0 && other->alive() && other->headquarters() == building)
                    enemyHeadquarters_.push_back(building);
            }
        }
    }
    for (const Unit* enemy : enemies_)
        enemyArmy_ += unitValue(*enemy);
    const size_t cells = static_cast<size_t>(map.width()) * static_cast<size_t>(map.height());
    threatSum_.assign(cells, 0);
    threatCount_.assign(cells, 0);
    suspected_.assign(cells, 0);
    computeThreat();
}

void BattleView::recountOwnUnits() {
    ownUnits_.clear();
    ownArmy_ = 0;
    for (PlayerOwned* object : player_.ownedObjects())
        if (auto* unit = dynamic_cast<Unit*>(object)) {
            ownUnits_.push_back(unit);
            ownArmy_ += unitValue(*unit);
        }
}

size_t BattleView::index(const Cell& cell) const {
    return static_cast<size_t>(cell.x()) * static_cast<size_t>(map_.height()) + static_cast<size_t>(cell.y());
}

void BattleView::computeThreat() {
    std::vector<int32_t> stamp(threatSum_.size(), -1);
    for (size_t e = 0; e < enemies_.size(); ++e) {
        Unit& enemy = *enemies_[e];
        if (!enemy.cell()) continue;
        const PathNodes reach = map_.findReachable(*enemy.cell(), enemy.movement, EnemyStep{enemy, player_});
        const int32_t low = std::max(enemy.minRange, 0), high = std::min(std::max(enemy.maxRange, 0), 16);
        for (const CellPathNode* node : reach)
            for (int32_t dx = -high; dx <= high; ++dx)
                for (int32_t dy = -high; dy <= high; ++dy) {
                    const int32_t d = std::abs(dx) + std::abs(dy);
                    if (d < low || d > high) continue;
                    const Cell* target = map_.cellAt(node->cell->x() + dx, node->cell->y() + dy);
                    if (!target) continue;
                    const size_t i = index(*target);
                    if (stamp[i] == static_cast<int32_t>(e)) continue;
                    stamp[i] = static_cast<int32_t>(e);
                    threatSum_[i] += std::max(enemy.attack, 1);
                    ++threatCount_[i];
                }
    }
}

int32_t BattleView::threatOn(const Cell& cell, int32_t defense) const {
    const size_t i = index(cell);
    const int32_t count = threatCount_[i];
    if (count == 0) return 0;
    // Each blow does at least 1.
    return std::max(count, threatSum_[i] - count * defense);
}

bool BattleView::suspectedAmbush(const Cell& cell) const { return suspected_[index(cell)] != 0; }

void BattleView::markSuspectedAmbush(const Cell& cover) {
    // Every cone the hidden unit could face: three rows, widening.
    for (int32_t dx = -3; dx <= 3; ++dx)
        for (int32_t dy = -3; dy <= 3; ++dy) {
            const int32_t forward = std::max(std::abs(dx), std::abs(dy));
            const int32_t side = std::min(std::abs(dx), std::abs(dy));
            if (forward == 0 || side > forward - 1) continue;
            if (const Cell* at = map_.cellAt(cover.x() + dx, cover.y() + dy)) suspected_[index(*at)] = 1;
        }
}

}  // namespace varnholt
