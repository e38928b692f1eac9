#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "corvane/math.h"
#include "corvane/platform/font.h"
#include "corvane/sprite.h"

// The program-wide drawing state every drawable uses: the two sprite queues
// (drawn one frame later), the camera, the drawing switch and the global fonts.

namespace corvane {

namespace platform {
class RenderDevice;
}
using platform::Font;

// Sprites placed in world pixels; shown shifted by the camera.
void queueWorldSprite(const GameSprite& sprite);
// Sprites placed in window pixels; always drawn over the world sprites.
void queueScreenSprite(const GameSprite& sprite);
size_t worldQueueSize();
size_t screenQueueSize();

// Sets up the sprite batch on the device, with a window-pixel projection for
// a client area of the given size; depths from `nearPlane` to `farPlane` are visible.
void createSpriteBatch(platform::RenderDevice& device, int clientWidth, int clientHeight, float nearPlane = -30,
                       float farPlane = 1);
void destroySpriteBatch();
// Draws the queued sprites (world, then screen, in queue order) when sprite
// drawing is on, then empties both queues.
void drawQueuedSprites();

// Draws one sprite at once, in window pixels, over everything drawn so far;
// for overlays that must not wait for the next frame.
void drawScreenSpriteNow(const GameSprite& sprite);

bool drawSprites();
void setDrawSprites(bool on);

Vec3 cameraPosition();
void setCameraPosition(float x, float y);
void moveCamera(float dx, float dy);
// Keeps the camera inside its bounds. In a direction where the bounds are
// smaller than the screen (the 640 x 480 picture) they are centred: the
// camera then stands at a negative coordinate.
void clampCamera();
Vec2 cameraBounds();
void setCameraBounds(float width, float height);

// A font of the given face whose lines are `height` pixels apart. Never null:
// when no face can be found the font draws nothing.
std::unique_ptr<Font> createFont(int height, const std::wstring& face, bool outlined = false);

// Arial 10, Consolas 20 (menus and lists) and Arial 40, and the marks on the
// map: bold Arial 12 with a dark outline, readable on any ground. Each is
// made when first asked for.
void destroyGlobalFonts();
Font& smallFont();
Font& mediumFont();
Font& largeFont();
Font& markFont();

}  // namespace corvane
