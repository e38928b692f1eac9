#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "corvane/sprite.h"
#include "game/actions/action.h"
#include "game/match/match_observer.h"

// The match: which map is played and whose turn it is, starting a match,
// turn order, fog of war, the per-frame update and drawing of the map, and
// the end when one player is left. The map belongs to the match.

namespace varnholt {

class Cell;
class GameMap;
class Player;

// What the match keeps of its history: the state it started from (as the
// save file writes it, see match_state.h), and every action applied since.
struct MatchRecord {
    std::string start;
    std::vector<Action> actions;
};

// "fog.png", "path.png" and "ambush.png", loaded once at start-up.
void loadSharedSprites();
const corvane::GameSprite& fogSprite();
const corvane::GameSprite& pathSprite();
const corvane::GameSprite& ambushSprite();

// Takes the map and starts a match on it: the observer lets go of the old
// match, then its map goes; the map's generator is seeded (from --seed when
// given, or from `seed`); player 1 (or the first living player) begins.
// Without a map, prints "Invalid map." and changes nothing.
void startMatch(std::unique_ptr<GameMap> map, std::optional<uint64_t> seed = std::nullopt);
// Ends the current turn and starts the next living player's. Nothing happens
// without a map, or when no playing player is alive.
void advanceTurn();
// A player has been defeated; with one player left that player wins.
void playerFallen(Player& player);
// The playing players (not the neutral one) that are still in the match.
int32_t livingPlayers(const GameMap& map);

// The state of a match as a save file holds it, for putting one in place.
struct MatchSnapshot {
    std::unique_ptr<GameMap> map;
    int32_t playerIndex = 0;
    int32_t currentPlayerId = 0;
    int32_t playersLeft = 0;
    int32_t turn = 0;
    bool fogLifted = false;
    MatchRecord record;
};
// Replaces the match with a loaded one (whole: the caller has checked it),
// resuming at the turn screen of the player whose turn it is.
void resumeMatch(MatchSnapshot snapshot);

// For as long as it lives, the match in place is set aside whole, with whoever
// hears of it: no match is in place, the match and the rules tell only
// `listener` (which may be none), nothing is kept for "Continue" and the
// camera stays where it is. A record can be replayed under it while the match
// it came from is still on the screen (see match_summary.h). When it ends,
// whatever match was put in place meanwhile goes, and the one set aside comes
// back as it was, counted as a match put in place. The listener must outlive
// it; they do not nest.
class MatchSetAside {
public:
    explicit MatchSetAside(MatchObserver* listener);
    ~MatchSetAside();
    MatchSetAside(const MatchSetAside&) = delete;
    MatchSetAside& operator=(const MatchSetAside&) = delete;

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// Counts the matches put in place (started, loaded, ended): what refers to
// one match can tell that another has replaced it.
uint64_t matchGeneration();
// Turns begun since the match started (1 during the first).
int32_t turnNumber();
int32_t currentPlayerIndex();
const MatchRecord& matchRecord();
// Only the action layer appends to the record, and undo takes the last away.
MatchRecord& mutableMatchRecord();
// A match still on goes to the autosave as it stands now, so that "Continue"
// brings back what the player left (the actions of the turn so far, or a
// match loaded since the last autosave). A won match is not kept.
void keepMatchForContinue();
// Leaves the match (kept for "Continue"): ends it (catchers first, then the
// map) and opens the title.
void returnToTitle();
// Lifts the fog for everyone, or brings it back.
void toggleFog();
// Lets the neutral player act, without changing the turn order.
void makeNeutralCurrent();
void setMapDrawing(bool enabled);
bool mapDrawing();

GameMap* currentMap();
Player* currentPlayer();
// Whose sight the map shows: the current player's, but during a computer's
// turn the human's who played last (or, in a match loaded then, the first
// human's), so that a computer's turn shows nobody what is hidden from the
// people at the screen. With no human seat, the current player's.
Player* viewingPlayer();
// Whether the people at the screen see the cell: the viewing player does
// (and anybody, with no viewer). No cell is never seen.
bool seenByViewer(const Cell* cell);
int32_t playersLeft();
bool fogLifted();
// Other definitions were loaded at the console since the match began: its
// objects were made from the old ones, which a save cannot name, so it is no
// longer saved.
bool definitionsReplacedDuringMatch();

// Every frame: updates every cell, then draws them and the information tab.
void matchFrame();
// Destroys the match without opening anything; the program is ending (or a
// test is done).
void endMatchForShutdown();

}  // namespace varnholt
