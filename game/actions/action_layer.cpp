#include "game/actions/action_layer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <utility>

#include "game/actions/action_layer_state.h"
#include "game/cards/card.h"
#include "game/cards/card_target.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {

// What the program installs in the layer once at start-up, for every match
// it plays (unlike the match's own state, see action_layer_state.h).
struct InstalledServices {
    EditRunner editRunner = nullptr;
};
InstalledServices installed;

bool isCurrentPlayers(const PlayerOwned& object) {
    Player* player = currentPlayer();
    return player && object.owner() == player;
}

Cell* cellAt(int32_t x, int32_t y) {
    GameMap* map = currentMap();
    return map ? map->cellAt(x, y) : nullptr;
}

Unit* actingUnit(const Action& action) {
    Cell* cell = cellAt(action.x, action.y);
    auto* unit = cell ? dynamic_cast<Unit*>(cell->objectAt(unitLayer)) : nullptr;
    return unit && isCurrentPlayers(*unit) ? unit : nullptr;
}

Building* actingBuilding(const Action& action) {
    Cell* cell = cellAt(action.x, action.y);
    auto* building = cell ? dynamic_cast<Building*>(cell->objectAt(buildingLayer)) : nullptr;
    return building && isCurrentPlayers(*building) ? building : nullptr;
}

const CellPathNode* nodeFor(const PathNodes& nodes, const Cell* cell) {
    for (const CellPathNode* node : nodes)
        if (node->cell == cell) return node;
    return nullptr;
}

const UnitInfo* unitInfo(int32_t id) {
    const auto found = unitDefinitions().find(id);
    return found == unitDefinitions().end() ? nullptr : &found->second;
}

// The unit the attack may hit at the target: an enemy's (by owner ID) that
// the attacker's owner sees.
Unit* attackTarget(Unit& attacker, Cell& target) {
    auto* defender = dynamic_cast<Unit*>(target.objectAt(unitLayer));
    if (!defender || !defender->owner() || !attacker.owner()) return nullptr;
    if (defender->owner()->id() == attacker.owner()->id()) return nullptr;
    return defender->isVisibleTo(*attacker.owner()) ? defender : nullptr;
}

// What a check found, for the apply to act on: the objects and cells the
// action names, looked up once. An apply follows its check at once, with
// nothing changed in between, so what the check judged is what it changes.
struct Resolved {
    Player* player = nullptr;      // the current player, who acts
    Unit* unit = nullptr;          // the acting unit
    Building* building = nullptr;  // the producing building, or the one a capture takes
    Cell* target = nullptr;        // the cell aimed at or walked to
    Unit* defender = nullptr;      // the unit an attack hits
    // A move's destination in the unit's known reach (valid until the reach
    // is searched again or forgotten, which the walk does after using it).
    const CellPathNode* destination = nullptr;
};

// What an apply did: the result, and what taking it back needs when it can be.
struct Applied {
    ActionResult result{true, true};
    std::optional<UndoableMove> undo;
};

// The acting unit, for the checks of the unit's actions.
bool resolveUnit(const Action& action, Resolved& resolved) {
    resolved.unit = actingUnit(action);
    return resolved.unit != nullptr;
}

Refusal checkMove(const Action& action, Resolved& resolved) {
    if (!resolveUnit(action, resolved)) return Refusal::noUnit;
    Unit& unit = *resolved.unit;
    if (!mayMove(unit)) return Refusal::unitIsDone;
    resolved.target = cellAt(action.targetX, action.targetY);
    if (!resolved.target) return Refusal::noSuchCell;
    resolved.destination = nodeFor(reachOf(unit), resolved.target);
    return resolved.destination ? Refusal::legal : Refusal::notReachable;
}

// Attacks and bombardments: both hit a cell in the unit's range.
Refusal checkStrike(const Action& action, Resolved& resolved, bool bombard) {
    if (!resolveUnit(action, resolved)) return Refusal::noUnit;
    Unit& unit = *resolved.unit;
    if (bombard && !unit.canBombard) return Refusal::cannotDoThat;
    if (!(bombard ? mayBombard(unit) : mayAttack(unit))) return Refusal::unitIsDone;
    resolved.target = cellAt(action.targetX, action.targetY);
    if (!resolved.target) return Refusal::noSuchCell;
    if (!nodeFor(unit.attackableCells(), resolved.target)) return Refusal::noTarget;
    // Bombardment may aim at any square in range, seen or not.
    if (bombard) return Refusal::legal;
    resolved.defender = attackTarget(unit, *resolved.target);
    return resolved.defender ? Refusal::legal : Refusal::noTarget;
}

