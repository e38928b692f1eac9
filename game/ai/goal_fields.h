#pragma once

#include <cstdint>
#include <vector>

namespace varnholt {

class BattleView;
class Cell;
class GameMap;
class Terrain;

// How far each cell is from what is worth going for, per kind of unit:
// worked out once a turn (a search over the whole map per movement type),
// since the goals move little while one player plays. The terrain's costs
// are read once for each movement type and kept while the terrain stays.
class GoalFields {
public:
    explicit GoalFields(const GameMap& map) : map_(map) {}

    // Steps (in the unit's movement cost) from the cell to the nearest goal
    // for a unit of that movement type: enemy headquarters, enemies near the
    // own headquarters, enemies seen, and for a unit that captures, the
    // buildings it could take. Goals weighted by worth count as nearer.
    // `far` when none is reachable.
    int32_t distance(const BattleView& view, const Cell& cell, int32_t movementType, bool captures);

    static constexpr int32_t far = 1 << 28;

    // The goals moved: the distances are worked out again when next asked
    // for. The terrain's costs are kept (the terrain must not have changed).
    void forgetGoals() { fields_.clear(); }

private:
    const std::vector<int32_t>& terrainCosts(int32_t movementType);

    struct Field {
        int32_t movementType;
        bool captures;
        std::vector<int32_t> distance;
    };
    const GameMap& map_;
    std::vector<Field> fields_;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> costs_;
    std::vector<const Terrain*> terrain_;  // per cell, column by column
};

}  // namespace varnholt
