#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/ai/field_sweep.h"
#include "game/definitions/terrain_info.h"

namespace varnholt {

class BattleView;
class Cell;
class GameMap;

// How far each cell is from what is worth going for, per kind of unit:
// worked out once a turn, for every kind of the player's units at once (a
// sweep of the whole map, see sweepFields; a search where sweeping cannot be
// sure), since the goals move little while one player plays. The terrain's
// costs are read once and kept while the terrain stays.
class GoalFields {
public:
    explicit GoalFields(const GameMap& map);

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

    // A field made this turn as a save keeps it: the goals it was made for
    // (they may have moved since), and whether it was swept together with
    // the other fields of its group or searched alone.
    struct Goal {
        int32_t x, y, headStart;
    };
    struct MadeField {
        int32_t group;
        bool swept;
        int32_t movementType;
        bool captures;
        std::vector<Goal> goals;
    };
    std::vector<MadeField> madeFields() const;
    // Makes the fields again from a save, in the same groups, in place of
    // any made; false (and none made) when a goal is off the map, a head
    // start out of range or a group too large or mixed.
    bool remakeFields(const std::vector<MadeField>& made);
    // The highest head start a goal gets.
    static constexpr int32_t mostHeadStart = 32;

private:
    // A step counts at most this much here, which keeps the search's ring of
    // buckets small whatever the terrain costs.
    static constexpr int32_t maxStep = 64;
    // The ring is longer than the longest step, and a power of two, so that
    // its index is a mask.
    static constexpr size_t ringSize = 128;
    static_assert(ringSize > maxStep && (ringSize & (ringSize - 1)) == 0);
    // How much farther every other goal counts while an enemy takes the
    // headquarters (less than the ring, as a head start must be).
    static constexpr int32_t emergency = 24;
    static_assert(emergency + 8 <= mostHeadStart);

public:
    // The most a view may put an enemy headquarters farther.
    static constexpr int32_t mostPreference = 8;

private:
    // Ground that many sweeps do not settle is searched instead.
    static constexpr int32_t maxSweeps = 16;
    static_assert(emergency + 8 < static_cast<int32_t>(ringSize));

    // The grid is padded with a border of cells nothing can enter, so that
    // a step to a neighbour never needs a bounds check.
    size_t padded(const Cell& cell) const;
    // Per padded cell, the price of entering it for the movement type, 1 to
    // maxStep; 0 where that movement type cannot enter.
    const std::vector<uint8_t>& stepCosts(int32_t movementType);
    // Fills the prices of every movement type in one pass over the map.
    void readTerrain();
    // The field asked for, and those of the other kinds of the player's
    // units not made yet.
    void makeFields(const BattleView& view, int32_t movementType, bool captures);
    // Per padded cell, its head start, for every goal.
    std::vector<std::pair<size_t, int32_t>> goals(const BattleView& view, bool captures) const;
    // A best-first search: where sweeping cannot be sure of its answer.
    std::vector<int32_t> search(const std::vector<uint8_t>& step, const std::vector<std::pair<size_t, int32_t>>& goals);

    // A field is swept, with others, or searched alone.
    struct Field {
        int32_t movementType;
        bool captures;
        std::vector<int32_t> distance;  // searched: per padded cell
        std::shared_ptr<const SweptFields> swept;
        size_t lane;                                    // in `swept`
        std::vector<std::pair<size_t, int32_t>> goals;  // what it was made for, kept for a save
        int32_t group;                                  // fields made together share it
    };
    // Sweeps the lanes together, or searches the last alone when told not
    // to sweep or sweeping cannot be sure; the fields go to the end of the
    // list, as one group.
    void makeGroup(std::vector<std::pair<int32_t, bool>> kinds, std::vector<SweepLane> lanes, bool sweep);

    const GameMap& map_;
    size_t stride_;  // padded cells per column
    std::vector<Field> fields_;
    int32_t groups_ = 0;
    // Made together when first asked for; they stay where they are, since
    // the sweep holds several at once. None can enter the border.
    std::array<std::vector<uint8_t>, movementTypeCount> stepCosts_;
    std::vector<uint8_t> nowhere_;  // for a movement type no terrain knows
    // The search's buckets, one per distance in a ring, each the cells
    // reached at that distance (also some reached more cheaply since, which
    // are passed over). The cells go in without a branch per neighbour, so
    // a bucket always has room for four more than it holds.
    struct Bucket {
        std::vector<uint32_t> cells;
        size_t size = 0;
    };
    std::array<Bucket, ringSize> buckets_;
};

}  // namespace varnholt
