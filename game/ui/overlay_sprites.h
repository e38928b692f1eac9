#pragma once

#include <cstddef>

#include "corvane/sprite.h"

namespace varnholt {

// Menus, the card row and the information tab draw their pictures at once
// instead of queueing them. Queued pictures are drawn at the start of the next
// frame, under every text drawn in between (the health of the units on the
// map, for one); an overlay must cover the map and its texts, and carry its
// own texts on top.
void drawOverlaySprite(const corvane::GameSprite& sprite);
// The same for a picture placed on the map: shown through the camera.
void drawOverlayWorldSprite(const corvane::GameSprite& sprite);
// Overlay pictures drawn since the program started, with an image or not.
size_t overlaySpritesDrawn();

}  // namespace varnholt
