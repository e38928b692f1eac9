/*
 * Blinks a picture over struck cells. A strike records the cell and its start time; drawing first
 * drops the spots whose time has run out, then moves the one shared sprite to each lit spot.
 */
#include "game/ui/combat_flash.h"

#include <algorithm>

#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/screen_state.h"

namespace varnholt {

using namespace corvane;

CombatFlash::CombatFlash() {
    loadSprite(sprite_, L"flash.png");
    sprite_.position.z = -11;
}

void CombatFlash::flash(int32_t x, int32_t y) {
    const int32_t now = clockMillis();
    // A cell struck again starts over rather than blinking twice over itself.
    for (Spot& spot : spots_)
        if (spot.x == x && spot.y == y) {
            spot.startedAt = now;
            return;
        }
    spots_.push_back({x, y, now});
}

void CombatFlash::clear() { spots_.clear(); }

// Checks the age itself, because expired spots stay in the list until the next draw.
size_t CombatFlash::flashing() const {
    const int32_t now = clockMillis();
    return static_cast<size_t>(
        std::count_if(spots_.begin(), spots_.end(), [now](const Spot& s) { return now - s.startedAt < flashMillis; }));
}

void CombatFlash::draw() {
    const int32_t now = clockMillis();
    std::erase_if(spots_, [now](const Spot& s) { return now - s.startedAt >= flashMillis; });
    for (const Spot& spot : spots_) {
        // Whole blinks since the start: even ones are lit, odd ones dark. At 250 ms, 250 / 100 = 2
        // shows; at 350 ms, 3 does not.
        if ((now - spot.startedAt) / blinkMillis % 2 != 0) continue;
        sprite_.position.x = static_cast<float>(tileSize * spot.x);
        sprite_.position.y = static_cast<float>(tileSize * spot.y);
        queueWorldSprite(sprite_);
    }
}

}  // namespace varnholt