Refusal checkAttack(const Action& action, Resolved& resolved) { return checkStrike(action, resolved, false); }
Refusal checkBombard(const Action& action, Resolved& resolved) { return checkStrike(action, resolved, true); }

Refusal checkAmbush(const Action& action, Resolved& resolved) {
    if (!resolveUnit(action, resolved)) return Refusal::noUnit;
    const Unit& unit = *resolved.unit;
    if (!unit.canAmbush) return Refusal::cannotDoThat;
    if (action.value < 0 || action.value > 3) return Refusal::noTarget;
    if (unit.isExhausted()) return Refusal::unitIsDone;
    return mayAmbush(unit) ? Refusal::legal : Refusal::noCover;
}

Refusal checkCapture(const Action& action, Resolved& resolved) {
    if (!resolveUnit(action, resolved)) return Refusal::noUnit;
    const Unit& unit = *resolved.unit;
    if (!unit.canCapture) return Refusal::cannotDoThat;
    if (unit.isExhausted() || unit.hasAttackedThisTurn()) return Refusal::unitIsDone;
    resolved.building = capturableBuildingUnder(unit);
    return resolved.building ? Refusal::legal : Refusal::noTarget;
}

Refusal checkEndUnit(const Action& action, Resolved& resolved) {
    if (!resolveUnit(action, resolved)) return Refusal::noUnit;
    return mayEndUnit(*resolved.unit) ? Refusal::legal : Refusal::unitIsDone;
}

Refusal checkProduce(const Action& action, Resolved& resolved) {
    resolved.building = actingBuilding(action);
    if (!resolved.building) return Refusal::noBuilding;
    const UnitInfo* info = unitInfo(action.value);
    const auto& list = resolved.building->production;
    if (!info || std::find(list.begin(), list.end(), action.value) == list.end()) return Refusal::cannotDoThat;
    return gloryBuys(resolved.player->glory, info->cost) ? Refusal::legal : Refusal::tooLittleGlory;
}

Refusal checkPlayCard(const Action& action, Resolved& resolved) {
    if (action.value < 0 || static_cast<size_t>(action.value) >= resolved.player->hand().size())
        return Refusal::noSuchCard;
    resolved.target = cellAt(action.targetX, action.targetY);
    return resolved.target ? Refusal::legal : Refusal::noSuchCell;
}

Refusal checkEdit(const Action& action, Resolved&) {
    const EditRunner runner = installed.editRunner;
    return runner && runner(action.text, false) ? Refusal::legal : Refusal::notAnAction;
}

// Drawing cards and ending the turn are open to the current player at any time.
Refusal alwaysLegal(const Action&, Resolved&) { return Refusal::legal; }

