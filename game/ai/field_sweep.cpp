#include "game/ai/field_sweep.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <memory>

#include "game/ai/fair_sight.h"

namespace varnholt {

#if defined(__SSE2__)

namespace {

// 16-bit lanes that saturate: the largest number stands for "no goal".
constexpr int16_t none = INT16_MAX;

__m128i* at(const std::unique_ptr<SweptFields::Packed[]>& packed, size_t i) {
    return reinterpret_cast<__m128i*>(&packed[i]);
}

// The sum of the bytes.
int64_t sumOf(const std::vector<uint8_t>& bytes) {
    const size_t whole = bytes.size() / 16 * 16;
    __m128i sums = _mm_setzero_si128();
    for (size_t i = 0; i < whole; i += 16)
        sums = _mm_add_epi64(
            sums, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&bytes[i])), _mm_setzero_si128()));
    alignas(16) int64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
    int64_t sum = halves[0] + halves[1];
    for (size_t i = whole; i < bytes.size(); ++i)
        sum += bytes[i];
    return sum;
}

// Per cell, the lanes' prices side by side; `none` where the unit cannot
// enter. Sixteen cells at a time: the lanes' bytes are turned about in
// registers, from a row per lane to a row per cell.
void packPrices(const std::array<const uint8_t*, maxLanes>& steps, size_t laneCount, size_t cells,
                const std::unique_ptr<SweptFields::Packed[]>& prices) {
    const __m128i zero = _mm_setzero_si128(), nothing = _mm_set1_epi16(none);
    auto store = [&](size_t i, __m128i price) {
        _mm_store_si128(at(prices, i), _mm_or_si128(price, _mm_and_si128(_mm_cmpeq_epi16(price, zero), nothing)));
    };
    size_t i = 0;
    for (; i + 16 <= cells; i += 16) {
        __m128i a[maxLanes];
        for (size_t k = 0; k < maxLanes; ++k)
            a[k] = k < laneCount ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(steps[k] + i)) : zero;
        // Pairs of lanes per cell, then fours, then all eight: two cells
        // to a register.
        const __m128i b0 = _mm_unpacklo_epi8(a[0], a[1]), b1 = _mm_unpackhi_epi8(a[0], a[1]);
        const __m128i b2 = _mm_unpacklo_epi8(a[2], a[3]), b3 = _mm_unpackhi_epi8(a[2], a[3]);
        const __m128i b4 = _mm_unpacklo_epi8(a[4], a[5]), b5 = _mm_unpackhi_epi8(a[4], a[5]);
        const __m128i b6 = _mm_unpacklo_epi8(a[6], a[7]), b7 = _mm_unpackhi_epi8(a[6], a[7]);
        const __m128i c0 = _mm_unpacklo_epi16(b0, b2), c1 = _mm_unpackhi_epi16(b0, b2);
        const __m128i c2 = _mm_unpacklo_epi16(b1, b3), c3 = _mm_unpackhi_epi16(b1, b3);
        const __m128i c4 = _mm_unpacklo_epi16(b4, b6), c5 = _mm_unpackhi_epi16(b4, b6);
        const __m128i c6 = _mm_unpacklo_epi16(b5, b7), c7 = _mm_unpackhi_epi16(b5, b7);
        const __m128i pairs[8] = {_mm_unpacklo_epi32(c0, c4), _mm_unpackhi_epi32(c0, c4), _mm_unpacklo_epi32(c1, c5),
                                  _mm_unpackhi_epi32(c1, c5), _mm_unpacklo_epi32(c2, c6), _mm_unpackhi_epi32(c2, c6),
                                  _mm_unpacklo_epi32(c3, c7), _mm_unpackhi_epi32(c3, c7)};
        for (size_t j = 0; j < 8; ++j) {
            store(i + 2 * j, _mm_unpacklo_epi8(pairs[j], zero));
            store(i + 2 * j + 1, _mm_unpackhi_epi8(pairs[j], zero));
        }
    }
    for (; i < cells; ++i) {
        SweptFields::Packed price{};
        for (size_t k = 0; k < laneCount; ++k)
            price.lane[k] = steps[k][i];
        store(i, _mm_load_si128(reinterpret_cast<const __m128i*>(&price)));
    }
}

}  // namespace

int32_t SweptFields::distance(size_t lane, size_t cell) const {
    if (steps_[lane][cell] == 0) {
        int32_t nearest = far_;
        for (const auto& [i, start] : closedGoals_[lane])
            if (i == cell) nearest = std::min(nearest, start);
        return nearest;
    }
    const int16_t through = leaving_[cell].lane[lane];
    return through == none ? far_ : through - steps_[lane][cell];
}

