#include "game/net/rate_limit.h"

namespace varnholt::net {

bool MessageRate::admit(uint32_t nowMs) {
    // Unsigned difference: right across the clock's wrap too.
    if (count_ == 0 || nowMs - secondStart_ >= 1000) {
        secondStart_ = nowMs;
        count_ = 0;
    }
    ++count_;
    return count_ <= perSecond_;
}

}  // namespace varnholt::net