// The enemy units that `viewer` sees now, in address order: from the
// players' lists, which are far shorter than the map.
std::vector<const PlayerOwned*> enemiesSeenBy(const Player& viewer) {
    std::vector<const PlayerOwned*> seen;
    const GameMap& map = *currentMap();
    for (int32_t id = 0; id <= map.playerCount(); ++id) {
        const Player* other = map.player(id);
        if (other == &viewer) continue;
        for (const PlayerOwned* object : other->ownedObjects())
            if (object->layer() == unitLayer && object->isVisibleTo(viewer)) seen.push_back(object);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
}

// Walks the move and keeps what undoing it would need, if it reveals nothing
// and a person moved: a computer seat never takes a move back, and telling
// whether a walk revealed anything looks at every enemy twice.
Applied applyMove(const Action& action, const Resolved& resolved) {
    Unit& unit = *resolved.unit;
    Player& owner = *unit.owner();
    const bool keepUndo = !owner.seat.computer;
    UndoableMove undo;
    std::vector<const PlayerOwned*> seenBefore;
    if (keepUndo) {
        undo.move = action;
        undo.before = unit.turnState();
        undo.visionEnabled = unit.visionEnabled;
        undo.visionOrigin = unit.visionOrigin();
        undo.visionReach = unit.visionReach();
        seenBefore = enemiesSeenBy(owner);
    }
    const int32_t health = unit.health;

    // The path from the check's search. The walk changes the map, so the
    // search is of no further use.
    unit.setPath(pathTo(*resolved.destination));
    forgetReach();
    const ObjectWatch watch(unit);
    unit.walkToEnd();
    Applied applied;
    if (!keepUndo) return applied;
    // Struck by an ambush, stopped by one or by a hidden unit: revealed.
    if (!watch.object() || !unit.cell() || unit.health != health || unit.turnOver()) return applied;
    const std::vector<const PlayerOwned*> seenAfter = enemiesSeenBy(owner);
    if (!std::includes(seenBefore.begin(), seenBefore.end(), seenAfter.begin(), seenAfter.end())) return applied;
    undo.endX = unit.cell()->x();
    undo.endY = unit.cell()->y();
    undo.recordSize = matchRecord().actions.size();
    applied.undo = std::move(undo);
    return applied;
}

Applied applyAttack(const Action&, const Resolved& resolved) {
    resolved.unit->attackUnit(*resolved.defender);
    return {};
}

Applied applyBombard(const Action&, const Resolved& resolved) {
    resolved.unit->bombard(*resolved.target);
    return {};
}

Applied applyAmbush(const Action& action, const Resolved& resolved) {
    Unit& unit = *resolved.unit;
    unit.setAmbush(unit.ambushCone(action.value));
    return {};
}

Applied applyCapture(const Action&, const Resolved& resolved) {
    resolved.unit->capture(*resolved.building);
    return {};
}

Applied applyEndUnit(const Action&, const Resolved& resolved) {
    resolved.unit->stop();
    return {};
}

Applied applyProduce(const Action& action, const Resolved& resolved) {
    return {{true, resolved.building->produceUnit(action.value)}, {}};
}

Applied applyDrawCards(const Action&, const Resolved& resolved) {
    resolved.player->fillHand();
    return {};
}

Applied applyPlayCard(const Action& action, const Resolved& resolved) {
    return {{true, resolved.player->playCard(action.value, *resolved.target)}, {}};
}

Applied applyEndTurn(const Action&, const Resolved&) {
    advanceTurn();
    return {};
}

Applied applyEdit(const Action& action, const Resolved&) {
    installed.editRunner(action.text, true);
    return {};
}

// One row for every kind of action: how it is judged and applied, and how
// the match keeps it.
struct ActionRule {
    ActionKind kind;
    // Judges the action for the current player (its turn and the match are
    // checked before), filling in what the apply acts on.
    Refusal (*check)(const Action&, Resolved&);
    Applied (*apply)(const Action&, const Resolved&);
    // It goes onto the match's record (which saves and replays hold).
    bool recorded;
    // Its apply may leave what taking it back needs: the last action applied
    // can then be undone.
    bool undoable;
};

constexpr std::array<ActionRule, actionKindCount> actionRules = {{
    {ActionKind::move, checkMove, applyMove, true, true},
    {ActionKind::attack, checkAttack, applyAttack, true, false},
    {ActionKind::bombard, checkBombard, applyBombard, true, false},
    {ActionKind::ambush, checkAmbush, applyAmbush, true, false},
    {ActionKind::capture, checkCapture, applyCapture, true, false},
    {ActionKind::endUnit, checkEndUnit, applyEndUnit, true, false},
    {ActionKind::produce, checkProduce, applyProduce, true, false},
    {ActionKind::drawCards, alwaysLegal, applyDrawCards, true, false},
    {ActionKind::playCard, checkPlayCard, applyPlayCard, true, false},
    {ActionKind::endTurn, alwaysLegal, applyEndTurn, true, false},
    {ActionKind::edit, checkEdit, applyEdit, true, false},
}};

constexpr bool everyKindInItsRow() {
    for (size_t i = 0; i < actionRules.size(); ++i)
        if (static_cast<size_t>(actionRules[i].kind) != i) return false;
    return true;
}
static_assert(everyKindInItsRow(), "the rules have one row per action kind, in the order of ActionKind");

// The whole check: a match, the acting player's turn, and the kind's own.
Refusal judge(const Action& action, Resolved& resolved) {
    resolved.player = currentPlayer();
    if (!currentMap() || !resolved.player) return Refusal::noMatch;
    if (action.player != resolved.player->id()) return Refusal::notYourTurn;
    const auto row = static_cast<size_t>(action.kind);
    if (row >= actionRules.size()) return Refusal::notAnAction;
    return actionRules[row].check(action, resolved);
}

Action forCurrentPlayer(ActionKind kind) {
    Action action;
    action.kind = kind;
    if (Player* player = currentPlayer()) action.player = player->id();
    return action;
}

Action unitAction(ActionKind kind, const Unit& unit) {
    Action action = forCurrentPlayer(kind);
    if (const Cell* cell = unit.cell()) {
        action.x = cell->x();
        action.y = cell->y();
    }
    return action;
}

Action unitActionOn(ActionKind kind, const Unit& unit, const Cell& target) {
    Action action = unitAction(kind, unit);
    action.targetX = target.x();
    action.targetY = target.y();
    return action;
}

}  // namespace

