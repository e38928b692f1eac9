#pragma once

#include <cstdint>

namespace varnholt {

// The match's one source of chance (the card shuffles and random discards).
// Its whole state is one number, so a saved match continues with the same
// draws; and it is the same on every machine, unlike the C library's rand.
class MatchRandom {
public:
    explicit MatchRandom(uint64_t seed = 0) : state_(seed) {}

    void seed(uint64_t seed) { state_ = seed; }
    uint64_t state() const { return state_; }
    void setState(uint64_t state) { state_ = state; }

    // splitmix64: every state is valid, including 0.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to count - 1 (0 when count is 0).
    uint64_t below(uint64_t count) { return count == 0 ? 0 : next() % count; }

private:
    uint64_t state_;
};

}  // namespace varnholt
