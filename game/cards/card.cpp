#include "game/cards/card.h"

#include "game/cards/card_effect.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

std::unique_ptr<Card> createCard(int32_t id) {
    auto found = cardDefinitions().find(id);
    if (found == cardDefinitions().end()) return nullptr;
    const CardInfo& info = found->second;
    auto card = std::make_unique<Card>();
    card->id = info.id;
    card->name = info.name;
    card->description = info.description;
    card->effects = info.effects;
    card->purchaseCost = info.purchaseCost;
    card->playCost = info.playCost;
    return card;
}

bool Card::play(Cell& cell) const {
    bool ok = true;
    for (const auto& effect : effects) {
        // The cell is looked at afresh for every effect: an earlier one may
        // have removed or replaced what stood there.
        if (auto* unit = dynamic_cast<Unit*>(cell.objectAt(unitLayer)); unit && ok) ok = effect->applyToUnit(*unit);
        if (auto* building = dynamic_cast<Building*>(cell.objectAt(buildingLayer))) {
            if (ok) ok = effect->applyToBuilding(*building);
            if (ok && building->owner()) ok = effect->applyToPlayer(*building->owner());
        }
        if (auto* terrain = dynamic_cast<Terrain*>(cell.objectAt(terrainLayer)); terrain && ok)
            ok = effect->applyToTerrain(*terrain);
        if (ok) ok = effect->applyToCell(cell);
        if (ok && owner) ok = effect->applyToCellFor(cell, *owner);
        if (!ok) break;
    }
    return ok;
}

}  // namespace varnholt
