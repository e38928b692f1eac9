#include "game/ai/battle_view.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>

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
    const PlayerOwned* hq = player.headquarters();
    for (int32_t id = 0; id <= map.playerCount(); ++id) {
        Player* other = map.player(id);
        for (PlayerOwned* object : other->ownedObjects()) {
            if (auto* unit = dynamic_cast<Unit*>(object)) {
                if (other == &player) {
                    ownUnits_.push_back(unit);
                } else if (unit->isVisibleTo(player)) {
                    enemies_.push_back(unit);
                    if (hq && hq->cell() && unit->cell() &&
                        manhattan(*unit->cell(), *hq->cell()) <= raidDistance + unit->maxRange)
                        raiders_.push_back(unit);
                }
            } else if (auto* building = dynamic_cast<Building*>(object); building && other != &player) {
                otherBuildings_.push_back(building);
                if (id != 0 && other->alive() && other->headquarters() == building)
                    enemyHeadquarters_.push_back(building);
            }
        }
    }
    const size_t cells = static_cast<size_t>(map.width()) * static_cast<size_t>(map.height());
    threatSum_.assign(cells, 0);
    threatCount_.assign(cells, 0);
    suspected_.assign(cells, 0);
    computeThreat();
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

int32_t BattleView::terrainCost(size_t cell, int32_t movementType) const {
    const Cell& at = *map_.cellAt(static_cast<int32_t>(cell / static_cast<size_t>(map_.height())),
                                  static_cast<int32_t>(cell % static_cast<size_t>(map_.height())));
    const auto* terrain = dynamic_cast<const Terrain*>(at.objectAt(terrainLayer));
    return terrain ? terrain->movementCost(movementType) : impassableCost;
}

int32_t BattleView::goalDistance(const Cell& cell, int32_t movementType, bool captures) {
    for (const Field& field : fields_)
        if (field.movementType == movementType && field.captures == captures) return field.distance[index(cell)];
    // Goals start nearer by their worth: a many-source search over the whole
    // map, once per turn and kind of unit.
    Field field{movementType, captures, std::vector<int32_t>(threatSum_.size(), far)};
    using Entry = std::pair<int32_t, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto seed = [&](const Cell* at, int32_t start) {
        if (!at) return;
        const size_t i = index(*at);
        if (start < field.distance[i]) {
            field.distance[i] = start;
            open.push({start, i});
        }
    };
    for (Building* hq : enemyHeadquarters_)
        seed(hq->cell(), 0);
    for (Unit* raider : raiders_)
        seed(raider->cell(), 0);
    for (Unit* enemy : enemies_)
        seed(enemy->cell(), captures ? 8 : 2);
    if (captures)
        for (Building* building : otherBuildings_)
            seed(building->cell(), building->owner() && building->owner()->id() != 0 ? 2 : 4);
    const int32_t height = map_.height(), width = map_.width();
    std::vector<int32_t> cost(threatSum_.size(), -1);
    while (!open.empty()) {
        const auto [distance, i] = open.top();
        open.pop();
        if (distance != field.distance[i]) continue;
        const int32_t x = static_cast<int32_t>(i / static_cast<size_t>(height));
        const int32_t y = static_cast<int32_t>(i % static_cast<size_t>(height));
        // The cost of stepping from a neighbour into this cell, as distances
        // run from the goals outwards.
        if (cost[i] < 0) cost[i] = terrainCost(i, movementType);
        const int32_t enter = cost[i];
        if (enter >= impassableCost && distance > 0) continue;
        constexpr int32_t dx[4] = {0, -1, 0, 1};
        constexpr int32_t dy[4] = {1, 0, -1, 0};
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const size_t n = static_cast<size_t>(nx) * static_cast<size_t>(height) + static_cast<size_t>(ny);
            if (cost[n] < 0) cost[n] = terrainCost(n, movementType);
            if (cost[n] >= impassableCost) continue;
            const int32_t next = distance + std::max(enter, 1);
            if (next < field.distance[n]) {
                field.distance[n] = next;
                open.push({next, n});
            }
        }
    }
    fields_.push_back(std::move(field));
    return fields_.back().distance[index(cell)];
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
