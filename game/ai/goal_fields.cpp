#include "game/ai/goal_fields.h"

#include <algorithm>

#include "game/ai/battle_view.h"
#include "game/ai/field_sweep.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/map/range_search.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

GoalFields::GoalFields(const GameMap& map) : map_(map), stride_(static_cast<size_t>(map.height()) + 2) {}

size_t GoalFields::padded(const Cell& cell) const {
    return static_cast<size_t>(cell.x() + 1) * stride_ + static_cast<size_t>(cell.y() + 1);
}

const std::vector<uint8_t>& GoalFields::stepCosts(int32_t movementType) {
    if (movementType < 0 || movementType >= movementTypeCount) {
        if (nowhere_.empty()) nowhere_.assign(static_cast<size_t>(map_.width() + 2) * stride_, 0);
        return nowhere_;
    }
    if (stepCosts_[0].empty()) readTerrain();
    return stepCosts_[static_cast<size_t>(movementType)];
}

void GoalFields::readTerrain() {
    // The map's terrain is read once for every movement type: its objects
    // lie all over the heap, and reading them is what costs.
    const size_t padded = static_cast<size_t>(map_.width() + 2) * stride_;
    std::array<uint8_t*, movementTypeCount> out;
    for (size_t type = 0; type < movementTypeCount; ++type) {
        stepCosts_[type].assign(padded, 0);
        out[type] = stepCosts_[type].data();
    }
    // Several terrains are fetched at once: each read waits for memory. The
    // map keeps its cells column after column in one array.
    constexpr size_t ahead = 32;
    const Cell* cells = map_.cellAt(0, 0);
    const auto height = static_cast<size_t>(map_.height());
    const size_t count = static_cast<size_t>(map_.width()) * height;
    for (size_t k = 0, x = 0; x < static_cast<size_t>(map_.width()); ++x)
        for (size_t y = 0; y < height; ++y, ++k) {
            if (k + ahead < count)
                if (const Terrain* later = terrainOn(cells[k + ahead])) {
                    // The costs may straddle two lines of memory.
                    __builtin_prefetch(&later->movementCosts.front());
                    __builtin_prefetch(&later->movementCosts.back());
                }
            const Terrain* terrain = terrainOn(cells[k]);
            if (!terrain) continue;
            const size_t i = (x + 1) * stride_ + y + 1;
            for (size_t type = 0; type < movementTypeCount; ++type) {
                const int32_t cost = terrain->movementCosts[type];
                out[type][i] = cost < impassableCost ? static_cast<uint8_t>(std::clamp(cost, 1, maxStep)) : 0;
            }
        }
}

int32_t GoalFields::distance(const BattleView& view, const Cell& cell, int32_t movementType, bool captures) {
    const Field* field = nullptr;
    for (const Field& made : fields_)
        if (made.movementType == movementType && made.captures == captures) {
            field = &made;
            break;
        }
    if (!field) {
        makeFields(view, movementType, captures);
        field = &fields_.back();
    }
    const size_t i = padded(cell);
    return field->swept ? field->swept->distance(field->lane, i) : field->distance[i];
}

void GoalFields::makeFields(const BattleView& view, int32_t movementType, bool captures) {
    // The kinds of unit that will ask next are made along with this one: a
    // sweep costs the same for one field as for eight. The one asked for
    // goes last.
    std::vector<std::pair<int32_t, bool>> kinds;
    for (const Unit* unit : view.ownUnits()) {
        const std::pair<int32_t, bool> kind{unit->movementType, unit->canCapture};
        if (kind == std::pair{movementType, captures} || kinds.size() + 1 >= maxLanes ||
            std::find(kinds.begin(), kinds.end(), kind) != kinds.end() ||
            std::any_of(fields_.begin(), fields_.end(),
                        [&](const Field& f) { return f.movementType == kind.first && f.captures == kind.second; }))
            continue;
        kinds.push_back(kind);
    }
    kinds.emplace_back(movementType, captures);
    std::vector<SweepLane> lanes;
    for (const auto& [type, capturing] : kinds)
        lanes.push_back({&stepCosts(type), goals(view, capturing)});
    makeGroup(std::move(kinds), std::move(lanes), true);
}

void GoalFields::makeGroup(std::vector<std::pair<int32_t, bool>> kinds, std::vector<SweepLane> lanes, bool sweep) {
    const int32_t group = groups_++;
    if (std::shared_ptr<const SweptFields> swept =
            sweep ? sweepFields(map_.width(), map_.height(), lanes, maxStep, far, maxSweeps) : nullptr) {
        for (size_t k = 0; k < kinds.size(); ++k)
            fields_.push_back({kinds[k].first, kinds[k].second, {}, swept, k, std::move(lanes[k].goals), group});
        return;
    }
    std::vector<int32_t> distance = search(*lanes.back().steps, lanes.back().goals);
    fields_.push_back({kinds.back().first, kinds.back().second, std::move(distance), nullptr, 0,
                       std::move(lanes.back().goals), group});
}