const char* refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::legal: return "legal";
        case Refusal::noMatch: return "no match is being played";
        case Refusal::notYourTurn: return "it is not that player's turn";
        case Refusal::noSuchCell: return "no such cell";
        case Refusal::noUnit: return "no unit of the player's there";
        case Refusal::noBuilding: return "no building of the player's there";
        case Refusal::unitIsDone: return "the unit cannot do that any more this turn";
        case Refusal::notReachable: return "the unit cannot reach that cell";
        case Refusal::noTarget: return "nothing there to aim at";
        case Refusal::noCover: return "no cover to lie in wait";
        case Refusal::cannotDoThat: return "that is not possible there";
        case Refusal::tooLittleGlory: return "too little glory";
        case Refusal::noSuchCard: return "no such card in the hand";
        case Refusal::notTheCardsTarget: return "the card is not meant for that";
        case Refusal::cardHasNoEffect: return "the card would have no effect there";
        case Refusal::notAnAction: return "not an action";
    }
    return "unknown";
}

PathNodes moveReach(Unit& unit) { return reachOf(unit); }

bool mayMove(const Unit& unit) { return isCurrentPlayers(unit) && !unit.isExhausted() && !unit.hasMoved(); }

bool mayAttack(const Unit& unit) {
    return isCurrentPlayers(unit) && !unit.isExhausted() && !unit.hasAttackedThisTurn();
}

bool mayAmbush(const Unit& unit) {
    if (!isCurrentPlayers(unit) || !unit.canAmbush || unit.isExhausted() || !unit.cell()) return false;
    auto* terrain = dynamic_cast<const Terrain*>(unit.cell()->objectAt(terrainLayer));
    return terrain && terrain->grantsCover;
}

bool mayCapture(const Unit& unit) {
    return isCurrentPlayers(unit) && unit.canCapture && !unit.isExhausted() && !unit.hasAttackedThisTurn() &&
           capturableBuildingUnder(unit);
}

bool mayBombard(const Unit& unit) {
    return isCurrentPlayers(unit) && unit.canBombard && !unit.isExhausted() && !unit.hasAttackedThisTurn();
}

bool mayEndUnit(const Unit& unit) { return isCurrentPlayers(unit) && unit.hasMoved() && !unit.isExhausted(); }

bool unitCanStillAct(Unit& unit) {
    if (mayMove(unit) || mayCapture(unit)) return true;
    const bool attack = mayAttack(unit), bombard = mayBombard(unit);
    if (!attack && !bombard) return false;
    for (const CellPathNode* node : unit.attackableCells())
        if (attackTarget(unit, *node->cell)) return true;
    return false;
}

bool someUnitCanStillAct() {
    Player* player = currentPlayer();
    if (!player) return false;
    for (PlayerOwned* object : player->ownedObjects())
        if (auto* unit = dynamic_cast<Unit*>(object); unit && unit->cell() && unitCanStillAct(*unit)) return true;
    return false;
}

std::vector<Unit*> unitsThatCanStillAct() {
    std::vector<Unit*> units;
    Player* player = currentPlayer();
    if (!player) return units;
    for (PlayerOwned* object : player->ownedObjects())
        if (auto* unit = dynamic_cast<Unit*>(object); unit && unit->cell() && unitCanStillAct(*unit))
            units.push_back(unit);
    std::sort(units.begin(), units.end(), [](const Unit* a, const Unit* b) {
        const Cell &first = *a->cell(), &second = *b->cell();
        return first.y() != second.y() ? first.y() < second.y() : first.x() < second.x();
    });
    return units;
}

bool gloryBuys(int32_t glory, int32_t price) { return price < glory; }

Building* capturableBuildingUnder(const Unit& unit) {
    Cell* cell = unit.cell();
    auto* building = cell ? dynamic_cast<Building*>(cell->objectAt(buildingLayer)) : nullptr;
    return building && building->isEnemyOf(unit) ? building : nullptr;
}

