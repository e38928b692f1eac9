#pragma once

#include <cstdint>
#include <vector>

#include "game/actions/action.h"
#include "game/map/range_search.h"

// The one way a match changes during play: every action is checked, then
// applied, then recorded. The menus and cursors ask the same checks to decide
// what to offer, and saves, replays and computer players go through here too.

namespace varnholt {

class Building;
class Cell;
class Unit;

// Why an action cannot be applied now; `legal` when it can.
enum class Refusal {
    legal,
    noMatch,
    notYourTurn,
    noSuchCell,
    noUnit,        // no unit of the current player's at (x, y)
    noBuilding,    // no building of the current player's at (x, y)
    unitIsDone,    // exhausted, or it already did what the action asks
    notReachable,  // a move's destination
    noTarget,      // nothing there that the action may hit
    noCover,       // an ambush outside cover
    cannotDoThat,  // the unit lacks the ability, or the building the product
    tooLittleGlory,
    noSuchCard,
    notTheCardsTarget,  // not what the card is meant for (see checkCardTarget)
    cardHasNoEffect,    // the card would not take effect there
    notAnAction,        // an edit that is no match-changing developer command
};
const char* refusalText(Refusal refusal);

// What a unit of the current player may do now, whatever the target: the
// unit menu's enabled items.
bool mayMove(const Unit& unit);
bool mayAttack(const Unit& unit);
bool mayAmbush(const Unit& unit);
bool mayCapture(const Unit& unit);
bool mayBombard(const Unit& unit);
bool mayEndUnit(const Unit& unit);
// The cells the unit could move to now, its own first, each with its path: the
// search a move's check makes. Asked again while nothing it depends on has
// changed, it is the same search and is not made again, so a move chosen
// from it is checked and walked without searching once more.
PathNodes moveReach(Unit& unit);
// Whether the unit can still do something that matters this turn: move,
// hit an enemy unit its player sees in its range, or capture. (Ambushing and
// bombarding blind are choices, not work left undone.)
bool unitCanStillAct(Unit& unit);
// Whether any unit of the current player can still act.
bool someUnitCanStillAct();
// The units of the current player that can still act, row by row and left to
// right in each row: an order that stays put while they act.
std::vector<Unit*> unitsThatCanStillAct();
// The building under the unit that it could capture, if any.
Building* capturableBuildingUnder(const Unit& unit);

// Whether a player with that much glory may buy a unit of that price: only
// when some glory is left over afterwards (a unit never takes all of it).
bool gloryBuys(int32_t glory, int32_t price);

// Actions for the current player, made from what the interface holds.
Action moveAction(const Unit& unit, const Cell& to);
Action attackAction(const Unit& unit, const Cell& target);
Action bombardAction(const Unit& unit, const Cell& target);
Action ambushAction(const Unit& unit, int32_t direction);
Action captureAction(const Unit& unit);
Action endUnitAction(const Unit& unit);
Action produceAction(const Building& building, int32_t unitId);
Action drawCardsAction();
Action playCardAction(int32_t handPosition, const Cell& target);
Action endTurnAction();
Action editAction(const std::string& consoleLine);

Refusal checkAction(const Action& action);
inline bool isLegal(const Action& action) { return checkAction(action) == Refusal::legal; }

// What the card cursor offers a person: a card play that checkAction allows,
// that the player can pay for, on what the card is meant for (cardTarget:
// Rally on one of the player's own units) and where it would take effect
// (cardTakesEffect, as the player sees the cell). The rules themselves accept
// any cell, where a card may fail or do nothing, and the computer players
// and saved records go by them.
Refusal checkCardTarget(const Action& play);

struct ActionResult {
    bool applied = false;    // it was legal, took place and is on the record
    bool succeeded = false;  // what the player wanted happened (a card took effect)
};
// Applies a legal action at once (a move walks all its steps now) and
// appends it to the match's record; an illegal one changes nothing.
ActionResult applyAction(const Action& action);

// Undo of a move: the last action applied, when it was a move that revealed
// nothing (no ambush sprang, no hidden unit was bumped into, no enemy unit
// came into sight), can be taken back. The unit returns to its cell with its
// state before the move, and the move leaves the record. Nothing else can be
// undone. What undo keeps, like the move search above, belongs to the match
// it was made in: a match started, loaded or ended leaves nothing to undo.
bool canUndoMove();
// The unit whose move can be undone; none when there is nothing to undo.
Unit* undoableUnit();
bool undoMove();

// Runs an edit's console line (with `run` false, only answers whether the
// line is a developer command that changes the match). The console commands
// install it, so that the rules need not know them; without one, edits are
// refused.
using EditRunner = bool (*)(const std::string& line, bool run);
void setEditRunner(EditRunner runner);

}  // namespace varnholt
