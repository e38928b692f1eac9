/*
 * Works out from a card's effects where it is meant to go, whether it would work there, and how to
 * describe it. cardTarget stops at the first effect that tells, and isCardTarget tests a cell
 * against that answer. cardTakesEffect is stricter: it copies the cell's numbers into a CellSketch
 * and runs the effects over it in order, so that later effects meet what earlier ones changed
 * while the real cell stays untouched. Both tests look units up through seenUnitOn, which keeps
 * them agreed on hidden units.
 */
#include "game/cards/card_target.h"

#include <algorithm>
#include <cstdint>

#include "corvane/text_utils.h"
#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/saturating.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
// The stats StatChanger knows (card_effect.h).
namespace stat {
// Code 4 has no name here; like other unlisted codes it lands in the default branches below, which
// refuse it or call it a change to nothing.
constexpr int32_t attack = 0, minRange = 1, maxRange = 2, movement = 3, defense = 5, health = 6, maxHealth = 7,
                  sight = 8, income = 9;
}

// Stats a building refuses. Defense, health and sight are missing because units and buildings both
// take them, income because it belongs to buildings alone.
bool unitOnlyStat(int32_t code) {
    return code == stat::attack || code == stat::minRange || code == stat::maxRange || code == stat::movement ||
           code == stat::maxHealth;
}

// A lower minimum range is a gain (the unit fires at closer quarters); every
// other stat is better higher.
bool helps(const StatChanger& change) {
    // A minimum range of -1 helps and +1 harms. A change of 0 would count as harm, so cardTarget
    // skips those before asking.
    return change.stat == stat::minRange ? change.modifier < 0 : change.modifier > 0;
}

// An empty layer and a unit the player cannot see give the same null, so callers cannot tell them
// apart.
const Unit* seenUnitOn(const Cell& cell, const Player& player) {
    const auto* unit = dynamic_cast<const Unit*>(cell.objectAt(unitLayer));
    return unit && unit->isVisibleTo(player) ? unit : nullptr;
}

const Building* buildingOn(const Cell& cell) { return dynamic_cast<const Building*>(cell.objectAt(buildingLayer)); }

// Compares identity, so an object without an owner belongs to no player.
bool ownedBy(const PlayerOwned& object, const Player& player) { return object.owner() == &player; }

// What the effects of a card would meet on a cell, changed as they would
// change it: enough to tell whether each one takes effect (card_effect.cpp).
struct CellSketch {
    // The unit numbers mean something only while this is true, and likewise the building numbers
    // with their own flag. Effects may switch the flags midway through a card.
    bool unit = false;
    int32_t unitId = 0, kills = 0, health = 0, maxHealth = 0;
    bool building = false;
    int32_t buildingHealth = 0, buildingMaxHealth = 0;
};

void raise(int32_t& health, int32_t maxHealth, int32_t modifier) {
    // The cap works upward only: 8 of 10 with +5 gives 10, while 3 with -5 gives -2, which the
    // caller has to deal with. The saturating sum keeps huge modifiers from overflowing before the
    // cap applies.
    health = std::min(saturatingAdd(health, modifier), maxHealth);
}

// Returns false when the unit refuses the effect. Effects that are neither stat changes nor
// promotions leave the unit alone and pass.
bool sketchOnUnit(const CardEffect& effect, CellSketch& sketch) {
    if (const auto* change = dynamic_cast<const StatChanger*>(&effect)) {
        switch (change->stat) {
            case stat::health:
                raise(sketch.health, sketch.maxHealth, change->modifier);
                // Without health it leaves the map.
                if (sketch.health <= 0) sketch.unit = false;
                // A deadly change still counts as taking effect. With the flag cleared, later
                // effects skip the unit, and an ObjectProducer may put a new one in its place.
                return true;
            // Current health is not lowered along with the maximum. At 10 of 10, a change of -4
            // leaves 10 of 6, and only a later health change brings it down to 6.
            case stat::maxHealth: sketch.maxHealth = saturatingAdd(sketch.maxHealth, change->modifier); return true;
            case stat::defense:
            case stat::sight: return true;
            // Income and unknown codes end here as refusals, so a visible unit standing on a
            // building stops an income card.
            default: return unitOnlyStat(change->stat);
        }
    }
    if (const auto* promoter = dynamic_cast<const UnitPromoter*>(&effect)) {
        const auto& legal = promoter->legal;
        if (sketch.kills < promoter->requiredKills) return false;
        // An empty list matches no unit, so such a promotion is refused for every one.
        if (std::find(legal.begin(), legal.end(), sketch.unitId) == legal.end()) return false;
        const auto made = unitDefinitions().find(promoter->newId);
        if (made == unitDefinitions().end()) return false;
        sketch.unitId = promoter->newId;
        // The new unit starts without kills and at full health. A second promotion on the same
        // card must therefore accept the new id and ask for no kills.
        sketch.kills = 0;
        sketch.health = sketch.maxHealth = made->second.health;
        return true;
    }
    return true;
}

