#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvane/math.h"
#include "corvane/sprite.h"
#include "game/objects/animation_stop.h"

namespace varnholt {

class Cell;
class Unit;

// A unit's steps from cell to cell: each waits as long as its distance takes
// at `speed` pixels per second with the sprite on the step's cell, then the
// next begins; at the end the sprite stands at the last `to`. No position in
// between cells is ever shown; the depth does not count for the time.
class CellLerpAnimation : public AnimationStop {
public:
    // `sprite` is the moving object's own sprite; the object outlives the
    // animation (it takes the animation with it when it goes). A `walker`
    // is told to the step listener at each cell shown.
    CellLerpAnimation(corvane::GameSprite& sprite, corvane::Vec3 from, corvane::Vec3 to, float speed,
                      const Unit* walker = nullptr);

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

    void tellStepShown() const;

    corvane::GameSprite& sprite_;
    const Unit* walker_;
    float speed_;
    std::vector<Step> steps_;
    size_t step_ = 0;  // the step being shown
    float elapsed_ = 0;
    bool started_ = false;
};

// Shows a unit's step onto the cell it now stands on, coming from `from`:
// a tenth of a second per cell, holding the keys. Steps taken while one is
// shown join it, so a walk the rules finished at once is shown step by step.
void showStep(Unit& unit, const Cell& from);

// Told each time a shown walk puts its unit on the next cell (x, y), as the
// player sees it happen; none (the default) tells nobody. The interface
// plays the step's sound there.
using StepShownListener = void (*)(const Unit& unit, int32_t x, int32_t y);
void setStepShownListener(StepShownListener listener);

}  // namespace varnholt
