#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvane/sprite.h"

namespace varnholt {

// A short blink ("flash.png") on the cells a blow was struck from and on.
// It keeps cell coordinates only: the units there may be gone.
class CombatFlash {
public:
    static constexpr int32_t flashMillis = 600;
    static constexpr int32_t blinkMillis = 100;

    // Loads its picture.
    CombatFlash();
    void flash(int32_t x, int32_t y);
    void clear();
    // Queues the picture on every cell still flashing, in its lit blinks.
    void draw();
    size_t flashing() const;

private:
    struct Spot {
        int32_t x = 0, y = 0;
        int32_t startedAt = 0;
    };
    std::vector<Spot> spots_;
    corvane::GameSprite sprite_;
};

}  // namespace varnholt
