/*
 * Folds the four definition tables into one FNV hash, in a fixed order: units, terrains,
 * buildings, cards. The maps iterate by ascending ID, so the order in which records were inserted
 * does not affect the result. Descriptions and sprites stay out: changing only those keeps the
 * identity.
 */
#include "game/definitions/definitions_identity.h"

#include "corvane/fnv_hash.h"
#include "game/definitions/definition_tables.h"

namespace varnholt {

uint64_t definitionsIdentity() {
    corvane::FnvHash fnv;
    for (const auto& [id, unit] : unitDefinitions()) {
        fnv.add(id);
        fnv.add(unit.name);
        // FNV depends on order: adding, dropping or moving a value here changes the identity even
        // for unchanged definitions.
        for (int32_t value : {unit.attack, unit.defense, unit.minRange, unit.maxRange, unit.health, unit.movement,
                              unit.movementType, unit.cost, unit.sight, unit.ambushes, unit.captures, unit.bombards})
            fnv.add(value);
    }
    for (const auto& [id, terrain] : terrainDefinitions()) {
        fnv.add(id);
        fnv.add(terrain.name);
        fnv.add(terrain.defense);
        fnv.add(terrain.grantsCover);
        for (int32_t cost : terrain.movementCosts)
            fnv.add(cost);
    }
    for (const auto& [id, building] : buildingDefinitions()) {
        fnv.add(id);
        fnv.add(building.name);
        for (int32_t value : {building.defense, building.gloryMod, building.health})
            fnv.add(value);
        for (int32_t unit : building.production)
            fnv.add(unit);
    }
    for (const auto& [id, card] : cardDefinitions()) {
        fnv.add(id);
        fnv.add(card.name);
        fnv.add(card.purchaseCost);
        fnv.add(card.playCost);
        // The size is widened to a fixed 64 bits, and the effects' pointers are left out because
        // addresses differ between runs.
        fnv.add(static_cast<int64_t>(card.effects.size()));
    }
    return fnv.value();
}

}  // namespace varnholt
