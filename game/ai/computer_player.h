#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/actions/action.h"
#include "game/ai/computer_memory.h"
#include "game/ai/enemy_memory.h"
#include "game/objects/match_random.h"
#include "game/objects/seat.h"

namespace varnholt {

class BattleView;
class EnemyReplies;
class GoalFields;
class Card;
class Cell;
class GameMap;
class Player;
class Unit;

// Plays the turns of computer seats, one action at a time, through the same
// checks as the menus: it asks for the next action of the player whose turn
// it is, the caller applies it (showing it, or not) and asks again, until
// the answer ends the turn. It sees what its player sees and nothing more.
//
// The easy level, each turn: draws cards and plays those that help now;
// moves each unit where the expected exchange of its attack (or a capture,
// the enemy headquarters above all) is best, weighed against what the
// enemies seen could do to it there next turn, and otherwise towards the
// nearest goal (or into an ambush in cover on the way); keeps badly hurt
// units out of reach; turns back to its own headquarters when enemies come
// near it; and spends its glory on the units that fare best against the
// enemies it has seen. The normal level plays the same turn, but weighs
// each place by the enemies' best replies, remembers the enemies it saw,
// guards and races for the headquarters and judges cards by their effects
// (normal_orders.cpp, card_judge.h).
class ComputerPlayer {
public:
    // The seed drives the random level's choices (the match's own generator
    // is for the match's shuffles alone).
    explicit ComputerPlayer(uint64_t seed = 0);
    ~ComputerPlayer();
    ComputerPlayer(ComputerPlayer&&) noexcept;
    ComputerPlayer& operator=(ComputerPlayer&&) noexcept;

    // The next action for the current player at that level; the end of the
    // turn when it has nothing more to do (and after a generous number of
    // actions, so that a turn always ends).
    Action nextAction(ComputerLevel level);

    // Most actions one turn may take.
    static constexpr int32_t actionsPerTurn = 400;

    // What it remembers now of the match being played, for a save.
    ComputerMemory memory() const;
    // Takes up what a save remembered, on the saved map before it is put in
    // place (`current`: the player whose turn it is there, `recordSize`:
    // the actions on its record). False, with the reason, when the memory
    // does not fit the map; the player is then to be thrown away.
    bool recall(const ComputerMemory& memory, GameMap& map, Player* current, size_t recordSize, std::string& reason);
    // The match recalled for is in place: a turn it was playing goes on.
    void matchResumed();

private:
    // The match and turn being played, told apart from any other.
    static uint64_t currentTurnKey();
    // Mixes of the units the player sees: its own, and the others'. Equal
    // mixes: the same units (their places aside).
    static std::pair<uint64_t, uint64_t> seenMixes(const GameMap& map, const Player& player);

    Action randomAction();
    // The easy and normal levels' next action: cards, then the units in
    // order, then purchases.
    Action plannedAction();
    void beginTurn(Player& player);
    void orderUnits(Player& player);
    bool unitAction(Unit& unit, Action& action);
    bool normalUnitAction(Unit& unit, Action& action);
    bool cardAction(Action& action);
    bool normalCardAction(Action& action);
    bool purchase(Action& action);
    void rememberCover(Player& player);
    // The normal level: what it knows of the enemies made again.
    void refreshReplies(Player& player);
    // With several enemies, their headquarters count nearer the stronger
    // each is seen to be.
    static void preferLeader(BattleView& view);
    void refreshView(Player& player);
    // Goals worked out afresh; the terrain's costs kept unless the terrain
    // may have changed (another match, or an edit or a card played since).
    void freshGoals();

    MatchRandom random_;
    ComputerLevel level_ = ComputerLevel::easy;  // the level of the action being chosen
    uint64_t turnKey_ = ~uint64_t{0};
    bool recalledTurn_ = false;
    int32_t actionsThisTurn_ = 0;
    std::unique_ptr<BattleView> view_;
    // The normal level: the enemies it remembers (as they were when its last
    // turn ended), and what the enemies it knows of could do next turn.
    std::vector<Sighting> sightings_;
    std::unique_ptr<EnemyReplies> replies_;
    std::vector<double> bestReply_;      // per foe, for the unit being moved
    std::unique_ptr<GoalFields> goals_;  // for the turn
    uint64_t goalsMatch_ = 0;            // the match generation they were made in
    size_t actionsSeen_ = 0;             // its recorded actions looked at for edits
    ActionKind lastKind_ = ActionKind::endTurn;
    // Mixes of the units in sight when the view was made: the player's own,
    // and the enemies'.
    uint64_t ownSeen_ = 0, enemiesSeen_ = 0;
    // Units are only compared here, never reached through these.
    std::unordered_set<const Unit*> doneUnits_;
    // The player's units in the order they act; made afresh when the view's
    // list of own units changes.
    std::vector<Unit*> order_;
    std::vector<uint8_t> orderDone_;  // per unit in order_: done since the order was made
    size_t firstUndone_ = 0;          // in order_
    std::unordered_map<const Unit*, int32_t> unitActions_;
    std::set<const Card*> cardsTried_;
    std::vector<const Cell*> suspects_;
    bool cardsDrawn_ = false;
    // Per player: cover cells where an enemy was seen when its turn ended.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> coverSeen_;
};

}  // namespace varnholt
