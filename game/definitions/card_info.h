#pragma once

#include <cstdint>

namespace varnholt {

// One kind of card. The card reader fills in the rest of the record; the
// definitions loader only needs the ID to key the table.
struct CardInfo {
    int32_t id = 0;
};

}  // namespace varnholt
