// A computer player's memory told in places on the map, and taken up again:
// what makes a loaded match play on as the saved one would have.

#include <algorithm>

#include "game/ai/battle_view.h"
#include "game/ai/computer_player.h"
#include "game/ai/goal_fields.h"
#include "game/ai/sight.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

using Place = ComputerMemory::Place;

Place placeOf(const Cell& cell) { return {cell.x(), cell.y()}; }

std::vector<Place> placesOf(const std::vector<const Cell*>& cells) {
    std::vector<Place> places;
    for (const Cell* cell : cells)
        places.push_back(placeOf(*cell));
    return places;
}

// The player's own unit on the place, if any.
Unit* ownUnitAt(GameMap& map, const Place& place, const Player& player) {
    // Null stands both for a place off the map and for a cell where the player has no unit, so
    // recall turns either away with one check.
    Cell* cell = map.cellAt(place.first, place.second);
    return cell ? ownUnitOn(*cell, player) : nullptr;
}

// Returns false so that recall can set the reason and give up in a single return statement.
bool refuse(std::string& reason, const char* why) {
    reason = why;
    return false;
}

}  // namespace

// Pointers to cells, units and cards mean nothing after loading, so they are told as coordinates
// and hand positions, which recall looks up again. What outlasts a turn is written first; the
// turn's own state follows if there is one to keep.
ComputerMemory ComputerPlayer::memory() const {
    ComputerMemory memory;
    memory.random = random_.state();
    // The position in coverSeen_ is a player id. Empty lists are left out, so with four lists of
    // which only the third holds places, a single pair with id 2 is written.
    for (size_t id = 0; id < coverSeen_.size(); ++id)
        if (!coverSeen_[id].empty()) memory.coverSeen.emplace_back(static_cast<int32_t>(id), coverSeen_[id]);
    memory.lastKind = lastKind_;
    memory.sightings = sightings_;
    const Player* player = currentPlayer();
    GameMap* map = currentMap();
    // The fields below belong to the turn turnKey_ was taken in. Under another key they are stale,
    // so turn stays unset and recall stops after the lasting part.
    if (!player || !map || turnKey_ != currentTurnKey()) return memory;

    ComputerMemory::Turn& turn = memory.turn.emplace();
    turn.actions = actionsThisTurn_;
    turn.cardsDrawn = cardsDrawn_;
    turn.actionsSeen = static_cast<int64_t>(actionsSeen_);
    // A tried card is kept by its position in the hand, so the hand must be restored in the same
    // order before recall.
    for (size_t index = 0; index < player->hand().size(); ++index)
        if (cardsTried_.contains(player->hand()[index].get())) turn.triedCards.push_back(static_cast<int32_t>(index));
    for (const Cell* cell : suspects_)
        turn.suspects.push_back(placeOf(*cell));
    // Units that fell are forgotten: nothing asks after them again.
    for (const Unit* unit : ownUnitsOf(*player)) {
        // A unit without a cell has no place to be found by.
        if (!unit->cell()) continue;
        if (doneUnits_.contains(unit)) turn.doneUnits.push_back(placeOf(*unit->cell()));
        if (const auto found = unitActions_.find(unit); found != unitActions_.end())
            turn.unitActions.emplace_back(placeOf(*unit->cell()), found->second);
    }
    // After a capture or a card the view and the goals are made afresh.
    const bool madeAfresh = lastKind_ == ActionKind::capture || lastKind_ == ActionKind::playCard;
    if (view_ && !madeAfresh && &view_->player() == player) {
        turn.viewMade = true;
        // The cells of the last count, not of now: they blocked the enemies' ways then, and the
        // rebuilt view must reckon the same threat.
        turn.viewOwnCells = placesOf(view_->ownCellsAtCount());
        const auto [own, others] = seenMixes(*map, *player);
        // Just whether the mix has moved on since the last look is saved; recall works out the mix
        // itself from the loaded map.
        turn.ownChanged = own != ownSeen_;
        turn.othersChanged = others != enemiesSeen_;
        // A view looked at again orders the units afresh.
        const bool ordered = !turn.ownChanged && !turn.othersChanged && !order_.empty() &&
                             std::all_of(order_.begin(), order_.end(), [](const Unit* u) { return u->cell(); });
        // orderDone_ and firstUndone_ refer to positions in order_, so the three are saved
        // together or not at all. The check that each unit has a cell is what lets the loop
        // dereference it.
        if (ordered) {
            for (const Unit* unit : order_)
                turn.order.push_back(placeOf(*unit->cell()));
            turn.orderDone = orderDone_;
            turn.firstUndone = static_cast<int32_t>(firstUndone_);
        }
    }
    if (goals_ && !madeAfresh) turn.fields = goals_->madeFields();
    return memory;
}

