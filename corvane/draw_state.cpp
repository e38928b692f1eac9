#include "corvane/draw_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "corvane/platform/render_device.h"
#include "corvane/platform/sprite_batch.h"
#include "corvane/screen_state.h"

namespace corvane {

namespace {
std::vector<GameSprite> worldQueue;
std::vector<GameSprite> screenQueue;
std::unique_ptr<platform::SpriteBatch> spriteBatch;
bool spritesOn = true;
Vec3 camera;
Vec2 bounds{800, 800};
std::unique_ptr<Font> fonts[4];

void submit(GameSprite& sprite) {
    if (!sprite.hasTexture()) return;
    sprite.prepare();
    spriteBatch->submit(*sprite.platformSprite);
}
}  // namespace

void queueWorldSprite(const GameSprite& sprite) { worldQueue.push_back(sprite); }
void queueScreenSprite(const GameSprite& sprite) { screenQueue.push_back(sprite); }
size_t worldQueueSize() { return worldQueue.size(); }
size_t screenQueueSize() { return screenQueue.size(); }

void createSpriteBatch(platform::RenderDevice& device, int clientWidth, int clientHeight, float nearPlane,
                       float farPlane) {
    spriteBatch = std::make_unique<platform::SpriteBatch>(device);
    spriteBatch->setProjection(
        orthoOffCenterLH(0, static_cast<float>(clientWidth), static_cast<float>(clientHeight), 0, nearPlane, farPlane));
}

void destroySpriteBatch() { spriteBatch.reset(); }

void drawQueuedSprites() {
    if (spritesOn && spriteBatch) {
        spriteBatch->begin();
        for (GameSprite& sprite : worldQueue) {
            sprite.position.x -= camera.x;
            sprite.position.y -= camera.y;
            submit(sprite);
        }
        for (GameSprite& sprite : screenQueue)
            submit(sprite);
        spriteBatch->end();
    }
    worldQueue.clear();
    screenQueue.clear();
}

void drawScreenSpriteNow(const GameSprite& sprite) {
    if (!spritesOn || !spriteBatch || !sprite.hasTexture()) return;
    GameSprite copy = sprite;
    spriteBatch->begin();
    submit(copy);
    spriteBatch->end();
}

bool drawSprites() { return spritesOn; }
void setDrawSprites(bool on) { spritesOn = on; }

Vec3 cameraPosition() { return camera; }
void setCameraPosition(float x, float y) {
    camera.x = x;
    camera.y = y;
}

void moveCamera(float dx, float dy) {
    camera.x += dx;
    camera.y += dy;
    clampCamera();
}

namespace {
// One axis: inside [0, bounds - view] when the bounds are larger than the
// view, else centred (a negative coordinate, in whole pixels).
float clampAxis(float position, float bounds, float view) {
    if (bounds <= view) return std::floor((bounds - view) / 2);
    return std::clamp(position, 0.0f, bounds - view);
}
}  // namespace

void clampCamera() {
    const Size screen = screenSize();
    camera.x = clampAxis(camera.x, bounds.x, static_cast<float>(screen.width));
    camera.y = clampAxis(camera.y, bounds.y, static_cast<float>(screen.height));
}

Vec2 cameraBounds() { return bounds; }
void setCameraBounds(float width, float height) { bounds = {width, height}; }

std::unique_ptr<Font> createFont(int height, const std::wstring& face, bool outlined) {
    std::unique_ptr<Font> font = Font::create(height, face, outlined);
    return font ? std::move(font) : Font::createEmpty(height);
}

namespace {
// The program goes on without fonts, but a window without any text is easy
// to take for a fault of its own: say once what fontconfig could not give.
void reportNoFonts() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::string asked;
    for (const char* face : {"Arial", "Consolas"}) {
        if (!asked.empty()) asked += " and ";
        asked.append("\"").append(face).append("\" (or \"").append(platform::fontStandIn(face)).append("\")");
    }
    std::fprintf(stderr, "No font could be opened: fontconfig was asked for %s. Text will not be shown.\n",
                 asked.c_str());
}
}  // namespace

void destroyGlobalFonts() {
    for (auto& font : fonts)
        font.reset();
}

namespace {
// Each is made when first drawn with or measured: a glyph atlas is a picture
// of its own, and a screen uses few of the fonts.
Font& globalFont(int index, int height, const wchar_t* face, bool outlined = false) {
    if (fonts[index]) return *fonts[index];
    fonts[index] = Font::create(height, face, outlined);
    if (!fonts[index]) {
        fonts[index] = Font::createEmpty(height);
        // Said when no face of the game's can be found at all.
        if (platform::findFontFile("Arial").empty() && platform::findFontFile("Consolas").empty()) reportNoFonts();
    }
    return *fonts[index];
}
}  // namespace

Font& smallFont() { return globalFont(0, 10, L"Arial"); }
Font& mediumFont() { return globalFont(1, 20, L"Consolas"); }
Font& largeFont() { return globalFont(2, 40, L"Arial"); }
Font& markFont() { return globalFont(3, 12, L"Arial:bold", true); }

}  // namespace corvane
