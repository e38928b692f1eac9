/*
 * Draws overlay pictures at once and counts them; a picture placed on the map is first shifted by
 * the camera, then takes the same path, so it counts once.
 */
#include "game/ui/overlay_sprites.h"

#include "corvane/draw_state.h"

namespace varnholt {

namespace {
size_t drawn = 0;
}  // namespace

void drawOverlaySprite(const corvane::GameSprite& sprite) {
    ++drawn;
    corvane::drawScreenSpriteNow(sprite);
}

void drawOverlayWorldSprite(const corvane::GameSprite& sprite) {
    corvane::GameSprite onScreen = sprite;
    const corvane::Vec3 camera = corvane::cameraPosition();
    onScreen.position.x -= camera.x;
    onScreen.position.y -= camera.y;
    drawOverlaySprite(onScreen);
}

size_t overlaySpritesDrawn() { return drawn; }

}  // namespace varnholt
