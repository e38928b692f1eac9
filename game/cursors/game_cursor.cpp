#include "game/cursors/game_cursor.h"

#include <algorithm>
#include <cmath>

#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/actions/action_layer.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/game_object.h"
#include "game/ui/card_menu.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/info_tab.h"

namespace varnholt {

using namespace corvane;

namespace {
GameCursor* mainCursor = nullptr;
// The pointer this close to the picture's edge (or beyond it, on the bars)
// scrolls the view by a tile at each interval.
constexpr int32_t edgeWidth = 8;
constexpr int32_t edgeScrollMillis = 100;
}  // namespace

Point cellAtPicture(int32_t x, int32_t y) {
    const Vec3 camera = cameraPosition();
    const float tile = static_cast<float>(tileSize);
    return {static_cast<int32_t>(std::floor((static_cast<float>(x) + camera.x) / tile)),
            static_cast<int32_t>(std::floor((static_cast<float>(y) + camera.y) / tile))};
}

// Only while on the stack: a cursor taken off while a key is handled lives on
// until the key is done.
GameCursor* mainMapCursor() { return mainCursor && isOnStack(mainCursor) ? mainCursor : nullptr; }
void setMainMapCursor(GameCursor* cursor) { mainCursor = cursor; }

GameCursor::~GameCursor() {
    if (mainCursor == this) mainCursor = nullptr;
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
    cursorSprite_.position = {0, -16, 10};
    cursorSprite_.size = {static_cast<float>(tileSize), static_cast<float>(tileSize)};
    showOneFrame(cursorSprite_, static_cast<float>(tileSize), static_cast<float>(tileSize));
    cursorSprite_.position.z = -3;
    loadSprite(selectionSprite_, L"selected.png");
    selectionSprite_.position.z = -13;
    computeCell();
}

void GameCursor::computeCell() {
    const Vec3& p = cursorSprite_.position;
    // The marker is drawn one tile high; without its picture that is what counts.
    const float height = cursorSprite_.imageHeight > 0 ? static_cast<float>(cursorSprite_.imageHeight) : tileSize;
    column_ = static_cast<int32_t>(std::floor((16 + p.x) / tileSize));
    row_ = static_cast<int32_t>(std::floor((height / 2 + p.y) / tileSize));
    selectionSprite_.position.x = static_cast<float>(tileSize * column_);
    selectionSprite_.position.y = static_cast<float>(tileSize * row_);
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
        case vk::Control: {
            GameCursor* main = mainMapCursor();
            openCardMenu(main ? main->cell() : nullptr);
            return true;
        }
        case vk::LetterA + ('U' - 'A'):
            // Only the map cursor takes back a move; the others aim.
            if (this != mainMapCursor()) return false;
            undoMove();
            if (InfoTab* tab = activeInfoTab()) tab->refreshCell();
            return true;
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
    moveBy(static_cast<float>(target.x - column_), static_cast<float>(target.y - row_));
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
    if (this == mainMapCursor()) {
        help.lines.push_back({L"Enter, left click", L"the orders of what is here"});
        help.lines.push_back({L"Control", L"the cards"});
        help.lines.push_back({L"U", L"take back the last move"});
    } else {
        help.lines.push_back({L"Enter, left click", confirmHelp()});
        help.lines.push_back({L"Backspace, right click", L"cancel"});
    }
    help.lines.push_back({L"Wheel, pointer at edge", L"scroll the map"});
    return help;
}

std::wstring GameCursor::confirmHelp() const { return L"choose this cell"; }

void GameCursor::onActivate() {
    if (InfoTab* tab = activeInfoTab()) tab->refreshCell();
}

void GameCursor::draw() {
    scrollAtEdge();
    queueWorldSprite(selectionSprite_);
    queueWorldSprite(cursorSprite_);
}

void GameCursor::moveBy(float dx, float dy) {
    const Size world = worldSize();
    // A map without cells (the console can make one) has nowhere to go.
    if (world.width < tileSize || world.height < tileSize) return;
    Vec3& p = cursorSprite_.position;
    p.x += static_cast<float>(tileSize) * dx;
    p.y += static_cast<float>(tileSize) * dy;
    const float worldWidth = static_cast<float>(world.width), worldHeight = static_cast<float>(world.height);
    if (p.x < 0) p.x = 0;
    if (p.x >= worldWidth) p.x = worldWidth - tileSize;
    if (p.y < -16) p.y = -16;
    if (p.y >= worldHeight - 48) p.y = worldHeight - 48;
    computeCell();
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

void GameCursor::moveTo(int32_t column, int32_t row) {
    cursorSprite_.position.x = 0;
    cursorSprite_.position.y = -16;
    moveBy(static_cast<float>(column), static_cast<float>(row));
}

void GameCursor::confirm() {
    Cell* here = cell();
    Player* viewer = currentPlayer();
    if (!here || !viewer) return;
    for (int32_t layer = 2; layer >= 0; --layer) {
        GameObject* object = here->objectAt(layer);
        if (object && object->isVisibleTo(*viewer)) {
            openMenuFor(*object);
            return;
        }
    }
}

}  // namespace varnholt
