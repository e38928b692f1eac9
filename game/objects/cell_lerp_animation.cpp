/*
 * Shows a walk cell by cell after the rules have already moved the unit. showStep() starts an
 * animation or lengthens the running one; advance() then spends frame time on the queued steps,
 * moves the sprite and calls the listener for each cell shown.
 */
#include "game/objects/cell_lerp_animation.h"

#include <cmath>

#include <memory>

#include "corvane/clock.h"
#include "corvane/screen_state.h"
#include "game/map/cell.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
// One cell takes a tenth of a second.
constexpr float stepSpeed = static_cast<float>(corvane::tileSize) / 0.1f;

StepShownListener stepListener = nullptr;
}  // namespace

void setStepShownListener(StepShownListener listener) { stepListener = listener; }

void showStep(Unit& unit, const Cell& from) {
    const corvane::Vec3 to = unit.sprite.position;
    // A running walk already ends on the cell this step leaves, so `from` is needed only for a new
    // animation.
    if (auto* shown = dynamic_cast<CellLerpAnimation*>(unit.animation())) {
        shown->addStep(to);
        return;
    }
    const corvane::Vec3 start{from.pixelX(), from.pixelY(), to.z};
    unit.setAnimation(std::make_unique<CellLerpAnimation>(unit.sprite, start, to, stepSpeed, &unit));
}

CellLerpAnimation::CellLerpAnimation(corvane::GameSprite& sprite, corvane::Vec3 from, corvane::Vec3 to, float speed,
                                     const Unit* walker)
    : sprite_(sprite), walker_(walker), speed_(speed) {
    steps_.push_back({to, stepDuration(from, to)});
}

float CellLerpAnimation::stepDuration(corvane::Vec3 from, corvane::Vec3 to) const {
    const float dx = to.x - from.x;
    // Straight-line distance: a diagonal step takes about 1.41 times as long as a straight one,
    // 0.14 instead of 0.1 seconds.
    const float dy = to.y - from.y;
    // A speed of 0 or less would never finish and hold the keys for good.
    return speed_ > 0 ? std::sqrt(dx * dx + dy * dy) / speed_ : 0.0f;
}

void CellLerpAnimation::addStep(corvane::Vec3 to) { steps_.push_back({to, stepDuration(steps_.back().to, to)}); }

float CellLerpAnimation::duration() const {
    float total = 0;
    for (const Step& step : steps_)
        total += step.duration;
    return total;
}

void CellLerpAnimation::advance() {
    // The sprite already stands where the whole walk ended: the first step
    // shows it on the first cell.
    if (!started_ && steps_.size() > 1) sprite_.position = steps_.front().to;
    if (!started_) tellStepShown();
    started_ = true;
    elapsed_ += corvane::frameSeconds();
    // Leftover time carries over, so a slow frame can pass several steps: with steps of 0.1
    // seconds and 0.25 elapsed, two end and 0.05 counts towards the third. The listener still
    // hears of each cell.
    while (step_ < steps_.size() && elapsed_ >= steps_[step_].duration) {
        elapsed_ -= steps_[step_].duration;
        ++step_;
        // Past the last step the index steps back by one, leaving the sprite on the final cell.
        sprite_.position = steps_[step_ < steps_.size() ? step_ : step_ - 1].to;
        if (step_ < steps_.size()) tellStepShown();
    }
    if (step_ == steps_.size()) finish();
}

void CellLerpAnimation::tellStepShown() const {
    if (!stepListener || !walker_) return;
    // Pixels divided by the tile size and truncated give the cell's coordinates.
    const auto tile = static_cast<float>(corvane::tileSize);
    stepListener(*walker_, static_cast<int32_t>(sprite_.position.x / tile),
                 static_cast<int32_t>(sprite_.position.y / tile));
}

}  // namespace varnholt
