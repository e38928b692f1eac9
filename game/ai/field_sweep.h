#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace varnholt {

// One distance field for sweepFields: the price of entering each padded cell
// (1 to 64; 0 where the unit cannot enter) and the goals with their head
// starts.
struct SweepLane {
    const std::vector<uint8_t>* steps;
    std::vector<std::pair<size_t, int32_t>> goals;  // padded cell, head start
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
// Fills `distances` (one per lane, per padded cell; `far` where no goal can
// be reached) and returns true; returns false, leaving it alone, where the
// sweep cannot be sure of the answer: a processor without the vector
// instructions, distances too long for its 16-bit numbers, or ground so
// winding that `maxSweeps` sweeps did not settle it. The caller then searches.
bool sweepFields(int32_t width, int32_t height, std::span<const SweepLane> lanes, int32_t maxStep, int32_t far,
                 int32_t maxSweeps, std::vector<std::vector<int32_t>>& distances);

constexpr size_t maxLanes = 8;

}  // namespace varnholt
