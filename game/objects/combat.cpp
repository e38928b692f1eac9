// The combat rules of units: attack with counter-attack, bombardment,
// capture, and the ambush that strikes the first enemy entering its cone.

#include "game/objects/combat.h"

#include <cstdlib>
#include <vector>

#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "game/objects/rule_events.h"
#include "game/objects/saturating.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {

int64_t distance(const Cell& a, const Cell& b) {
    return std::llabs(int64_t{a.x()} - b.x()) + std::llabs(int64_t{a.y()} - b.y());
}

// Takes the damage off; true when that leaves the object at 0 health or less.
bool hurt(PlayerOwned& object, int32_t damage) {
    object.health = saturatingSub(object.health, damage);
    return object.health <= 0;
}

// Destroys an object that stands on a map; the caller must not touch it after.
void destroy(PlayerOwned& object) {
    Cell* cell = object.cell();
    if (!cell) return;
    if (RuleEvents* events = ruleEvents()) events->objectDestroyed(object);
    cell->map().removeObject(&object);
}

void tellAttacked(Unit& attacker, Cell* target, const Strike& strike) {
    if (RuleEvents* events = ruleEvents(); events && target) events->unitAttacked(attacker, *target, strike);
}

// Hurts the struck unit and says so; true when that brings it down.
bool strike(Unit& attacker, Unit& struck, StrikeKind kind) {
    const int32_t before = struck.health;
    const bool fell = hurt(struck, computeDamage(attacker, struck));
    tellAttacked(attacker, struck.cell(), Strike{kind, &struck, before, struck.health});
    return fell;
}

}  // namespace

int32_t computeDamage(const Unit& attacker, const PlayerOwned& target) {
    const int64_t damage = int64_t{attacker.attack} - target.defense;
    return damage < 1 ? 1 : clampToInt32(damage);
}

bool canStrikeBack(const Unit& struck, const Unit& attacker) {
    if (!struck.cell() || !attacker.cell()) return false;
    const int64_t apart = distance(*struck.cell(), *attacker.cell());
    return struck.minRange <= apart && apart <= struck.maxRange;
}

void Unit::attackUnit(Unit& target) { attackUnitAs(target, StrikeKind::attack); }

void Unit::attackUnitAs(Unit& target, StrikeKind kind) {
    hasAttacked_ = true;
    if (strike(*this, target, kind)) {
        kills = saturatingAdd(kills, 1);
        destroy(target);
        return;
    }
    // A counter-attack counts no kill.
    if (!canStrikeBack(target, *this)) return;
    if (strike(target, *this, StrikeKind::counterAttack)) destroy(*this);  // nothing of this unit may be touched after
}

void Unit::bombard(Cell& cell) {
    hasAttacked_ = true;
    auto* target = dynamic_cast<PlayerOwned*>(cell.objectAt(unitLayer));
    if (!target || !target->isEnemyOf(*this)) {
        tellAttacked(*this, &cell, Strike{StrikeKind::bombardment, nullptr, 0, 0});
        return;
    }
    // No counter-attack and no kill; a unit left at 0 health goes like any
    // other destroyed unit.
    const int32_t before = target->health;
    const bool fell = hurt(*target, computeDamage(*this, *target));
    tellAttacked(*this, &cell,
                 Strike{StrikeKind::bombardment, dynamic_cast<const Unit*>(target), before, target->health});
    if (fell) destroy(*target);
}

int64_t captureBlow(const Unit& capturer) { return int64_t{captureStrengthPerAttack} * capturer.attack; }

int32_t captureStepsLeft(const Unit& capturer, const Building& building) {
    const int64_t blow = captureBlow(capturer);
    if (blow <= 0) return 0;
    const int64_t health = building.health;
    return health <= blow ? 1 : static_cast<int32_t>((health + blow - 1) / blow);
}

void Unit::capture(Building& building) {
    hasAttacked_ = true;
    building.health = saturatingSub(building.health, captureBlow(*this));
    if (building.health > 0) return;
    // Taking it from its old owner defeats that player when it was the
    // headquarters; the capture is told first, then the fall.
    const HeldFalls fallsAfterTheCapture;
    Player* from = building.owner();
    if (Player* taker = owner()) taker->addOwned(building);
    building.health = building.maxHealth;
    if (RuleEvents* events = ruleEvents()) events->buildingChangedHands(building, from);
}

PathNodes Unit::attackableCells() {
    if (!cell()) return {};
    const Cell& from = *cell();
    PathNodes cells = from.map().findReachable(*cell(), maxRange, UnitTraversalHelper<&Unit::rangeCost>(*this));
    cells.removeIf([&](const CellPathNode* node) { return distance(*node->cell, from) < minRange; });
    return cells;
}

std::vector<Cell*> Unit::ambushCone(int32_t direction) const {
    std::vector<Cell*> cone;
    if (!cell()) return cone;
    const GameMap& map = cell()->map();
    const int32_t left = (direction + 1) % 4;
    const int32_t right = (direction + 3) % 4;
    Cell* front = map.neighbour(cell(), direction);
    for (int32_t row = 0; row < 3 && front; ++row) {
        cone.push_back(front);
        for (int32_t side : {left, right}) {
            Cell* along = front;
            for (int32_t step = 0; step < row; ++step) {
                along = map.neighbour(along, side);
                if (!along) break;
                cone.push_back(along);
            }
        }
        front = map.neighbour(front, direction);
    }
    return cone;
}

void Unit::setAmbush(std::vector<Cell*> cells) {
    withdrawAmbush();
    std::erase(cells, nullptr);
    if (cells.empty()) return;
    for (Cell* watched : cells)
        watched->addListener(*this);
    stop();
    setAmbushing(true);
    ambushCells_ = std::move(cells);
}

void Unit::withdrawAmbush() {
    for (Cell* watched : ambushCells_)
        watched->removeListener(*this);
    ambushCells_.clear();
    // Watching nothing, it lies in wait for nothing.
    setAmbushing(false);
}

void Unit::onObjectEntered(GameObject& object) {
    if (object.layer() != unitLayer || !ambushing_) return;
    auto* target = dynamic_cast<Unit*>(&object);
    if (!target || !target->isEnemyOf(*this)) return;
    // The strike or the counter-attack may destroy either unit.
    const ObjectWatch self(*this);
    const ObjectWatch entering(*target);
    attackUnitAs(*target, StrikeKind::ambush);
    if (entering.object()) target->stop();
    if (self.object()) setAmbushing(false);
}

}  // namespace varnholt
