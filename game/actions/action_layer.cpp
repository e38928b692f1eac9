#include "game/actions/action_layer.h"

#include <algorithm>
#include <cassert>
#include <optional>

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

EditRunner editRunner = nullptr;

// What undoing the last move needs: the unit as it was, and where it went.
struct UndoableMove {
    uint64_t generation = 0;
    size_t recordSize = 0;
    Action move;
    int32_t endX = 0, endY = 0;
    Unit::TurnState before;
    bool visionEnabled = true;
    Cell* visionOrigin = nullptr;
    int32_t visionReach = 0;
};
std::optional<UndoableMove> lastMove;

// The last reach searched for a move, and what it depended on: the unit, its
// cell, movement and owner, and the map's count of changes. Asked again while
// all of that is the same, the search would find the same cells and paths,
// so whoever chose a move from it (a computer player), the move's check and
// the walk share one search.
struct KnownReach {
    const Unit* unit = nullptr;
    uint64_t match = 0;
    const GameMap* map = nullptr;
    uint64_t changes = 0;
    const Cell* from = nullptr;
    int32_t movement = 0, movementType = 0;
    const Player* owner = nullptr;
    PathNodes reach;

    bool sameSearch(const KnownReach& other) const {
        return unit == other.unit && match == other.match && map == other.map && changes == other.changes &&
               from == other.from && movement == other.movement && movementType == other.movementType &&
               owner == other.owner;
    }
};
KnownReach knownReach;

[[maybe_unused]] bool sameNodes(const PathNodes& a, const PathNodes& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const CellPathNode &x = *a[i], &y = *b[i];
        if (x.cell != y.cell || x.cost != y.cost ||
            (x.previous ? x.previous->cell : nullptr) != (y.previous ? y.previous->cell : nullptr))
            return false;
    }
    return true;
}

const PathNodes& reachOf(Unit& unit) {
    Cell* from = unit.cell();
    KnownReach key{&unit,
                   matchGeneration(),
                   from ? &from->map() : nullptr,
                   from ? from->map().changeCount() : 0,
                   from,
                   unit.movement,
                   unit.movementType,
                   unit.owner(),
                   {}};
    if (!key.sameSearch(knownReach)) {
        key.reach = unit.reachableCells();
        knownReach = std::move(key);
    }
    // The test builds check that a change the count missed cannot go unseen.
    assert(sameNodes(knownReach.reach, unit.reachableCells()));
    return knownReach.reach;
}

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

Refusal checkUnitAction(const Action& action) {
    Unit* unit = actingUnit(action);
    if (!unit) return Refusal::noUnit;
    switch (action.kind) {
        case ActionKind::move: {
            if (!mayMove(*unit)) return Refusal::unitIsDone;
            Cell* to = cellAt(action.targetX, action.targetY);
            if (!to) return Refusal::noSuchCell;
            return nodeFor(reachOf(*unit), to) ? Refusal::legal : Refusal::notReachable;
        }
        case ActionKind::attack:
        case ActionKind::bombard: {
            const bool bombard = action.kind == ActionKind::bombard;
            if (bombard && !unit->canBombard) return Refusal::cannotDoThat;
            if (!(bombard ? mayBombard(*unit) : mayAttack(*unit))) return Refusal::unitIsDone;
            Cell* target = cellAt(action.targetX, action.targetY);
            if (!target) return Refusal::noSuchCell;
            if (!nodeFor(unit->attackableCells(), target)) return Refusal::noTarget;
            // Bombardment may aim at any square in range, seen or not.
            if (!bombard && !attackTarget(*unit, *target)) return Refusal::noTarget;
            return Refusal::legal;
        }
        case ActionKind::ambush:
            if (!unit->canAmbush) return Refusal::cannotDoThat;
            if (action.value < 0 || action.value > 3) return Refusal::noTarget;
            if (unit->isExhausted()) return Refusal::unitIsDone;
            return mayAmbush(*unit) ? Refusal::legal : Refusal::noCover;
        case ActionKind::capture:
            if (!unit->canCapture) return Refusal::cannotDoThat;
            if (unit->isExhausted() || unit->hasAttackedThisTurn()) return Refusal::unitIsDone;
            return capturableBuildingUnder(*unit) ? Refusal::legal : Refusal::noTarget;
        case ActionKind::endUnit: return mayEndUnit(*unit) ? Refusal::legal : Refusal::unitIsDone;
        default: return Refusal::notAnAction;
    }
}

