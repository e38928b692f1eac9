/*
 * Cuts a player's emblem out of one shared strip of four frames and draws it, either at once on
 * the screen or queued at a map cell. Both paths fill their sprite through emblemFor, which
 * refuses while the strip has no texture, so nothing appears until it is loaded. The shown switch
 * holds back the map path only.
 */
#include "game/objects/player_emblem.h"

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "corvane/sprite.h"
#include "game/map/cell.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"

namespace varnholt {

namespace {
constexpr int32_t emblemCount = 4;
// One inset from the cell's edge, clear of the unit's health in the
// bottom-right corner.
constexpr float cornerInset = 1;

corvane::GameSprite emblems;
bool shown = true;

// The sprite showing player `playerId`'s emblem, or false when there is none.
bool emblemFor(int32_t playerId, corvane::GameSprite& sprite) {
    if (playerId < 1 || playerId > emblemCount || !emblems.hasTexture()) return false;
    sprite = emblems;
    sprite.color = playerColour(playerId);
    // Player 3's frame starts at (3 - 1) / 4 = 0.5 of the strip's width. Without the cast this
    // would be an integer division, giving 0 for all four players.
    sprite.texOffset = {static_cast<float>(playerId - 1) / emblemCount, 0};
    sprite.size = {emblemSize, emblemSize};
    return true;
}
}  // namespace

void loadPlayerEmblems() {
    if (corvane::loadSprite(emblems, L"emblems.png") != corvane::spriteLoaded) return;
    corvane::showOneFrame(emblems, emblemSize, emblemSize);
}

void setEmblemsShown(bool on) { shown = on; }
bool emblemsShown() { return shown; }

void drawPlayerEmblem(int32_t playerId, float x, float y, float size) {
    corvane::GameSprite sprite;
    if (!emblemFor(playerId, sprite)) return;
    sprite.size = {size, size};
    sprite.position = {x, y, -21};
    corvane::drawScreenSpriteNow(sprite);
}

void queueEmblemOnMap(const PlayerOwned& object) {
    const Player* owner = object.owner();
    const Cell* cell = object.cell();
    corvane::GameSprite sprite;
    if (!shown || !owner || !cell || !emblemFor(owner->id(), sprite)) return;
    const bool unit = object.layer() == 2;
    // With emblemSize 12 and an inset of 1, a building's emblem starts 13 pixels left of the
    // cell's right edge.
    const float x = unit ? cornerInset : static_cast<float>(corvane::tileSize) - emblemSize - cornerInset;
    sprite.position = {cell->pixelX() + x, cell->pixelY() + cornerInset, object.sprite.position.z};
    corvane::queueWorldSprite(sprite);
}

}  // namespace varnholt
