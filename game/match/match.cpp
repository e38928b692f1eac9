#include "game/match/match.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "corvane/application.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/definitions/definitions_identity.h"
#include "game/map/game_map.h"
#include "game/match/match_attachment.h"
#include "game/match/match_keeper.h"
#include "game/match/match_state.h"
#include "game/objects/player.h"
#include "game/objects/player_emblem.h"
#include "game/objects/saturating.h"

namespace varnholt {

namespace {
struct MatchState {
    std::unique_ptr<GameMap> map;
    Player* player = nullptr;
    int32_t playerIndex = 0;
    int32_t playersLeft = 0;
    int32_t turn = 0;
    bool fogLifted = false;
    bool mapDrawing = false;
    // One player is left: the match is over and is not kept for "Continue".
    bool won = false;
    // The human whose turn came last: during a computer's turn the map shows
    // what that human sees.
    int32_t lastHumanId = 0;
    // The definitions the match's objects were made from (see
    // definitionsIdentity).
    uint64_t definitions = 0;
    MatchRecord record;
    // What the action layer keeps for this match: it goes with the rest.
    std::unique_ptr<MatchAttachment> attachment;
};

MatchState state;
uint64_t generation = 0;
MatchObserver* observer = nullptr;
MatchKeeper* keeper = nullptr;
corvane::GameSprite fog, path, ambush;

// Hears the rules for the match: a fallen player may end it. Everything is
// passed on to the observer.
class RulesListener final : public RuleEvents {
public:
    void unitStepped(Unit& unit, Cell& from, Cell& to) override {
        if (observer) observer->unitStepped(unit, from, to);
    }
    void unitAttacked(Unit& attacker, Cell& target, const Strike& strike) override {
        if (observer) observer->unitAttacked(attacker, target, strike);
    }
    void objectDestroyed(PlayerOwned& object) override {
        if (observer) observer->objectDestroyed(object);
    }
    void buildingChangedHands(Building& building, Player* from) override {
        if (observer) observer->buildingChangedHands(building, from);
    }
    void playerFell(Player& player) override {
        if (observer) observer->playerFell(player);
        playerFallen(player);
    }
    void cardPlayed(Player& player, const Card& card, Cell& cell) override {
        if (observer) observer->cardPlayed(player, card, cell);
    }
};
RulesListener rulesListener;

// --seed gives every match of the run the same draws; otherwise the clock.
uint64_t newMatchSeed() {
    if (const auto& seed = corvane::activeOptions().seed) return *seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The observer lets go of the old match's objects before they go.
void endCurrentMatch() {
    if (observer) observer->matchEnding();
    state.map.reset();
    ++generation;
}

void placeCamera() {
    const int32_t width = corvane::tileSize * state.map->width();
    const int32_t height = corvane::tileSize * state.map->height();
    corvane::setWorldSize(width, height);
    corvane::setCameraBounds(static_cast<float>(width), static_cast<float>(height));
    corvane::setCameraPosition(0, 0);
    corvane::clampCamera();
}

// The next living player's turn, without telling anyone; false (and nothing
// changes) when there is none.
bool passTurn() {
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
    if (!candidate) return false;
    if (state.player) state.player->endTurn();
    state.playerIndex = next;
    state.player = candidate;
    if (!candidate->seat.computer) state.lastHumanId = candidate->id();
    // A save may bring a turn number at the limit: it stays there.
    state.turn = saturatingAdd(state.turn, 1);
    state.player->startTurn();
    return true;
}

void announceTurn() {
    if (keeper) keeper->turnBeginning();
    if (observer) observer->turnStarted(*state.player);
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

void setMatchObserver(MatchObserver* o) {
    observer = o;
    setRuleEvents(&rulesListener);
}
MatchObserver* matchObserver() { return observer; }

void setMatchKeeper(MatchKeeper* k) { keeper = k; }
MatchKeeper* matchKeeper() { return keeper; }

void loadSharedSprites() {
    corvane::loadSprite(fog, L"fog.png");
    corvane::loadSprite(path, L"path.png");
    corvane::loadSprite(ambush, L"ambush.png");
    loadPlayerEmblems();
}

const corvane::GameSprite& fogSprite() { return fog; }
const corvane::GameSprite& pathSprite() { return path; }
const corvane::GameSprite& ambushSprite() { return ambush; }

void startMatch(std::unique_ptr<GameMap> map, std::optional<uint64_t> seed) {
    if (!map) {
        corvane::consolePrint("Invalid map.");
        return;
    }
    setRuleEvents(&rulesListener);
    endCurrentMatch();
    state = MatchState();
    state.playersLeft = livingPlayers(*map);
    state.map = std::move(map);
    state.player = state.map->player(0);
    state.map->random().seed(seed ? *seed : newMatchSeed());
    state.definitions = definitionsIdentity();
    placeCamera();
    if (observer) observer->matchStarted();
    // The neutral player's objects end their turn and player 1 begins; the
    // record starts from there.
    const bool begun = passTurn();
    state.record.start = matchStateText();
    if (begun) announceTurn();
}

void resumeMatch(MatchSnapshot snapshot) {
    setRuleEvents(&rulesListener);
    endCurrentMatch();
    state = MatchState();
    state.map = std::move(snapshot.map);
    state.playerIndex = snapshot.playerIndex;
    state.player = state.map->player(snapshot.currentPlayerId);
    state.playersLeft = snapshot.playersLeft;
    state.turn = snapshot.turn;
    state.fogLifted = snapshot.fogLifted;
    state.won = state.playersLeft == 1 && state.map->playerCount() > 1;
    state.record = std::move(snapshot.record);
    state.definitions = definitionsIdentity();
    placeCamera();
    if (observer) {
        observer->matchStarted();
        if (state.player) observer->turnStarted(*state.player);
    }
}

void advanceTurn() {
    if (!state.map || !passTurn()) return;
    announceTurn();
}

void playerFallen(Player& player) {
    // Only the players of the map being played count.
    if (!state.map || state.map->player(player.id()) != &player) return;
    --state.playersLeft;
    if (state.playersLeft != 1) return;
    state.won = true;
    if (keeper) keeper->matchWon();
    // The one still in wins: usually the player on turn, but the developer
    // tools can defeat that one, or make the neutral player act.
    for (int32_t id = 1; id <= state.map->playerCount(); ++id)
        if (Player* winner = state.map->player(id); winner->alive()) {
            if (observer) observer->matchWon(*winner);
            return;
        }
}

int32_t livingPlayers(const GameMap& map) {
    int32_t living = 0;
    for (int32_t id = 1; id <= map.playerCount(); ++id)
        living += map.player(id)->alive() ? 1 : 0;
    return living;
}

void keepMatchForContinue() {
    if (keeper && state.map && !state.won) keeper->matchLeaving();
}

void returnToTitle() {
    keepMatchForContinue();
    endCurrentMatch();
    state = MatchState();
    corvane::setCameraBounds(defaultCameraBounds, defaultCameraBounds);
    corvane::setCameraPosition(0, 0);
    if (observer) observer->matchClosed();
}

void endMatchForShutdown() {
    if (observer) observer->matchEnding();
    state = MatchState();
}

uint64_t matchGeneration() { return generation; }
int32_t turnNumber() { return state.turn; }
int32_t currentPlayerIndex() { return state.playerIndex; }
const MatchRecord& matchRecord() { return state.record; }
MatchRecord& mutableMatchRecord() { return state.record; }
MatchAttachment* matchAttachment() { return state.attachment.get(); }
void attachToMatch(std::unique_ptr<MatchAttachment> attachment) { state.attachment = std::move(attachment); }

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

Player* viewingPlayer() {
    Player* current = state.player;
    if (!current || !current->seat.computer || !state.map) return current;
    auto human = [](const Player* p) { return p && p->alive() && p->id() != 0 && !p->seat.computer; };
    if (Player* last = state.map->player(state.lastHumanId); human(last)) return last;
    // A match loaded in a computer's turn: the first human seat.
    for (int32_t id = 1; id <= state.map->playerCount(); ++id)
        if (Player* p = state.map->player(id); human(p)) return p;
    return current;
}

bool seenByViewer(const Cell* cell) {
    const Player* viewer = viewingPlayer();
    return cell && (!viewer || cell->isVisibleTo(*viewer));
}
int32_t playersLeft() { return state.playersLeft; }
bool definitionsReplacedDuringMatch() { return state.map && state.definitions != definitionsIdentity(); }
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
            map->cellAt(x, y)->draw(*viewingPlayer(), fog);
    if (observer) observer->mapDrawn();
}

}  // namespace varnholt
