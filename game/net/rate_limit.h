#pragma once

#include <cstdint>

// How many messages a peer has sent in the current second: a peer that
// sends more than the limit in one is flooding and is let go.

namespace varnholt::net {

class MessageRate {
public:
    explicit MessageRate(uint32_t perSecond) : perSecond_(perSecond) {}

    // Counts one message at `nowMs` (any clock in milliseconds that does not
    // go back); false once the second holds more than the limit.
    bool admit(uint32_t nowMs);
    void reset() { count_ = 0; }

private:
    uint32_t perSecond_;
    uint32_t secondStart_ = 0;
    uint32_t count_ = 0;
};

}  // namespace varnholt::net
