#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace varnholt {

constexpr size_t maxLanes = 8;

// One distance field for sweepFields: the price of entering each padded cell
// (1 to 64; 0 where the unit cannot enter) and the goals with their head
// starts.
struct SweepLane {
    const std::vector<uint8_t>* steps;
    std::vector<std::pair<size_t, int32_t>> goals;  // padded cell, head start
};

// The fields one sweep worked out, side by side as the sweep left them: a
// turn asks for the distances of a few cells in reach, so each is read out
// when asked for. It reads the lanes' prices, which must outlive it.
class SweptFields {
public:
    // The distance from the padded cell to the lane's nearest goal; `far`
    // where none can be reached.
    int32_t distance(size_t lane, size_t cell) const;

    struct alignas(16) Packed {
        int16_t lane[maxLanes];
    };

private:
    friend std::unique_ptr<const SweptFields> sweepFields(int32_t, int32_t, std::span<const SweepLane>, int32_t,
                                                          int32_t, int32_t);
    // Per cell: what a neighbour pays to come through it, per lane (the
    // distance and the price).
    std::unique_ptr<Packed[]> leaving_;
    std::array<const uint8_t*, maxLanes> steps_{};
    // Per lane: the goals on cells the unit cannot enter, which keep their
    // head starts.
    std::array<std::vector<std::pair<size_t, int32_t>>, maxLanes> closedGoals_;
    int32_t far_ = 0;
};

// Works out up to `maxLanes` distance fields at once, by sweeping the padded
// grid (a border of cells nothing enters) in turn from each corner, all the
// fields side by side in one vector register, until a sweep changes nothing.
// A best-first search costs more per cell than a sweep; on open ground a
// few sweeps settle every cell.
//
// The rules are those of GoalFields: a step into a cell costs the cell's
// price; a goal on a cell the unit cannot enter keeps its head start and is
// left only from a head start of 0, as a step of `maxStep`.
//
// Returns nothing where the sweep cannot be sure of the answer: a processor
// without the vector instructions, distances too long for its 16-bit
// numbers, or ground so winding that `maxSweeps` sweeps did not settle it.
// The caller then searches.
std::unique_ptr<const SweptFields> sweepFields(int32_t width, int32_t height, std::span<const SweepLane> lanes,
                                               int32_t maxStep, int32_t far, int32_t maxSweeps);

}  // namespace varnholt
