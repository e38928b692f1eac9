#include "game/match/match.h"

#include <algorithm>
#include <cmath>

#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/platform/music.h"
#include "corvane/screen_state.h"
#include "game/map/game_map.h"
#include "game/objects/player.h"

namespace varnholt {

namespace {
struct MatchState {
    std::unique_ptr<GameMap> map;
    Player* player = nullptr;
    int32_t playerIndex = 0;
    int32_t playersLeft = 0;
    bool fogLifted = false;
    bool mapDrawing = false;
};

MatchState state;
MatchScreens screens;
corvane::GameSprite fog, path, ambush;

void call(const std::function<void()>& f) {
    if (f) f();
}

struct CellRange {
    int32_t firstX, lastX, firstY, lastY;
};

// The cells that overlap the view, clamped to the map (empty ranges have
// last < first).
CellRange cellsInView(const GameMap& map) {
    const corvane::Vec3 camera = corvane::cameraPosition();
    const corvane::Size client = corvane::clientSize();
    const corvane::Size screen = corvane::screenSize();
    const float viewWidth = static_cast<float>(std::max(client.width, screen.width));
    const float viewHeight = static_cast<float>(std::max(client.height, screen.height));
    const float tile = static_cast<float>(corvane::tileSize);
    auto first = [tile](float from) { return static_cast<int32_t>(std::floor(from / tile)); };
    CellRange range{first(camera.x), first(camera.x + viewWidth - 1), first(camera.y),
                    first(camera.y + viewHeight - 1)};
    range.firstX = std::max(range.firstX, 0);
    range.firstY = std::max(range.firstY, 0);
    range.lastX = std::min(range.lastX, map.width() - 1);
    range.lastY = std::min(range.lastY, map.height() - 1);
    return range;
}

// The camera stays inside the playing area: the map's size at match start,
// 800 x 800 pixels otherwise.
constexpr float defaultCameraBounds = 800;
}  // namespace

void setMatchScreens(MatchScreens s) { screens = std::move(s); }

void loadSharedSprites() {
    corvane::loadSprite(fog, L"fog.png");
    corvane::loadSprite(path, L"path.png");
    corvane::loadSprite(ambush, L"ambush.png");
}

const corvane::GameSprite& fogSprite() { return fog; }
const corvane::GameSprite& pathSprite() { return path; }
const corvane::GameSprite& ambushSprite() { return ambush; }

void startMatch(std::unique_ptr<GameMap> map) {
    if (!map) {
        corvane::consolePrint("Invalid map.");
        return;
    }
    // The old match's menus and cursors refer to its objects: they go before its map.
    corvane::popAllCatchers();
    state.map.reset();
    state.playersLeft = map->playerCount();
    state.playerIndex = 0;
    state.map = std::move(map);
    state.player = state.map->player(0);
    state.fogLifted = false;
    const int32_t width = corvane::tileSize * state.map->width();
    const int32_t height = corvane::tileSize * state.map->height();
    corvane::setWorldSize(width, height);
    corvane::setCameraBounds(static_cast<float>(width), static_cast<float>(height));
    corvane::setCameraPosition(0, 0);
    corvane::clampCamera();
    // A player who loses the headquarters tells the match, which may end it.
    setPlayerFallenHook(playerFallen);
    call(screens.openMatchCatchers);
    advanceTurn();
    corvane::platform::stopMusic();
    corvane::platform::playMusic("Rumble_Army.mp3");
}

void advanceTurn() {
    if (!state.map) return;
    const int32_t playing = state.map->playerCount();
    // Look for the next living player before anything changes: with none
    // left (the developer tools can get there) the turn stays as it is.
    int32_t next = state.playerIndex;
    Player* candidate = nullptr;
    for (int32_t tries = 0; tries < playing; ++tries) {
        next = next + 1 > playing ? 1 : next + 1;
        Player* p = state.map->player(next);
        if (p && p->alive()) {
            candidate = p;
            break;
        }
    }
    if (!candidate) return;
    if (state.player) state.player->endTurn();
    state.playerIndex = next;
    state.player = candidate;
    state.player->startTurn();
    call(screens.showTurnScreen);
}

void playerFallen(Player& player) {
    // Only the players of the map being played count.
    if (!state.map || state.map->player(player.id()) != &player) return;
    --state.playersLeft;
    if (state.playersLeft == 1) call(screens.showVictoryScreen);
}

void returnToTitle() {
    corvane::popAllCatchers();
    state.map.reset();
    state.player = nullptr;
    state.playerIndex = 0;
    state.mapDrawing = false;
    corvane::setCameraBounds(defaultCameraBounds, defaultCameraBounds);
    corvane::setCameraPosition(0, 0);
    call(screens.openTitle);
}

void endMatchForShutdown() {
    corvane::popAllCatchers();
    state = MatchState();
}

void toggleFog() {
    if (!state.map) return;
    state.fogLifted = !state.fogLifted;
    const uint32_t mask = state.fogLifted ? 0xFFFFFFFFu : 0u;
    for (int32_t x = 0; x < state.map->width(); ++x)
        for (int32_t y = 0; y < state.map->height(); ++y)
            state.map->cellAt(x, y)->setRevealMask(mask);
}

void makeNeutralCurrent() {
    if (!state.map) return;
    state.player = state.map->player(0);
}

void setMapDrawing(bool enabled) { state.mapDrawing = enabled; }
bool mapDrawing() { return state.mapDrawing; }

GameMap* currentMap() { return state.map.get(); }
Player* currentPlayer() { return state.player; }
int32_t playersLeft() { return state.playersLeft; }
bool fogLifted() { return state.fogLifted; }

void matchFrame() {
    GameMap* map = state.map.get();
    if (!map) return;
    map->updateCells();
    if (!state.mapDrawing || !state.player) return;
    // Only the cells in view are drawn: a cell's sprites and texts stay within
    // its own square, so nothing drawn for the others could be seen.
    const CellRange view = cellsInView(*map);
    for (int32_t x = view.firstX; x <= view.lastX; ++x)
        for (int32_t y = view.firstY; y <= view.lastY; ++y)
            map->cellAt(x, y)->draw(*state.player, fog);
    call(screens.drawInfoTab);
}

}  // namespace varnholt
