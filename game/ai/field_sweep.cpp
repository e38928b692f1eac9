#include "game/ai/field_sweep.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <memory>

namespace varnholt {

#if defined(__SSE2__)

bool sweepFields(int32_t width, int32_t height, std::span<const SweepLane> lanes, int32_t maxStep, int32_t far,
                 int32_t maxSweeps, std::vector<std::vector<int32_t>>& distances) {
    if (lanes.empty() || lanes.size() > maxLanes || width <= 0 || height <= 0) return false;
    // 16-bit lanes that saturate: the largest number stands for "no goal".
    // The sum of every price on the map bounds the longest distance; beyond
    // what the numbers hold, the caller searches instead.
    constexpr int32_t none = INT16_MAX;
    const size_t stride = static_cast<size_t>(height) + 2;
    const size_t cells = (static_cast<size_t>(width) + 2) * stride;
    for (const SweepLane& lane : lanes) {
        if (lane.steps->size() != cells) return false;
        int64_t longest = maxStep;
        for (const auto& [cell, start] : lane.goals)
            longest = std::max<int64_t>(longest, maxStep + start);
        for (const uint8_t step : *lane.steps)
            longest += step;
        if (longest >= none - maxStep) return false;
    }

    // Per cell and lane: the distance, what a neighbour pays to come through
    // here (distance + price), and the price. A cell the unit cannot enter
    // has no price: its distance may fall, but nothing comes through it,
    // and in the end it is far (or a goal's head start).
    struct alignas(16) Packed {
        int16_t lane[maxLanes];
    };
    const std::unique_ptr<Packed[]> distance(new Packed[cells]), leaving(new Packed[cells]), prices(new Packed[cells]);
    auto at = [](const std::unique_ptr<Packed[]>& packed, size_t i) { return reinterpret_cast<__m128i*>(&packed[i]); };
    const __m128i nothing = _mm_set1_epi16(none);
    for (size_t i = 0; i < cells; ++i) {
        _mm_store_si128(at(distance, i), nothing);
        _mm_store_si128(at(prices, i), nothing);
    }
    for (size_t k = 0; k < lanes.size(); ++k) {
        const uint8_t* steps = lanes[k].steps->data();
        for (size_t i = 0; i < cells; ++i)
            if (steps[i] != 0) prices[i].lane[k] = steps[i];
        // The nearest head start on a cell counts. A goal the unit cannot
        // stand on is left only from a head start of 0, as the dearest step.
        for (const auto& [i, start] : lanes[k].goals) {
            int16_t& d = distance[i].lane[k];
            d = std::min(d, static_cast<int16_t>(start));
            if (steps[i] == 0 && d == 0) prices[i].lane[k] = static_cast<int16_t>(maxStep);
        }
    }
    for (size_t i = 0; i < cells; ++i)
        _mm_store_si128(at(leaving, i), _mm_adds_epi16(_mm_load_si128(at(distance, i)), _mm_load_si128(at(prices, i))));

    const __m128i zero = _mm_setzero_si128();
    // The columns are passed in blocks of rows. A block that a pass left as
    // it was holds every cell's least distance through its four neighbours:
    // it can only change again after a block beside it has. A block that
    // changed is passed again (the other way along the column may carry the
    // change further). So the blocks passed over are those a pass would
    // leave alone, and the sweeps end exactly where sweeping every cell
    // would; the last sweeps, which change little, cost little.
    constexpr int32_t blockRows = 8;
    const int32_t blocks = (height + blockRows - 1) / blockRows;
    const size_t blockStride = static_cast<size_t>(blocks) + 2;  // with a border, as the cells
    std::vector<uint8_t> unsettled((static_cast<size_t>(width) + 2) * blockStride, 1);
    bool settled = false;
    for (int32_t sweep = 0; sweep < maxSweeps && !settled; ++sweep) {
        // From each corner in turn: a path that runs one way in x and one
        // way in y is followed to its end in the sweep that runs with it.
        const bool forwardX = sweep % 4 == 0 || sweep % 4 == 2, forwardY = sweep % 4 == 0 || sweep % 4 == 3;
        bool anyChanged = false;
        for (int32_t column = 0; column < width; ++column) {
            const size_t x = static_cast<size_t>(forwardX ? column : width - 1 - column) + 1;
            for (int32_t k = 0; k < blocks; ++k) {
                const int32_t block = forwardY ? k : blocks - 1 - k;
                const size_t u = x * blockStride + static_cast<size_t>(block) + 1;
                if (!unsettled[u]) continue;
                const int32_t first = block * blockRows, end = std::min(height, first + blockRows);
                size_t i = x * stride + static_cast<size_t>(forwardY ? first : end - 1) + 1;
                // The cell just done is the neighbour behind: kept in a
                // register, so that the next cell need not wait for it to be
                // stored.
                __m128i behind = _mm_load_si128(at(leaving, forwardY ? i - 1 : i + 1));
                __m128i changed = zero;
                for (int32_t row = first; row < end; ++row) {
                    const size_t ahead = forwardY ? i + 1 : i - 1;
                    const __m128i sides =
                        _mm_min_epi16(_mm_load_si128(at(leaving, ahead)),
                                      _mm_min_epi16(_mm_load_si128(at(leaving, i - stride)),
                                                    _mm_load_si128(at(leaving, i + stride))));
                    const __m128i was = _mm_load_si128(at(distance, i));
                    const __m128i d = _mm_min_epi16(was, _mm_min_epi16(sides, behind));
                    changed = _mm_or_si128(changed, _mm_xor_si128(d, was));
                    _mm_store_si128(at(distance, i), d);
                    behind = _mm_adds_epi16(d, _mm_load_si128(at(prices, i)));
                    _mm_store_si128(at(leaving, i), behind);
                    i = ahead;
                }
                const bool blockChanged = _mm_movemask_epi8(_mm_cmpeq_epi8(changed, zero)) != 0xFFFF;
                unsettled[u] = blockChanged;
                if (blockChanged) {
                    unsettled[u - 1] = unsettled[u + 1] = unsettled[u - blockStride] = unsettled[u + blockStride] = 1;
                    anyChanged = true;
                }
            }
        }
        settled = !anyChanged;
    }
    if (!settled) return false;

    distances.assign(lanes.size(), std::vector<int32_t>(cells, far));
    for (size_t k = 0; k < lanes.size(); ++k) {
        const uint8_t* steps = lanes[k].steps->data();
        std::vector<int32_t>& out = distances[k];
        for (size_t i = 0; i < cells; ++i)
            if (const int16_t d = distance[i].lane[k]; d != none && steps[i] != 0) out[i] = d;
        for (const auto& [i, start] : lanes[k].goals)
            if (steps[i] == 0) out[i] = std::min(out[i], start);
    }
    return true;
}

#else

bool sweepFields(int32_t, int32_t, std::span<const SweepLane>, int32_t, int32_t, int32_t,
                 std::vector<std::vector<int32_t>>&) {
    return false;
}

#endif

}  // namespace varnholt
