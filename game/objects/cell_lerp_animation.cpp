#include "game/objects/cell_lerp_animation.h"

#include <cmath>

#include "corvane/clock.h"

namespace varnholt {

CellLerpAnimation::CellLerpAnimation(corvane::GameSprite& sprite, corvane::Vec3 from, corvane::Vec3 to, float speed)
    : sprite_(sprite), to_(to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // A speed of 0 or less would never finish and hold the keys for good.
    if (speed > 0) duration_ = std::sqrt(dx * dx + dy * dy) / speed;
}

void CellLerpAnimation::advance() {
    elapsed_ += corvane::frameSeconds();
    if (elapsed_ >= duration_) {
        finish();
        sprite_.position = to_;
    }
}

}  // namespace varnholt
