/*
 * Runs the demo's scene. At startup it builds the console, the sprite batch and the sprites named
 * in the list file. On each frame it queues background tiles, sprites and the console's panel,
 * draws that queue, then writes the readouts and console lines. Frames do not move the sprites: a
 * key event calls stepSprites, and other keys move the camera, toggle the console or full screen,
 * or quit.
 */
#include "demo/demo_scene.h"

#include <cstdlib>

#include "corvane/application.h"
#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/renderer.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "demo/sprite_list.h"

namespace corvane_demo {

using namespace corvane;

namespace {
// These two only set where stepSprites turns sprites back. The console and the batch take their
// size from screenSize(), so the bounce area does not follow the real screen.
constexpr float requestedWidth = 640;
constexpr float requestedHeight = 480;
constexpr int sheetColumns = 8;
constexpr int sheetRows = 13;
const Color white{1, 1, 1, 1};
}  // namespace

void DemoScene::startup(platform::RenderDevice& device, platform::Window& window) {
    const Size screen = screenSize();
    console_.startup(screen.width, screen.height);
    recordWindow(&window);
    refreshWindowPlacement();
    createSpriteBatch(device, screen.width, screen.height, 0, 10);
    loadSprites();
    setCameraPosition(0, 0);
    setCameraBounds(800, 800);
}

void DemoScene::loadSprites(const std::string& listFile) {
    for (const SpriteDefinition& definition : readSpriteList(listFile)) {
        DemoSprite entry;
        loadSprite(entry.sprite, widen(definition.path));
        entry.name = definition.name;
        // The remainder 0 to 19 less 10 gives -10 to 9 pixels per step. Zero is possible, and such
        // a sprite stands still on that axis.
        entry.vx = static_cast<float>(std::rand() % 20 - 10);
        entry.vy = static_cast<float>(std::rand() % 20 - 10);
        // Gives 50 to 249, so each sprite starts clear of the left and top edges.
        entry.sprite.position.x = static_cast<float>(std::rand() % 200 + 50);
        entry.sprite.position.y = static_cast<float>(std::rand() % 200 + 50);
        entry.sprite.position.z = 1;
        sprites_.push_back(std::move(entry));
    }
}

std::string framesPerSecondLine() { return "FPS " + std::to_string(framesPerSecondShown()); }

void DemoScene::drawReadouts() {
    Font& font = activeRenderer()->readoutFont();
    const Point mouse = mouseRelative();
    std::string line = "Mouse X: " + std::to_string(mouse.x) + " Y: " + std::to_string(mouse.y);
    font.draw(std::string_view(line), 0, 0, white);
    // The cast drops the fraction: 0.257 shows as 25.
    line = "Normalized X:" + std::to_string(static_cast<int>(mouseNormalizedX() * 100)) +
           " Y: " + std::to_string(static_cast<int>(mouseNormalizedY() * 100));
    font.draw(std::string_view(line), 0, 36, white);
    line = "No alternations: " + std::to_string(noAlternations_.durationMillis) + " time units";
    font.draw(std::string_view(line), 0, 64, white);
    line = "Alternating: " + std::to_string(alternating_.durationMillis) + " time units";
    font.draw(std::string_view(line), 0, 96, white);
    line = framesPerSecondLine();
    font.draw(std::string_view(line), 0, 130, white);
}

void DemoScene::queueBackgroundTiles() {
    // Loaded on first use. A failed load leaves the flag false, so the next frame tries again.
    if (!sheetLoaded_) sheetLoaded_ = loadSprite(backgroundSheet_, L"bgSheet.gif") == spriteLoaded;
    // Without an image only the tiles are left out; the rest of the frame is still drawn.
    if (!backgroundSheet_.platformSprite) return;
    backgroundSheet_.platformSprite->texSize = {1.0f / sheetColumns, 1.0f / sheetRows};
    // One count serves rows and columns, so the grid is square, with five tiles more than the x
    // bound holds.
    const int cells = static_cast<int>(cameraBounds().x / tileSize) + 5;
    GameSprite tile = backgroundSheet_;
    tile.size = {static_cast<float>(tileSize), static_cast<float>(tileSize)};
    tile.position.z = 1;
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            tile.position.x = static_cast<float>(tileSize * column);
            tile.position.y = static_cast<float>(tileSize * row);
            // The sheet's cells repeat across the grid: column 10 takes sheet column 2, offset
            // 0.25, and row 15 takes sheet row 2, offset 2/13.
            tile.texOffset = {static_cast<float>(column % sheetColumns) * 0.125f,
                              static_cast<float>(row % sheetRows) * (1.0f / sheetRows)};
            queueWorldSprite(tile);
        }
    }
}

void DemoScene::frame() {
    queueBackgroundTiles();
    for (const DemoSprite& entry : sprites_)
        queueWorldSprite(entry.sprite);
    // The tiles cover the whole view: the console's panel and the readouts go
    // over them, or nobody would ever see them.
    console_.queueBackground();
    drawQueuedSprites();
    drawReadouts();
    console_.drawLines();
    // Printed after the lines are drawn, so this value first shows in the next frame.
    console_.print(std::to_string(static_cast<int>(cameraPosition().x)));
}

void DemoScene::stepSprites() {
    for (size_t i = 0; i < sprites_.size(); ++i) {
        DemoSprite& entry = sprites_[i];
        Vec3& p = entry.sprite.position;
        p.x += entry.vx;
        p.y += entry.vy;
        const auto [w, h] = entry.sprite.scaledSize();
        // A sprite 64 wide gets 640 - 64 - 10 = 566. At 560 with a velocity of 9 it reaches 569,
        // is put back to 566 and leaves at -9.
        const float maxX = requestedWidth - static_cast<float>(w) - 10;
        const float maxY = requestedHeight - static_cast<float>(h) - 10;
        // The position is clamped as well as the velocity turned; a sprite left beyond the edge
        // could turn again on the next step and stick there.
        if (p.x <= 0) p.x = 0, entry.vx = -entry.vx;
        if (p.x >= maxX) p.x = maxX, entry.vx = -entry.vx;
        if (p.y <= 0) p.y = 0, entry.vy = -entry.vy;
        if (p.y >= maxY) p.y = maxY, entry.vy = -entry.vy;
        // Only the first sprite reports, so a step adds one console line however many sprites
        // there are.
        if (i == 0)
            console_.print("block with an x: " + std::to_string(static_cast<int>(p.x)) + " " +
                           std::to_string(static_cast<int>(p.y)));
    }
}

void DemoScene::keyDown(KeyEvent e) {
    switch (e.key) {
        case vk::Escape: requestQuit(); break;
        case vk::Space:
            if (Renderer* renderer = activeRenderer()) renderer->toggleFullScreen();
            break;
        case vk::Left: moveCamera(-1, 0); break;
        case vk::Up: moveCamera(0, -1); break;
        case vk::Right: moveCamera(1, 0); break;
        case vk::Down: moveCamera(0, 1); break;
        case vk::LetterA: stepSprites(); break;
        case vk::Tilde: console_.toggle(); break;
        default: break;
    }
}

void DemoScene::shutdown() {
    // The sprites and the console's font are released before the batch is destroyed.
    sprites_.clear();
    backgroundSheet_ = GameSprite();
    console_ = DemoConsole();
    destroySpriteBatch();
}

}  // namespace corvane_demo
