#include "game/cards/card.h"

#include <algorithm>
#include <utility>

#include "game/cards/card_effect.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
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

namespace {
// Every player a card's effects can reach: those of the cell's map (the
// building's owner) and the card's owner.
std::vector<Player*> playersReached(Cell& cell, Player* owner) {
    std::vector<Player*> players;
    const GameMap& map = cell.map();
    for (int32_t id = 0; id <= map.playerCount(); ++id)
        if (Player* player = map.player(id)) players.push_back(player);
    if (owner && std::find(players.begin(), players.end(), owner) == players.end()) players.push_back(owner);
    return players;
}
}  // namespace

bool Card::play(Cell& cell) const {
    // Effects before a refusal may have discarded cards (even this one) or
    // taken glory. A refused card must leave every hand, discard pile and
    // glory as it was, or the card cursor's place in the hand would point at
    // another card. Undoing is exact where checking first is not: an effect
    // acts on the cell as the effects before it left it. What the effects
    // did on the map stays done.
    std::vector<std::pair<Player*, Player::CardState>> before;
    for (Player* player : playersReached(cell, owner))
        before.emplace_back(player, player->cardState());
    if (applyEffects(cell)) return true;
    for (const auto& [player, state] : before)
        player->restoreCardState(state);
    return false;
}

bool Card::applyEffects(Cell& cell) const {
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
