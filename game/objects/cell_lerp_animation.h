#pragma once

#include "corvane/math.h"
#include "corvane/sprite.h"
#include "game/objects/animation_stop.h"

namespace varnholt {

// A unit's step from one cell to the next: waits as long as the distance
// takes at `speed` pixels per second, then puts the sprite at `to`. No
// position in between is ever shown; the depth does not count for the time.
class CellLerpAnimation : public AnimationStop {
public:
    // `sprite` is the moving object's own sprite; the object outlives the
    // animation (it takes the animation with it when it goes).
    CellLerpAnimation(corvane::GameSprite& sprite, corvane::Vec3 from, corvane::Vec3 to, float speed);

    void draw() override {}
    void advance() override;
    float duration() const { return duration_; }

private:
    corvane::GameSprite& sprite_;
    corvane::Vec3 to_;
    float elapsed_ = 0;
    float duration_ = 0;
};

}  // namespace varnholt