std::vector<GoalFields::MadeField> GoalFields::madeFields() const {
    // Groups are numbered afresh from 0, as a match loaded makes them.
    std::vector<MadeField> made;
    int32_t group = -1;
    for (size_t k = 0; k < fields_.size(); ++k) {
        const Field& field = fields_[k];
        if (k == 0 || fields_[k - 1].group != field.group) ++group;
        MadeField& entry =
            made.emplace_back(MadeField{group, field.swept != nullptr, field.movementType, field.captures, {}});
        for (const auto& [i, start] : field.goals)
            entry.goals.push_back(
                {static_cast<int32_t>(i / stride_) - 1, static_cast<int32_t>(i % stride_) - 1, start});
    }
    return made;
}

bool GoalFields::remakeFields(const std::vector<MadeField>& made) {
    // Checked whole first: a group is consecutive, of one way of making,
    // and a searched one is a single field.
    for (size_t k = 0; k < made.size(); ++k) {
        const MadeField& field = made[k];
        const bool joins = k > 0 && made[k - 1].group == field.group;
        if (joins && (made[k - 1].swept != field.swept || !field.swept)) return false;
        for (size_t j = 0; !joins && j < k; ++j)
            if (made[j].group == field.group) return false;
        for (const Goal& goal : field.goals)
            if (!map_.cellAt(goal.x, goal.y) || goal.headStart < 0 || goal.headStart > mostHeadStart) return false;
    }
    fields_.clear();
    for (size_t first = 0, size = 0; first < made.size(); first += size) {
        for (size = 1; first + size < made.size() && made[first + size].group == made[first].group;)
            ++size;
        if (size > maxLanes) {
            fields_.clear();
            return false;
        }
        std::vector<std::pair<int32_t, bool>> kinds;
        std::vector<SweepLane> lanes;
        for (size_t k = first; k < first + size; ++k) {
            kinds.emplace_back(made[k].movementType, made[k].captures);
            std::vector<std::pair<size_t, int32_t>> goals;
            for (const Goal& goal : made[k].goals)
                goals.emplace_back(padded(*map_.cellAt(goal.x, goal.y)), goal.headStart);
            lanes.push_back({&stepCosts(made[k].movementType), std::move(goals)});
        }
        if (!made[first].swept) {
            makeGroup(std::move(kinds), std::move(lanes), false);
            continue;
        }
        // Swept where it was saved; where this processor cannot sweep them,
        // each is searched, which finds the same distances.
        const size_t before = fields_.size();
        makeGroup(kinds, lanes, true);
        if (fields_.size() - before == size) continue;
        fields_.resize(before);
        for (size_t k = 0; k < size; ++k)
            makeGroup({kinds[k]}, {lanes[k]}, false);
    }
    return true;
}

std::vector<std::pair<size_t, int32_t>> GoalFields::goals(const BattleView& view, bool captures) const {
    std::vector<std::pair<size_t, int32_t>> found;
    auto add = [&](const Cell* at, int32_t start) {
        if (at) found.emplace_back(padded(*at), start);
    };
    // Goals start nearer by their worth. An enemy taking the headquarters
    // calls back every unit that is not much nearer another goal.
    const int32_t calm = view.headquartersOccupied() ? emergency : 0;
    for (Building* hq : view.enemyHeadquarters())
        add(hq->cell(), calm + view.headStartOf(*hq));
    for (Unit* raider : view.raiders())
        add(raider->cell(), 0);
    for (Unit* enemy : view.enemies())
        add(enemy->cell(), calm + (captures ? 8 : 2));
    if (captures)
        for (Building* building : view.otherBuildings())
            add(building->cell(), calm + (building->owner() && building->owner()->id() != 0 ? 2 : 4));
    return found;
}

std::vector<int32_t> GoalFields::search(const std::vector<uint8_t>& step,
                                        const std::vector<std::pair<size_t, int32_t>>& goals) {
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
    // A search from all the goals at once (a goal's head start is smaller
    // than the ring).
    for (const auto& [i, start] : goals) {
        if (step[i] == 0) closedGoals.emplace_back(i, start);
        if (distance[i] != closed && start >= distance[i]) continue;
        distance[i] = start;
        Bucket& b = bucket(start);
        makeRoom(b);
        b.cells[b.size++] = static_cast<uint32_t>(i);
        ++waiting;
    }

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