// Needs the map, its units and the hand already loaded, and a computer player with nothing
// remembered yet, since suspects_ and order_ are added to without being cleared. A refusal undoes
// nothing set before it.
bool ComputerPlayer::recall(const ComputerMemory& memory, GameMap& map, Player* current, size_t recordSize,
                            std::string& reason) {
    random_.setState(memory.random);
    for (const auto& [id, places] : memory.coverSeen) {
        // The player count itself is a valid id, as 0 is the neutral player: with a count of 4,
        // ids 0 to 4 pass and 5 is refused.
        if (id < 0 || id > map.playerCount()) return refuse(reason, "a computer player remembers a missing player");
        if (coverSeen_.size() <= static_cast<size_t>(id)) coverSeen_.resize(static_cast<size_t>(id) + 1);
        coverSeen_[static_cast<size_t>(id)] = places;
    }
    lastKind_ = memory.lastKind;
    sightings_ = memory.sightings;
    if (!memory.turn) return true;

    const ComputerMemory::Turn& turn = *memory.turn;
    if (!current) return refuse(reason, "a computer player remembers a turn nobody plays");
    Player& player = *current;
    // The test for a negative actionsSeen comes before the cast, which would turn it into a huge
    // number. It may equal recordSize, when the whole record has been seen.
    if (turn.actions < 0 || turn.actions > actionsPerTurn + 1 || turn.actionsSeen < 0 ||
        static_cast<uint64_t>(turn.actionsSeen) > recordSize)
        return refuse(reason, "a computer player's turn is out of range");
    // Tells matchResumed that there is a turn to adopt.
    recalledTurn_ = true;
    actionsThisTurn_ = turn.actions;
    cardsDrawn_ = turn.cardsDrawn;
    actionsSeen_ = static_cast<size_t>(turn.actionsSeen);
    for (const int32_t index : turn.triedCards) {
        if (index < 0 || static_cast<size_t>(index) >= player.hand().size())
            return refuse(reason, "a computer player remembers a card not in the hand");
        cardsTried_.insert(player.hand()[static_cast<size_t>(index)].get());
    }
    for (const auto& [x, y] : turn.suspects) {
        Cell* cell = map.cellAt(x, y);
        if (!cell) return refuse(reason, "a computer player remembers a missing cell");
        suspects_.push_back(cell);
    }
    for (const Place& place : turn.doneUnits) {
        Unit* unit = ownUnitAt(map, place, player);
        if (!unit) return refuse(reason, "a computer player remembers a unit that is not there");
        doneUnits_.insert(unit);
    }
    for (const auto& [place, count] : turn.unitActions) {
        Unit* unit = ownUnitAt(map, place, player);
        if (!unit || count < 0 || count > actionsPerTurn + 1)
            return refuse(reason, "a computer player remembers a unit that is not there");
        unitActions_[unit] = count;
    }

    goals_ = std::make_unique<GoalFields>(map);
    if (!goals_->remakeFields(turn.fields)) return refuse(reason, "a computer player's goals are unreadable");
    // Without a saved view there is no order of units to restore either, as memory writes the
    // order only along with a view.
    if (!turn.viewMade) return true;
    std::vector<const Cell*> ownCells;
    for (const auto& [x, y] : turn.viewOwnCells) {
        const Cell* cell = map.cellAt(x, y);
        if (!cell) return refuse(reason, "a computer player remembers a missing cell");
        ownCells.push_back(cell);
    }
    view_ = std::make_unique<BattleView>(map, player, ownCells);
    // The suspected covers are not part of what the view is built from, so they are marked again
    // from suspects_, which has to be filled by now.
    for (const Cell* cover : suspects_)
        view_->markSuspectedAmbush(*cover);
    // Units that changed since it last looked are looked at again next.
    const auto [own, others] = seenMixes(map, player);
    // One more than the present mix is sure to differ from it: if the mix is 70 and a change was
    // pending, 71 is stored and the next comparison finds the change.
    ownSeen_ = turn.ownChanged ? own + 1 : own;
    enemiesSeen_ = turn.othersChanged ? others + 1 : others;
    // firstUndone may equal the size, meaning no unit is left: for three units, 0 to 3 pass and 4
    // is refused.
    if (turn.order.size() != turn.orderDone.size() || turn.firstUndone < 0 ||
        static_cast<size_t>(turn.firstUndone) > turn.order.size())
        return refuse(reason, "a computer player's order of units is unreadable");
    for (const Place& place : turn.order) {
        Unit* unit = ownUnitAt(map, place, player);
        if (!unit) return refuse(reason, "a computer player remembers a unit that is not there");
        order_.push_back(unit);
    }
    orderDone_ = turn.orderDone;
    firstUndone_ = static_cast<size_t>(turn.firstUndone);
    return true;
}

// Ties the recalled state to the resumed match, once, after recall. Without the new turnKey_,
// memory would take the recalled turn for an old one and leave it out; clearing the flag makes a
// further call do nothing.
void ComputerPlayer::matchResumed() {
    if (!recalledTurn_) return;
    recalledTurn_ = false;
    turnKey_ = currentTurnKey();
    goalsMatch_ = matchGeneration();
}

}  // namespace varnholt
