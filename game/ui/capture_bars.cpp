/*
 * Draws a capture bar over buildings that have lost health, as two stretched one-pixel sprites: a
 * dark back and a coloured fill. draw goes through the players of the current map and what they
 * own, and moves the same two sprites from building to building.
 */
#include "game/ui/capture_bars.h"

#include <algorithm>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/player.h"

namespace varnholt {

using namespace corvane;

namespace {
// Above the building and the units, under the cursors.
constexpr float depth = -11.5f;
constexpr float fromTop = 2;
const Color taken{1.0f, 0.75f, 0.15f, 1};
}  // namespace

float captureProgress(int32_t health, int32_t maxHealth) {
    if (maxHealth <= 0 || health >= maxHealth) return 0;
    // With 30 of 40 health left this gives 0.25, a fill 6 wide out of 24. Health below zero still
    // gives 1.
    return std::clamp(1.0f - static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

CaptureBars::CaptureBars() {
    loadSprite(back_, L"blackpixel.bmp");
    loadSprite(fill_, L"whitepixel.png");
    back_.size = fill_.size = {1, 1};
    // One larger on each side than the bar, which leaves a dark border around the fill.
    back_.scaleX = width + 2;
    back_.scaleY = height + 2;
    back_.position.z = depth;
    fill_.scaleY = height;
    fill_.color = taken;
    fill_.position.z = depth - 0.1f;
}

void CaptureBars::draw() {
    GameMap* map = currentMap();
    if (!map) return;
    // Runs from 0 to playerCount inclusive, so what is held under id 0 is looked at too.
    for (int32_t id = 0; id <= map->playerCount(); ++id) {
        const Player* player = map->player(id);
        if (!player) continue;
        for (const PlayerOwned* object : player->ownedObjects()) {
            const auto* building = dynamic_cast<const Building*>(object);
            const Cell* cell = building ? building->cell() : nullptr;
            const float progress = building ? captureProgress(building->health, building->maxHealth) : 0;
            if (progress <= 0 || !seenByViewer(cell)) continue;
            const float left = cell->pixelX() + (static_cast<float>(tileSize) - width) / 2;
            back_.position.x = left - 1;
            back_.position.y = cell->pixelY() + fromTop - 1;
            queueWorldSprite(back_);
            fill_.position.x = left;
            fill_.position.y = cell->pixelY() + fromTop;
            // At least 1 wide, so that the first small loss already shows.
            fill_.scaleX = std::max(1.0f, progress * width);
            queueWorldSprite(fill_);
        }
    }
}

}  // namespace varnholt
