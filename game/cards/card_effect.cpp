/*
 * Carries out the effects of cards on the map and its players. Card::applyEffects offers each
 * effect the unit, the building, its owner, the terrain, the cell and the card's owner in turn,
 * and the first false stops the card. An effect overrides only the targets it acts on and inherits
 * agreement for the rest. Effects are shared between cards, so all changes go to the target and
 * none to the effect.
 */
#include "game/cards/card_effect.h"

#include <algorithm>
#include <memory>

#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/saturating.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

// True here means no objection. With false, a GloryRemover would fail on any cell where a unit
// stands, because the unit is asked before the building's owner.
bool CardEffect::applyToCellFor(Cell&, Player&) const { return true; }
bool CardEffect::applyToCell(Cell&) const { return true; }
bool CardEffect::applyToPlayer(Player&) const { return true; }
bool CardEffect::applyToTerrain(Terrain&) const { return true; }
bool CardEffect::applyToUnit(Unit&) const { return true; }
bool CardEffect::applyToBuilding(Building&) const { return true; }

namespace {
namespace stat {
constexpr int32_t attack = 0, minRange = 1, maxRange = 2, movement = 3, defense = 5, health = 6, maxHealth = 7,
                  sight = 8, gloryMod = 9;
}

// Stats and modifiers come from data files: sums stop at the ends of the
// 32-bit range rather than wrap.
void add(int32_t& stat, int32_t modifier) { stat = saturatingAdd(stat, modifier); }

// The modifier may be negative. Health 8 of 10 with 5 added gives 13, cut to 10; there is no lower
// stop at 0, so callers handle a health of 0 or less.
void raiseHealth(PlayerOwned& object, int32_t modifier) {
    add(object.health, modifier);
    if (object.health > object.maxHealth) object.health = object.maxHealth;
}
}  // namespace

bool StatChanger::applyToUnit(Unit& unit) const {
    switch (stat) {
        case stat::attack: add(unit.attack, modifier); return true;
        case stat::minRange: add(unit.minRange, modifier); return true;
        case stat::maxRange: add(unit.maxRange, modifier); return true;
        case stat::movement: add(unit.movement, modifier); return true;
        case stat::defense: add(unit.defense, modifier); return true;
        case stat::health:
            raiseHealth(unit, modifier);
            // A unit without health leaves the map, as in combat; it counts
            // as nobody's kill.
            if (unit.health <= 0 && unit.cell()) unit.cell()->map().removeObject(&unit);
            return true;
        // Only the limit moves. Health above a lowered limit stays until raiseHealth next runs.
        case stat::maxHealth: add(unit.maxHealth, modifier); return true;
        case stat::sight: add(unit.sight, modifier); return true;
        // A stat that units lack refuses the whole card: stat 9 fails where a unit stands, even
        // with a building on the same cell.
        default: return false;
    }
}

bool StatChanger::applyToBuilding(Building& building) const {
    switch (stat) {
        case stat::defense: add(building.defense, modifier); return true;
        // Unlike a unit, a building at 0 health or less is not removed here.
        case stat::health: raiseHealth(building, modifier); return true;
        case stat::sight: add(building.sight, modifier); return true;
        case stat::gloryMod: building.gloryMod += static_cast<float>(modifier); return true;
        default: return false;
    }
}

// Every check comes before the removal, so a refusal leaves the unit where it was.
bool UnitPromoter::applyToUnit(Unit& unit) const {
    if (unit.kills < requiredKills) return false;
    if (std::find(legal.begin(), legal.end(), unit.id) == legal.end()) return false;
    // Without a definition for the new kind there is nothing to promote to:
    // the unit stays rather than vanish for nothing.
    if (!unitDefinitions().count(newId)) return false;
    Cell* cell = unit.cell();
    Player* owner = unit.owner();
    if (!cell || !owner) return false;
    GameMap& map = cell->map();
    // Copied while the unit is still on the map; after its removal only these values are used.
    const int32_t x = cell->x(), y = cell->y(), ownerId = owner->id();
    map.removeObject(&unit);
    map.placeNewUnit(newId, ownerId, x, y);
    return true;
}

bool GloryRemover::applyToPlayer(Player& player) const {
    // Worked out in 64 bits so that it cannot overflow. Glory 3 less 5 gives -2 and becomes 0; a
    // negative amount adds glory, up to the 32-bit maximum.
    const int64_t left = static_cast<int64_t>(player.glory) - amount;
    player.glory = left < 1 ? 0 : static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
    return true;
}

bool CardDiscarder::applyToPlayer(Player& player) const {
    // An empty hand has nothing more to lose, however many the card names.
    for (int32_t i = 0; i < cards && !player.hand().empty(); ++i)
        player.discardRandomCard();
    // Discarding fewer cards than named, or none, still counts as having taken place.
    return true;
}

bool ObjectProducer::applyToCellFor(Cell& cell, Player& player) const {
    GameMap& map = cell.map();
    switch (layer) {
        case buildingLayer:
        case unitLayer: {
            std::unique_ptr<PlayerOwned> object;
            if (layer == buildingLayer)
                object = createBuilding(id);
            else
                object = createUnit(id);
            if (!object) return false;
            // The map takes the object over, and its answer decides whether the card goes on.
            return map.placeOwned(std::move(object), player.id(), cell.x(), cell.y());
        }
        case terrainLayer: {
            // An unknown kind of terrain would leave the cell impassable for good.
            if (!terrainDefinitions().count(id)) return false;
            // The old terrain goes only once the new kind is known to exist.
            if (GameObject* old = cell.objectAt(terrainLayer)) map.removeObject(old);
            map.placeNewTerrain(id, cell.x(), cell.y());
            return true;
        }
        default: return false;
    }
}

}  // namespace varnholt
