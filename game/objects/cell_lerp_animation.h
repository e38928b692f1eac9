#pragma once

#include <cstddef>
#include <vector>

#include "corvane/math.h"
#include "corvane/sprite.h"
#include "game/objects/animation_stop.h"

namespace varnholt {

// A unit's steps from cell to cell: each waits as long as its distance takes
// at `speed` pixels per second with the sprite on the step's cell, then the
// next begins; at the end the sprite stands at the last `to`. No position in
// between cells is ever shown; the depth does not count for the time.
class CellLerpAnimation : public AnimationStop {
public:
    // `sprite` is the moving object's own sprite; the object outlives the
    // animation (it takes the animation with it when it goes).
    CellLerpAnimation(corvane::GameSprite& sprite, corvane::Vec3 from, corvane::Vec3 to, float speed);

    // One more step after the last (a walk that the rules finished at once is
    // shown step by step).
    void addStep(corvane::Vec3 to);

    void draw() override {}
    void advance() override;
    // All the steps together, in seconds.
    float duration() const;

private:
    struct Step {
        corvane::Vec3 to;
        float duration;
    };
    float stepDuration(corvane::Vec3 from, corvane::Vec3 to) const;

    corvane::GameSprite& sprite_;
    float speed_;
    std::vector<Step> steps_;
    size_t step_ = 0;  // the step being shown
    float elapsed_ = 0;
    bool started_ = false;
};

class Cell;
class Unit;

// Shows a unit's step onto the cell it now stands on, coming from `from`:
// a tenth of a second per cell, holding the keys. Steps taken while one is
// shown join it, so a walk the rules finished at once is shown step by step.
void showStep(Unit& unit, const Cell& from);

}  // namespace varnholt