// The stat alone decides, not the size of the change. That is how a leading attack change of 0
// keeps a card off buildings.
bool sketchOnBuilding(const CardEffect& effect, CellSketch& sketch) {
    const auto* change = dynamic_cast<const StatChanger*>(&effect);
    if (!change) return true;
    switch (change->stat) {
        // Unlike a unit, a building brought to 0 stays in the sketch, so producing another
        // building there is still refused.
        case stat::health: raise(sketch.buildingHealth, sketch.buildingMaxHealth, change->modifier); return true;
        case stat::defense:
        case stat::sight:
        case stat::income: return true;
        default: return false;
    }
}

// Covers the effects that create something; others pass. A unit or building needs a known id and a
// free layer, and once made it is what the card's remaining effects meet.
bool sketchForPlayer(const CardEffect& effect, CellSketch& sketch) {
    const auto* maker = dynamic_cast<const ObjectProducer*>(&effect);
    if (!maker) return true;
    switch (maker->layer) {
        case unitLayer: {
            const auto made = unitDefinitions().find(maker->id);
            if (made == unitDefinitions().end() || sketch.unit) return false;
            sketch.unit = true;
            sketch.unitId = maker->id;
            sketch.kills = 0;
            sketch.health = sketch.maxHealth = made->second.health;
            return true;
        }
        case buildingLayer: {
            const auto made = buildingDefinitions().find(maker->id);
            if (made == buildingDefinitions().end() || sketch.building) return false;
            sketch.building = true;
            sketch.buildingHealth = sketch.buildingMaxHealth = made->second.health;
            return true;
        }
        // Terrain replaces what is there, so only the id is checked, not what the cell holds.
        case terrainLayer: return terrainDefinitions().count(maker->id) != 0;
        default: return false;
    }
}

void appendSigned(std::string& line, int32_t value) {
    // Negative numbers bring their own sign: 3 becomes "+3" and -2 stays "-2".
    if (value >= 0) line += '+';
    corvane::appendInt(line, value);
}

// The leading space lets the words follow the number directly.
const char* statWords(int32_t code) {
    switch (code) {
        case stat::attack: return " attack";
        case stat::minRange: return " minimum range";
        case stat::maxRange: return " range";
        case stat::movement: return " movement";
        case stat::defense: return " defense";
        case stat::health: return " health";
        case stat::maxHealth: return " maximum health";
        case stat::sight: return " sight";
        case stat::income: return " glory a turn";
        default: return " to nothing";
    }
}

// Uses find because indexing the table would insert an empty definition for an unknown id.
std::string unitName(int32_t id) {
    const auto found = unitDefinitions().find(id);
    return found == unitDefinitions().end() ? "a unit" : found->second.name;
}

// What one effect does, or nothing for one that does nothing.
std::string effectWords(const CardEffect& effect) {
    std::string words;
    if (const auto* change = dynamic_cast<const StatChanger*>(&effect)) {
        if (change->modifier == 0) return words;
        appendSigned(words, change->modifier);
        words += statWords(change->stat);
    } else if (const auto* promoter = dynamic_cast<const UnitPromoter*>(&effect)) {
        // Only the first legal unit is named, to keep the line short, even if several may be
        // promoted.
        words = promoter->legal.empty() ? std::string("a unit") : unitName(promoter->legal.front());
        words += " -> " + unitName(promoter->newId);
    } else if (const auto* remover = dynamic_cast<const GloryRemover*>(&effect)) {
        words = "owner loses ";
        corvane::appendInt(words, remover->amount);
        words += " glory";
    } else if (const auto* discarder = dynamic_cast<const CardDiscarder*>(&effect)) {
        words = "owner discards ";
        corvane::appendInt(words, discarder->cards);
        words += discarder->cards == 1 ? " card" : " cards";
    } else if (const auto* maker = dynamic_cast<const ObjectProducer*>(&effect)) {
        if (maker->layer == unitLayer) {
            words = "a new " + unitName(maker->id);
        } else if (maker->layer == buildingLayer) {
            const auto found = buildingDefinitions().find(maker->id);
            words = "a new " + (found == buildingDefinitions().end() ? std::string("building") : found->second.name);
        } else if (maker->layer == terrainLayer) {
            const auto found = terrainDefinitions().find(maker->id);
            words = "turns into " + (found == terrainDefinitions().end() ? std::string("nothing") : found->second.name);
        }
    }
    return words;
}
}  // namespace

