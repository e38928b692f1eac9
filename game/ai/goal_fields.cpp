#include "game/ai/goal_fields.h"

#include <algorithm>

#include "game/ai/battle_view.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/map/range_search.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

GoalFields::GoalFields(const GameMap& map) : map_(map), stride_(static_cast<size_t>(map.height()) + 2) {}

size_t GoalFields::padded(const Cell& cell) const {
    return static_cast<size_t>(cell.x() + 1) * stride_ + static_cast<size_t>(cell.y() + 1);
}

const std::vector<uint8_t>& GoalFields::stepCosts(int32_t movementType) {
    for (const auto& [type, steps] : stepCosts_)
        if (type == movementType) return steps;
    // The map's terrain is looked up once, whatever the movement types.
    if (terrain_.empty()) {
        terrain_.assign(static_cast<size_t>(map_.width() + 2) * stride_, nullptr);
        for (int32_t x = 0; x < map_.width(); ++x) {
            const Cell* column = map_.cellAt(x, 0);
            for (int32_t y = 0; y < map_.height(); ++y)
                terrain_[static_cast<size_t>(x + 1) * stride_ + static_cast<size_t>(y + 1)] = terrainOn(column[y]);
        }
    }
    std::vector<uint8_t> steps(terrain_.size(), 0);
    if (movementType >= 0 && movementType < movementTypeCount) {
        const auto type = static_cast<size_t>(movementType);
        for (size_t i = 0; i < terrain_.size(); ++i)
            if (const Terrain* terrain = terrain_[i])
                if (const int32_t cost = terrain->movementCosts[type]; cost < impassableCost)
                    steps[i] = static_cast<uint8_t>(std::clamp(cost, 1, maxStep));
    }
    stepCosts_.emplace_back(movementType, std::move(steps));
    return stepCosts_.back().second;
}

int32_t GoalFields::distance(const BattleView& view, const Cell& cell, int32_t movementType, bool captures) {
    for (const Field& field : fields_)
        if (field.movementType == movementType && field.captures == captures) return field.distance[padded(cell)];
    const std::vector<uint8_t>& steps = stepCosts(movementType);
    fields_.push_back({movementType, captures, search(view, steps, captures)});
    return fields_.back().distance[padded(cell)];
}

std::vector<int32_t> GoalFields::search(const BattleView& view, const std::vector<uint8_t>& step, bool captures) {
    // Cells the unit cannot enter start nearer than any goal, so that no
    // step ever reaches them, and are far again in the end. A goal on one
    // still counts, with its own head start: a step may lower that, so the
    // head start is put back after.
    constexpr int32_t closed = -1;
    std::vector<std::pair<size_t, int32_t>> closedGoals;
    std::vector<int32_t> distance(step.size());
    for (size_t i = 0; i < step.size(); ++i)
        distance[i] = step[i] != 0 ? far : closed;
    size_t waiting = 0;  // cells in the buckets
    auto bucket = [this](int32_t d) -> Bucket& { return buckets_[static_cast<size_t>(d) & (ringSize - 1)]; };
    auto makeRoom = [](Bucket& b) {
        if (b.cells.size() < b.size + 4) b.cells.resize(std::max<size_t>(64, 2 * (b.size + 4)));
    };
    // Goals start nearer by their worth: a search from all of them at once
    // (a goal's head start is smaller than the ring).
    auto seed = [&](const Cell* at, int32_t start) {
        if (!at) return;
        const size_t i = padded(*at);
        if (step[i] == 0) closedGoals.emplace_back(i, start);
        if (distance[i] != closed && start >= distance[i]) return;
        distance[i] = start;
        Bucket& b = bucket(start);
        makeRoom(b);
        b.cells[b.size++] = static_cast<uint32_t>(i);
        ++waiting;
    };
    // An enemy taking the headquarters calls back every unit that is not
    // much nearer another goal.
    const int32_t calm = view.headquartersOccupied() ? emergency : 0;
    for (Building* hq : view.enemyHeadquarters())
        seed(hq->cell(), calm);
    for (Unit* raider : view.raiders())
        seed(raider->cell(), 0);
    for (Unit* enemy : view.enemies())
        seed(enemy->cell(), calm + (captures ? 8 : 2));
    if (captures)
        for (Building* building : view.otherBuildings())
            seed(building->cell(), calm + (building->owner() && building->owner()->id() != 0 ? 2 : 4));

    const size_t stride = stride_;
    for (int32_t here = 0; waiting > 0; ++here) {
        // Reaching a cell from this bucket puts it in a later one.
        Bucket& current = bucket(here);
        waiting -= current.size;
        for (size_t k = 0; k < current.size; ++k) {
            const size_t i = current.cells[k];
            if (distance[i] != here) continue;  // reached more cheaply since
            // Distances run from the goals outwards: a step from a neighbour
            // into this cell costs this cell's terrain. A goal on ground the
            // unit cannot enter still counts, as the dearest step.
            const int32_t enter = step[i];
            if (enter == 0 && here > 0) continue;
            const int32_t next = here + (enter == 0 ? maxStep : enter);
            Bucket& later = bucket(next);
            makeRoom(later);
            uint32_t* cells = later.cells.data();
            size_t size = later.size;
            // Whether a neighbour is nearer this way is a coin toss to the
            // processor: chosen without a branch.
            for (const size_t n : {i + 1, i - 1, i + stride, i - stride}) {
                const int32_t known = distance[n];
                const bool nearer = next < known;
                distance[n] = nearer ? next : known;
                cells[size] = static_cast<uint32_t>(n);
                size += nearer;
            }
            waiting += size - later.size;
            later.size = size;
        }
        current.size = 0;
    }
    for (int32_t& d : distance)
        if (d == closed) d = far;
    for (const auto& [i, start] : closedGoals)
        distance[i] = far;
    for (const auto& [i, start] : closedGoals)
        distance[i] = std::min(distance[i], start);
    return distance;
}

}  // namespace varnholt
