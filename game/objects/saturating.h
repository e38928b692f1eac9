#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace varnholt {

// Glory, health and damage come from data files and may be anything: sums of
// them stop at the ends of the 32-bit range instead of wrapping.
inline int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t saturatingAdd(int32_t a, int64_t b) { return clampToInt32(int64_t{a} + b); }
inline int32_t saturatingSub(int32_t a, int64_t b) { return clampToInt32(int64_t{a} - b); }

}  // namespace varnholt