Refusal checkProduce(const Action& action) {
    Building* building = actingBuilding(action);
    if (!building) return Refusal::noBuilding;
    const UnitInfo* info = unitInfo(action.value);
    const auto& list = building->production;
    if (!info || std::find(list.begin(), list.end(), action.value) == list.end()) return Refusal::cannotDoThat;
    return gloryBuys(currentPlayer()->glory, info->cost) ? Refusal::legal : Refusal::tooLittleGlory;
}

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
void walk(Unit& unit, Cell& target, const Action& action) {
    Player& owner = *unit.owner();
    const bool keepUndo = !owner.seat.computer;
    UndoableMove undo;
    std::vector<const PlayerOwned*> seenBefore;
    if (keepUndo) {
        undo.generation = matchGeneration();
        undo.move = action;
        undo.before = unit.turnState();
        undo.visionEnabled = unit.visionEnabled;
        undo.visionOrigin = unit.visionOrigin();
        undo.visionReach = unit.visionReach();
        seenBefore = enemiesSeenBy(owner);
    }
    const int32_t health = unit.health;

    // Checked just before: the same search. The walk changes the map, so
    // the search is of no further use.
    unit.setPath(pathTo(*nodeFor(reachOf(unit), &target)));
    knownReach = KnownReach();
    const ObjectWatch watch(unit);
    unit.walkToEnd();
    if (!keepUndo) return;
    // Struck by an ambush, stopped by one or by a hidden unit: revealed.
    if (!watch.object() || !unit.cell() || unit.health != health || unit.turnOver()) return;
    const std::vector<const PlayerOwned*> seenAfter = enemiesSeenBy(owner);
    if (!std::includes(seenBefore.begin(), seenBefore.end(), seenAfter.begin(), seenAfter.end())) return;
    undo.endX = unit.cell()->x();
    undo.endY = unit.cell()->y();
    undo.recordSize = matchRecord().actions.size();
    lastMove = std::move(undo);
}

ActionResult applyUnitAction(const Action& action) {
    Unit& unit = *actingUnit(action);
    Cell* target = cellAt(action.targetX, action.targetY);
    switch (action.kind) {
        case ActionKind::move: walk(unit, *target, action); break;
        case ActionKind::attack: unit.attackUnit(*attackTarget(unit, *target)); break;
        case ActionKind::bombard: unit.bombard(*target); break;
        case ActionKind::ambush: unit.setAmbush(unit.ambushCone(action.value)); break;
        case ActionKind::capture: unit.capture(*capturableBuildingUnder(unit)); break;
        case ActionKind::endUnit: unit.stop(); break;
        default: break;
    }
    return {true, true};
}

void fillHand(Player& player) {
    while (player.hand().size() < Player::handLimit) {
        const size_t before = player.hand().size();
        player.drawCard();
        if (player.hand().size() == before) break;
    }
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

void setEditRunner(EditRunner runner) { editRunner = runner; }

Refusal checkAction(const Action& action) {
    Player* player = currentPlayer();
    if (!currentMap() || !player) return Refusal::noMatch;
    if (action.player != player->id()) return Refusal::notYourTurn;
    switch (action.kind) {
        case ActionKind::move:
        case ActionKind::attack:
        case ActionKind::bombard:
        case ActionKind::ambush:
        case ActionKind::capture:
        case ActionKind::endUnit: return checkUnitAction(action);
        case ActionKind::produce: return checkProduce(action);
        case ActionKind::drawCards:
        case ActionKind::endTurn: return Refusal::legal;
        case ActionKind::playCard:
            if (action.value < 0 || static_cast<size_t>(action.value) >= player->hand().size())
                return Refusal::noSuchCard;
            return cellAt(action.targetX, action.targetY) ? Refusal::legal : Refusal::noSuchCell;
        case ActionKind::edit:
            return editRunner && editRunner(action.text, false) ? Refusal::legal : Refusal::notAnAction;
    }
    return Refusal::notAnAction;
}

namespace {

ActionResult applyLegalAction(const Action& action) {
    switch (action.kind) {
        case ActionKind::move:
        case ActionKind::attack:
        case ActionKind::bombard:
        case ActionKind::ambush:
        case ActionKind::capture:
        case ActionKind::endUnit: return applyUnitAction(action);
        case ActionKind::produce: {
            Building& building = *actingBuilding(action);
            return {true, building.produceUnit(action.value)};
        }
        case ActionKind::drawCards: fillHand(*currentPlayer()); return {true, true};
        case ActionKind::playCard:
            return {true, currentPlayer()->playCard(action.value, *cellAt(action.targetX, action.targetY))};
        case ActionKind::endTurn: advanceTurn(); return {true, true};
        case ActionKind::edit: editRunner(action.text, true); return {true, true};
    }
    return {true, true};
}

}  // namespace

ActionResult applyAction(const Action& action) {
    if (!isLegal(action)) return {};
    // Recorded first: an action may end the match (or start another, by an
    // edit), and what it did belongs to the record it was applied on.
    mutableMatchRecord().actions.push_back(action);
    lastMove.reset();
    const ActionResult result = applyLegalAction(action);
    // A player that fell in its own turn (the developer tools can do that)
    // plays no more of it: the next one's turn begins.
    if (const Player* player = currentPlayer(); player && !player->alive() && playersLeft() > 1) advanceTurn();
    return result;
}

Unit* undoableUnit() {
    if (!lastMove || lastMove->generation != matchGeneration()) return nullptr;
    const MatchRecord& record = matchRecord();
    if (record.actions.size() != lastMove->recordSize || record.actions.back() != lastMove->move) return nullptr;
    Cell* end = cellAt(lastMove->endX, lastMove->endY);
    auto* unit = end ? dynamic_cast<Unit*>(end->objectAt(unitLayer)) : nullptr;
    return unit && isCurrentPlayers(*unit) ? unit : nullptr;
}

bool canUndoMove() { return undoableUnit() != nullptr; }

bool undoMove() {
    Unit* unit = undoableUnit();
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
