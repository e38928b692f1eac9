#include "game/ai/goal_fields.h"

#include <algorithm>

#include "game/ai/battle_view.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/map/range_search.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

const std::vector<int32_t>& GoalFields::terrainCosts(int32_t movementType) {
    for (const auto& [type, costs] : costs_)
        if (type == movementType) return costs;
    // The terrain is looked up once a turn, whatever the movement types.
    if (terrain_.empty())
        for (int32_t x = 0; x < map_.width(); ++x)
            for (int32_t y = 0; y < map_.height(); ++y)
                terrain_.push_back(dynamic_cast<const Terrain*>(map_.cellAt(x, y)->objectAt(terrainLayer)));
    std::vector<int32_t> costs;
    costs.reserve(terrain_.size());
    for (const Terrain* terrain : terrain_)
        costs.push_back(terrain ? terrain->movementCost(movementType) : impassableCost);
    costs_.emplace_back(movementType, std::move(costs));
    return costs_.back().second;
}

int32_t GoalFields::distance(const BattleView& view, const Cell& cell, int32_t movementType, bool captures) {
    const auto height = static_cast<size_t>(map_.height());
    auto index = [height](const Cell& at) {
        return static_cast<size_t>(at.x()) * height + static_cast<size_t>(at.y());
    };
    for (const Field& field : fields_)
        if (field.movementType == movementType && field.captures == captures) return field.distance[index(cell)];

    const std::vector<int32_t>& cost = terrainCosts(movementType);
    Field field{movementType, captures, std::vector<int32_t>(cost.size(), far)};
    // Goals start nearer by their worth: a search from all of them at once,
    // with a bucket for each distance, reused in a ring (a step counts at
    // most maxStep here, which keeps the ring small whatever the terrain
    // costs; the goals' head starts are smaller still).
    constexpr int32_t maxStep = 64;
    std::vector<std::vector<uint32_t>> buckets(maxStep + 1);
    size_t pending = 0;
    auto reach = [&](size_t i, int32_t distance) {
        field.distance[i] = distance;
        buckets[static_cast<size_t>(distance) % buckets.size()].push_back(static_cast<uint32_t>(i));
        ++pending;
    };
    auto seed = [&](const Cell* at, int32_t start) {
        if (at && start < field.distance[index(*at)]) reach(index(*at), start);
    };
    for (Building* hq : view.enemyHeadquarters())
        seed(hq->cell(), 0);
    for (Unit* raider : view.raiders())
        seed(raider->cell(), 0);
    for (Unit* enemy : view.enemies())
        seed(enemy->cell(), captures ? 8 : 2);
    if (captures)
        for (Building* building : view.otherBuildings())
            seed(building->cell(), building->owner() && building->owner()->id() != 0 ? 2 : 4);
    const auto width = static_cast<size_t>(map_.width());
    std::vector<uint32_t> cells;
    for (size_t d = 0; pending > 0; ++d) {
        // Taken out whole: reaching a cell adds to later buckets only.
        cells.swap(buckets[d % buckets.size()]);
        pending -= cells.size();
        for (const uint32_t cellIndex : cells) {
            const size_t i = cellIndex;
            const auto distance = static_cast<int32_t>(d);
            if (distance != field.distance[i]) continue;
            // Distances run from the goals outwards: a step from a neighbour
            // into this cell costs this cell's terrain.
            const int32_t enter = cost[i];
            if (enter >= impassableCost && distance > 0) continue;
            const int32_t next = distance + std::clamp(enter, 1, maxStep);
            const size_t x = i / height, y = i % height;
            auto relax = [&](size_t n) {
                if (cost[n] < impassableCost && next < field.distance[n]) reach(n, next);
            };
            if (y + 1 < height) relax(i + 1);
            if (y > 0) relax(i - 1);
            if (x + 1 < width) relax(i + height);
            if (x > 0) relax(i - height);
        }
        cells.clear();
    }
    fields_.push_back(std::move(field));
    return fields_.back().distance[index(cell)];
}

}  // namespace varnholt
