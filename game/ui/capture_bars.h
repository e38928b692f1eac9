#pragma once

#include "corvane/sprite.h"

namespace varnholt {

// A small bar over each building that is being taken (its health below its
// maximum: capture steps wear it down, and nothing else does), filled by how
// far the capture has gone. Only over cells the people at the screen see.
class CaptureBars {
public:
    // Loads its pictures.
    CaptureBars();
    // Queues the bars of the current map; allocates nothing.
    void draw();

    static constexpr float width = 24, height = 4;

private:
    corvane::GameSprite back_;
    corvane::GameSprite fill_;
};

// How far the capture of a building of that health has gone, from 0 to 1.
float captureProgress(int32_t health, int32_t maxHealth);

}  // namespace varnholt