Action moveAction(const Unit& unit, const Cell& to) { return unitActionOn(ActionKind::move, unit, to); }
Action attackAction(const Unit& unit, const Cell& target) { return unitActionOn(ActionKind::attack, unit, target); }
Action bombardAction(const Unit& unit, const Cell& target) { return unitActionOn(ActionKind::bombard, unit, target); }
Action ambushAction(const Unit& unit, int32_t direction) {
    Action action = unitAction(ActionKind::ambush, unit);
    action.value = direction;
    return action;
}
Action captureAction(const Unit& unit) { return unitAction(ActionKind::capture, unit); }
Action endUnitAction(const Unit& unit) { return unitAction(ActionKind::endUnit, unit); }

Action produceAction(const Building& building, int32_t unitId) {
    Action action = forCurrentPlayer(ActionKind::produce);
    if (const Cell* cell = building.cell()) {
        action.x = cell->x();
        action.y = cell->y();
    }
    action.value = unitId;
    return action;
}

Action drawCardsAction() { return forCurrentPlayer(ActionKind::drawCards); }

Action playCardAction(int32_t handPosition, const Cell& target) {
    Action action = forCurrentPlayer(ActionKind::playCard);
    action.value = handPosition;
    action.targetX = target.x();
    action.targetY = target.y();
    return action;
}

Action endTurnAction() { return forCurrentPlayer(ActionKind::endTurn); }

Action editAction(const std::string& consoleLine) {
    Action action = forCurrentPlayer(ActionKind::edit);
    action.text = consoleLine;
    return action;
}

void setEditRunner(EditRunner runner) { installed.editRunner = runner; }

Refusal checkAction(const Action& action) {
    Resolved resolved;
    return judge(action, resolved);
}

Refusal checkCardTarget(const Action& play) {
    if (play.kind != ActionKind::playCard) return Refusal::notAnAction;
    Resolved resolved;
    if (const Refusal refusal = judge(play, resolved); refusal != Refusal::legal) return refusal;
    const Player& player = *resolved.player;
    const Card& card = *player.hand()[static_cast<size_t>(play.value)];
    if (player.glory < card.playCost) return Refusal::tooLittleGlory;
    if (!isCardTarget(cardTarget(card), *resolved.target, player)) return Refusal::notTheCardsTarget;
    return cardTakesEffect(card, *resolved.target, player) ? Refusal::legal : Refusal::cardHasNoEffect;
}

ActionResult applyAction(const Action& action) {
    Resolved resolved;
    if (judge(action, resolved) != Refusal::legal) return {};
    const ActionRule& rule = actionRules[static_cast<size_t>(action.kind)];
    // Recorded first: an action may end the match (or start another, by an
    // edit), and what it did belongs to the record it was applied on.
    if (rule.recorded) mutableMatchRecord().actions.push_back(action);
    actionLayerState().lastMove.reset();
    Applied applied = rule.apply(action, resolved);
    assert(rule.undoable || !applied.undo);
    // Asked for again: the action may have put another match in place.
    if (applied.undo) actionLayerState().lastMove = std::move(applied.undo);
    // A player that fell in its own turn (the developer tools can do that)
    // plays no more of it: the next one's turn begins.
    if (const Player* player = currentPlayer(); player && !player->alive() && playersLeft() > 1) advanceTurn();
    return applied.result;
}

Unit* undoableUnit() {
    const std::optional<UndoableMove>& lastMove = actionLayerState().lastMove;
    if (!lastMove) return nullptr;
    const MatchRecord& record = matchRecord();
    if (record.actions.size() != lastMove->recordSize || record.actions.back() != lastMove->move) return nullptr;
    Cell* end = cellAt(lastMove->endX, lastMove->endY);
    auto* unit = end ? dynamic_cast<Unit*>(end->objectAt(unitLayer)) : nullptr;
    return unit && isCurrentPlayers(*unit) ? unit : nullptr;
}

bool canUndoMove() { return undoableUnit() != nullptr; }

bool undoMove() {
    Unit* unit = undoableUnit();
    std::optional<UndoableMove>& lastMove = actionLayerState().lastMove;
    Cell* start = unit ? cellAt(lastMove->move.x, lastMove->move.y) : nullptr;
    if (!start || !start->placeQuietly(*unit)) return false;
    unit->restoreTurnState(std::move(lastMove->before));
    unit->visionEnabled = lastMove->visionEnabled;
    unit->restoreVision(lastMove->visionOrigin, lastMove->visionReach);
    mutableMatchRecord().actions.pop_back();
    lastMove.reset();
    return true;
}

}  // namespace varnholt
