#include "game/cursors/game_cursor.h"

#include <algorithm>
#include <cmath>

#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/ui/info_tab.h"

namespace varnholt {

using namespace corvane;

namespace {
// The pointer this close to the picture's edge (or beyond it, on the bars)
// scrolls the view by a tile at each interval.
constexpr int32_t edgeWidth = 8;
constexpr int32_t edgeScrollMillis = 100;
constexpr int32_t noteFromFoot = 60;
}  // namespace

Point noteCentre() {
    const Size screen = screenSize();
    int32_t left = 0, right = screen.width;
    if (const InfoTab* tab = activeInfoTab(); tab && !tab->expanded()) {
        const GameSprite& panel = tab->panelSprite();
        const auto panelLeft = static_cast<int32_t>(panel.position.x);
        const auto panelRight = panelLeft + static_cast<int32_t>(panel.scaleX);
        // Beside the panel, on the side with more room.
        if (panelLeft < screen.width - panelRight)
            left = std::clamp(panelRight, 0, screen.width);
        else
            right = std::clamp(panelLeft, 0, screen.width);
    }
    return {(left + right) / 2, screen.height - noteFromFoot};
}

Point cellAtPicture(int32_t x, int32_t y) {
    const Vec3 camera = cameraPosition();
    const float tile = static_cast<float>(tileSize);
    return {static_cast<int32_t>(std::floor((static_cast<float>(x) + camera.x) / tile)),
            static_cast<int32_t>(std::floor((static_cast<float>(y) + camera.y) / tile))};
}

void queueOnCells(GameSprite marker, const PathNodes& cells) {
    for (const CellPathNode* node : cells) {
        marker.position.x = node->cell->pixelX();
        marker.position.y = node->cell->pixelY();
        queueWorldSprite(marker);
    }
}

void queueOnCells(GameSprite marker, const std::vector<Cell*>& cells) {
    for (const Cell* cell : cells) {
        marker.position.x = cell->pixelX();
        marker.position.y = cell->pixelY();
        queueWorldSprite(marker);
    }
}

GameCursor::GameCursor(Backspace backspace) : backspace_(backspace) {
    loadSprite(cursorSprite_, L"cursorAnimation.png");
    cursorSprite_.animated = true;
    cursorSprite_.size = {static_cast<float>(tileSize), static_cast<float>(tileSize)};
    showOneFrame(cursorSprite_, static_cast<float>(tileSize), static_cast<float>(tileSize));
    cursorSprite_.position.z = -3;
    loadSprite(selectionSprite_, L"selected.png");
    selectionSprite_.position.z = -13;
    placeSprites();
}

void GameCursor::placeSprites() {
    const auto x = static_cast<float>(tileSize * column_), y = static_cast<float>(tileSize * row_);
    // The arrow points down at the cell from half a tile above it.
    cursorSprite_.position.x = x;
    cursorSprite_.position.y = y - static_cast<float>(tileSize) / 2;
    selectionSprite_.position.x = x;
    selectionSprite_.position.y = y;
}

Cell* GameCursor::cell() const {
    GameMap* map = currentMap();
    return map ? map->cellAt(column_, row_) : nullptr;
}

bool GameCursor::handleKey(KeyEvent e) {
    switch (e.key) {
        case vk::Backspace:
            if (backspace_ == Backspace::PassesOn) return false;
            removeCatcher(this);
            return true;
        case vk::Enter: confirm(); return true;
        case vk::Left: moveBy(-1, 0); return true;
        case vk::Up: moveBy(0, -1); return true;
        case vk::Right: moveBy(1, 0); return true;
        case vk::Down: moveBy(0, 1); return true;
        default: return false;
    }
}

bool GameCursor::handleMouse(const MouseEvent& e) {
    switch (e.kind) {
        case MouseEvent::Kind::Move: pointAt(e.x, e.y); return true;
        case MouseEvent::Kind::LeftClick: pointAt(e.x, e.y); return handleKey(KeyEvent{vk::Enter, 1, true});
        case MouseEvent::Kind::RightClick: return handleKey(KeyEvent{vk::Backspace, 1, true});
        case MouseEvent::Kind::Wheel:
            moveCamera(0, -static_cast<float>(e.wheel * tileSize));
            if (pointerInWindow()) pointAt(e.x, e.y);
            return true;
        case MouseEvent::Kind::Leave: return false;
    }
    return false;
}

void GameCursor::pointAt(int32_t x, int32_t y) {
    const Size view = clientSize();
    x = std::clamp(x, 0, std::max(view.width - 1, 0));
    y = std::clamp(y, 0, std::max(view.height - 1, 0));
    const Point target = cellAtPicture(x, y);
    if (target.x == column_ && target.y == row_) return;
    // The point is in view already: the view keeps its place.
    const Vec3 camera = cameraPosition();
    moveBy(target.x - column_, target.y - row_);
    setCameraPosition(camera.x, camera.y);
}

void GameCursor::scrollAtEdge() {
    if (!pointerInWindow()) return;
    const Point p = pointerPosition();
    const Size view = clientSize();
    const int32_t dx = p.x < edgeWidth ? -1 : p.x >= view.width - edgeWidth ? 1 : 0;
    const int32_t dy = p.y < edgeWidth ? -1 : p.y >= view.height - edgeWidth ? 1 : 0;
    const int32_t now = clockMillis();
    if ((dx == 0 && dy == 0) || now - lastEdgeScroll_ < edgeScrollMillis) return;
    lastEdgeScroll_ = now;
    const Vec3 before = cameraPosition();
    moveCamera(static_cast<float>(dx * tileSize), static_cast<float>(dy * tileSize));
    // The cursor stays under the pointer as the map slides beneath it.
    if (cameraPosition().x != before.x || cameraPosition().y != before.y) pointAt(p.x, p.y);
}

KeyHelp GameCursor::keyHelp() const {
    KeyHelp help;
    help.lines.push_back({L"Arrows, pointer", L"move the cursor"});
    help.lines.push_back({L"Enter, left click", confirmHelp()});
    addKeyLines(help);
    help.lines.push_back({L"Wheel, pointer at edge", L"scroll the map"});
    return help;
}

void GameCursor::addKeyLines(KeyHelp& help) const { help.lines.push_back({L"Backspace, right click", L"cancel"}); }

void GameCursor::onActivate() {
    if (InfoTab* tab = activeInfoTab()) tab->refreshCell();
}

void GameCursor::update() { scrollAtEdge(); }

void GameCursor::draw() {
    queueWorldSprite(selectionSprite_);
    queueWorldSprite(cursorSprite_);
}

void GameCursor::moveBy(int32_t dx, int32_t dy) {
    const Size world = worldSize();
    // A map without cells (the console can make one) has nowhere to go.
    if (world.width < tileSize || world.height < tileSize) return;
    column_ = std::clamp(column_ + dx, 0, world.width / tileSize - 1);
    row_ = std::clamp(row_ + dy, 0, world.height / tileSize - 1);
    placeSprites();
    scrollToCell();
    if (InfoTab* tab = activeInfoTab()) tab->showCell(cell());
}

namespace {
// One axis of the view: the cell from `cell` to `cell` + one tile must be in
// the view of `view` pixels from `camera`. The view moves one tile further
// when the cursor reaches its near edge (so the player sees where it goes
// next) and just far enough when the cell lies beyond its far edge. Jumps
// (moveTo) may need more than a tile. The clamp keeps it on the map.
float scrolledAxis(float camera, float cell, float view, float world) {
    const float tile = static_cast<float>(tileSize);
    if (cell - camera < tile / 4 && camera > 0) return cell - tile;
    if (cell + tile > camera + view && world > camera + view) return cell + tile - view;
    return camera;
}
}  // namespace

void GameCursor::scrollToCell() {
    // In the terms of the 640 x 480 picture, however large the window shows it.
    const Size screen = screenSize();
    const Size world = worldSize();
    const Vec3 camera = cameraPosition();
    const float x = scrolledAxis(camera.x, static_cast<float>(tileSize * column_), static_cast<float>(screen.width),
                                 static_cast<float>(world.width));
    const float y = scrolledAxis(camera.y, static_cast<float>(tileSize * row_), static_cast<float>(screen.height),
                                 static_cast<float>(world.height));
    if (x == camera.x && y == camera.y) return;
    setCameraPosition(x, y);
    clampCamera();
}

void GameCursor::moveTo(int32_t column, int32_t row) { moveBy(column - column_, row - row_); }

}  // namespace varnholt