// Says what the card is meant for, not what will work. With attack 0 followed by sight +2, the
// first is skipped and the second gives ownUnitOrBuilding, yet cardTakesEffect refuses a building
// because of the first.
CardTarget cardTarget(const Card& card) {
    for (const auto& held : card.effects) {
        const CardEffect* effect = held.get();
        if (!effect) continue;
        if (const auto* change = dynamic_cast<const StatChanger*>(effect)) {
            // A change of 0 only keeps buildings out (card_kind.cpp).
            if (change->modifier == 0) continue;
            const bool own = helps(*change);
            if (change->stat == stat::income) return own ? CardTarget::ownBuilding : CardTarget::enemyBuilding;
            if (unitOnlyStat(change->stat)) return own ? CardTarget::ownUnit : CardTarget::enemyUnit;
            // Health, defense and sight reach this point, as do codes without a name.
            return own ? CardTarget::ownUnitOrBuilding : CardTarget::enemyUnitOrBuilding;
        }
        if (dynamic_cast<const UnitPromoter*>(effect)) return CardTarget::ownUnit;
        if (dynamic_cast<const GloryRemover*>(effect) || dynamic_cast<const CardDiscarder*>(effect))
            return CardTarget::enemyBuilding;
        if (const auto* maker = dynamic_cast<const ObjectProducer*>(effect)) {
            if (maker->layer == unitLayer) return CardTarget::emptyCell;
            if (maker->layer == buildingLayer) return CardTarget::cellWithoutBuilding;
            return CardTarget::anyCell;
        }
    }
    return CardTarget::anyCell;
}

const char* cardTargetWords(CardTarget target) {
    switch (target) {
        case CardTarget::ownUnit: return "one of your units";
        case CardTarget::enemyUnit: return "an enemy unit";
        case CardTarget::ownUnitOrBuilding: return "one of your units or buildings";
        case CardTarget::enemyUnitOrBuilding: return "an enemy unit or building";
        case CardTarget::ownBuilding: return "one of your buildings";
        case CardTarget::enemyBuilding: return "an enemy building";
        case CardTarget::emptyCell: return "an empty cell";
        case CardTarget::cellWithoutBuilding: return "a cell without a building";
        case CardTarget::anyCell: return "a cell";
    }
    // Reached only by a value outside the enum.
    return "a cell";
}

bool isCardTarget(CardTarget target, const Cell& cell, const Player& player) {
    const Unit* unit = seenUnitOn(cell, player);
    const Building* building = buildingOn(cell);
    // A unit counts as an enemy whenever the player does not own it, even without an owner;
    // buildings are judged more narrowly below.
    const bool ownUnit = unit && ownedBy(*unit, player), enemyUnit = unit && !ownedBy(*unit, player);
    // The neutral player (0) holds nobody's buildings: nobody to rob there.
    const bool ownBuilding = building && ownedBy(*building, player);
    // The owner is tested for null before its id is read, so this order must stay.
    const bool enemyBuilding = building && building->owner() && building->owner()->id() != 0 && !ownBuilding;
    switch (target) {
        case CardTarget::ownUnit: return ownUnit;
        case CardTarget::enemyUnit: return enemyUnit;
        case CardTarget::ownUnitOrBuilding: return ownUnit || ownBuilding;
        case CardTarget::enemyUnitOrBuilding: return enemyUnit || enemyBuilding;
        case CardTarget::ownBuilding: return ownBuilding;
        case CardTarget::enemyBuilding: return enemyBuilding;
        case CardTarget::emptyCell: return !unit;
        case CardTarget::cellWithoutBuilding: return !building;
        case CardTarget::anyCell: return true;
    }
    return false;
}

// A card without effects gives true, since nothing refuses.
bool cardTakesEffect(const Card& card, const Cell& cell, const Player& player) {
    CellSketch sketch;
    if (const Unit* unit = seenUnitOn(cell, player)) {
        sketch.unit = true;
        sketch.unitId = unit->id;
        sketch.kills = unit->kills;
        sketch.health = unit->health;
        sketch.maxHealth = unit->maxHealth;
    }
    if (const Building* building = buildingOn(cell)) {
        sketch.building = true;
        sketch.buildingHealth = building->health;
        sketch.buildingMaxHealth = building->maxHealth;
    }
    // In the order Card::play asks: unit, building (and its owner), terrain,
    // cell, and the cell for the card's owner; the first refusal ends it.
    for (const auto& held : card.effects) {
        if (!held) continue;
        const CardEffect& effect = *held;
        // The flags are read afresh for each effect. When a unit stands on a building both must
        // accept: +3 attack passes the unit, but the building refuses it and the answer is false.
        if (sketch.unit && !sketchOnUnit(effect, sketch)) return false;
        if (sketch.building && !sketchOnBuilding(effect, sketch)) return false;
        if (!sketchForPlayer(effect, sketch)) return false;
    }
    return true;
}

std::string cardEffectLine(const Card& card) {
    std::string line;
    for (const auto& held : card.effects) {
        const std::string words = held ? effectWords(*held) : std::string();
        // Skipping empty words before the separator is added avoids stray commas: attack 0 and
        // sight +2 give just "+2 sight".
        if (words.empty()) continue;
        if (!line.empty()) line += ", ";
        line += words;
    }
    return line.empty() ? std::string("no effect") : line;
}

}  // namespace varnholt
