#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "corvane/sprite.h"

// The match: which map is played and whose turn it is, starting a match,
// turn order, fog of war, the per-frame update and drawing of the map, and
// the end when one player is left. The map belongs to the match.

namespace varnholt {

class Cell;
class GameMap;
class Player;

// What the match asks of the user interface, which sits above it. The
// interface installs these at start-up.
struct MatchScreens {
    std::function<void()> openMatchCatchers;  // the information tab and the map cursor
    std::function<void()> showTurnScreen;     // between turns; hides the map until Space
    std::function<void()> showVictoryScreen;  // names the current player
    std::function<void()> openTitle;
    std::function<void()> drawInfoTab;  // after the map, while it is drawn
};
void setMatchScreens(MatchScreens screens);

// "fog.png", "path.png" and "ambush.png", loaded once at start-up.
void loadSharedSprites();
const corvane::GameSprite& fogSprite();
const corvane::GameSprite& pathSprite();
const corvane::GameSprite& ambushSprite();

// Takes the map and starts a match on it: catchers of the old match go, then
// its map; player 1 (or the first living player) begins. Without a map,
// prints "Invalid map." and changes nothing.
void startMatch(std::unique_ptr<GameMap> map);
// Ends the current turn and starts the next living player's. Nothing happens
// without a map, or when no playing player is alive.
void advanceTurn();
// A player has been defeated; with one player left the current player wins.
void playerFallen(Player& player);
// Ends the match (catchers first, then the map) and opens the title.
void returnToTitle();
// Lifts the fog for everyone, or brings it back.
void toggleFog();
// Lets the neutral player act, without changing the turn order.
void makeNeutralCurrent();
void setMapDrawing(bool enabled);
bool mapDrawing();

GameMap* currentMap();
Player* currentPlayer();
int32_t playersLeft();
bool fogLifted();

// Every frame: updates every cell, then draws them and the information tab.
void matchFrame();
// Destroys the match without opening anything; the program is ending.
void endMatchForShutdown();

}  // namespace varnholt