std::unique_ptr<const SweptFields> sweepFields(int32_t width, int32_t height, std::span<const SweepLane> lanes,
                                               int32_t maxStep, int32_t far, int32_t maxSweeps) {
    if (lanes.empty() || lanes.size() > maxLanes || width <= 0 || height <= 0) return nullptr;
    // The sum of every price on the map bounds the longest distance; beyond
    // what the numbers hold, the caller searches instead.
    const size_t stride = static_cast<size_t>(height) + 2;
    const size_t cells = (static_cast<size_t>(width) + 2) * stride;
    for (const SweepLane& lane : lanes) {
        if (lane.steps->size() != cells) return nullptr;
        int64_t longest = maxStep;
        for (const auto& [cell, start] : lane.goals)
            longest = std::max<int64_t>(longest, maxStep + start);
        if (longest + sumOf(*lane.steps) >= none - maxStep) return nullptr;
    }

    // Per cell and lane: what a neighbour pays to come through here (the
    // distance and the price), and the price. A cell the unit cannot enter
    // has no price: nothing comes through it, and in the end it is far (or
    // a goal's head start).
    auto swept = std::make_unique<SweptFields>();
    swept->far_ = far;
    const size_t laneCount = lanes.size();
    std::array<const uint8_t*, maxLanes>& steps = swept->steps_;
    for (size_t k = 0; k < laneCount; ++k)
        steps[k] = lanes[k].steps->data();
    std::unique_ptr<SweptFields::Packed[]>& leaving = swept->leaving_;
    leaving.reset(new SweptFields::Packed[cells]);
    const std::unique_ptr<SweptFields::Packed[]> prices(new SweptFields::Packed[cells]);
    packPrices(steps, laneCount, cells, prices);
    const __m128i nothing = _mm_set1_epi16(none);
    for (size_t i = 0; i < cells; ++i)
        _mm_store_si128(at(leaving, i), nothing);

    // The columns are passed in blocks of rows. A block that a pass left as
    // it was holds every cell's least distance through its four neighbours:
    // it can only change again after a block beside it has. A block that
    // changed is passed again (the other way along the column may carry the
    // change further). So the blocks passed over are those a pass would
    // leave alone, and the sweeps end exactly where sweeping every cell
    // would. At first only the blocks at the goals and beside them can
    // change: everywhere else nothing has come yet.
    constexpr int32_t blockRows = 8;
    const int32_t blocks = (height + blockRows - 1) / blockRows;
    const size_t blockStride = static_cast<size_t>(blocks) + 2;  // with a border, as the cells
    std::vector<uint8_t> unsettled((static_cast<size_t>(width) + 2) * blockStride, 0);
    auto unsettle = [&](size_t u) {
        unsettled[u - 1] = unsettled[u] = unsettled[u + 1] = 1;
        unsettled[u - blockStride] = unsettled[u + blockStride] = 1;
    };

    for (size_t k = 0; k < laneCount; ++k) {
        // The nearest head start on a cell counts. A goal the unit cannot
        // stand on is left only from a head start of 0, as the dearest step.
        for (const auto& [i, start] : lanes[k].goals) {
            int16_t& through = leaving[i].lane[k];
            if (const uint8_t step = steps[k][i]; step != 0) {
                through = std::min(through, static_cast<int16_t>(start + step));
            } else {
                swept->closedGoals_[k].emplace_back(i, start);
                if (start == 0) {
                    prices[i].lane[k] = static_cast<int16_t>(maxStep);
                    through = static_cast<int16_t>(maxStep);
                }
            }
            unsettle((i / stride) * blockStride + (i % stride - 1) / blockRows + 1);
        }
    }

    const __m128i zero = _mm_setzero_si128();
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
                    const __m128i sides = _mm_min_epi16(_mm_load_si128(at(leaving, ahead)),
                                                        _mm_min_epi16(_mm_load_si128(at(leaving, i - stride)),
                                                                      _mm_load_si128(at(leaving, i + stride))));
                    const __m128i was = _mm_load_si128(at(leaving, i));
                    const __m128i through = _mm_adds_epi16(_mm_min_epi16(sides, behind), _mm_load_si128(at(prices, i)));
                    behind = _mm_min_epi16(was, through);
                    changed = _mm_or_si128(changed, _mm_xor_si128(behind, was));
                    _mm_store_si128(at(leaving, i), behind);
                    i = ahead;
                }
                const bool blockChanged = _mm_movemask_epi8(_mm_cmpeq_epi8(changed, zero)) != 0xFFFF;
                unsettled[u] = blockChanged;
                if (blockChanged) {
                    unsettle(u);
                    anyChanged = true;
                }
            }
        }
        settled = !anyChanged;
    }
    if (!settled) return nullptr;
    return swept;
}

#else

int32_t SweptFields::distance(size_t, size_t) const { return far_; }

std::unique_ptr<const SweptFields> sweepFields(int32_t, int32_t, std::span<const SweepLane>, int32_t, int32_t,
                                               int32_t) {
    return nullptr;
}

#endif

}  // namespace varnholt
