/*
 * Puts an action that is about to be applied into one sentence for the people at the screen,
 * telling no more than their viewing player can see. inViewersSight decides first, by the cells
 * the action touches; an action it turns away gets the same out-of-sight line whatever its kind.
 * Otherwise the kind picks the wording, and shownName checks sight again for the unit or building
 * to be named, so a hidden one becomes a plain word such as "a unit". Names are looked up in the
 * current match as it stands, so the line has to be made before the action changes it.
 */
#include "game/ui/action_line.h"

#include <cstddef>

#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
const Cell* cellAt(int32_t x, int32_t y) {
    const GameMap* map = currentMap();
    return map ? map->cellAt(x, y) : nullptr;
}

// The name of what stands in `layer` of the cell, when the people at the
// screen see it there; empty otherwise.
std::string shownName(int32_t x, int32_t y, int32_t layer) {
    // Two tests have to pass: the cell is in sight, and the object itself is visible to the
    // viewer, since a seen cell may still hold something hidden. Without a viewing player the cell
    // alone decides.
    const Cell* cell = cellAt(x, y);
    const GameObject* object = cell ? cell->objectAt(layer) : nullptr;
    if (!object || !seenByViewer(cell)) return {};
    const Player* viewer = viewingPlayer();
    return !viewer || object->isVisibleTo(*viewer) ? object->name : std::string();
}

std::string orUnit(const std::string& name) { return name.empty() ? "a unit" : name; }
// The space in front belongs to the phrase, so an unseen attacker leaves "Player 2 attacks Rifle"
// with nothing trailing.
std::string with(const std::string& name) { return name.empty() ? "" : " with " + name; }

std::string cardName(int32_t playerId, int32_t handPosition) {
    const GameMap* map = currentMap();
    const Player* player = map ? map->player(playerId) : nullptr;
    // Below zero is tested before the cast to an unsigned type. With five cards in hand, positions
    // 0 to 4 give a name and the rest give "a card".
    if (!player || handPosition < 0 || static_cast<std::size_t>(handPosition) >= player->hand().size()) return "a card";
    return player->hand()[static_cast<std::size_t>(handPosition)]->name;
}

std::string unitKindName(int32_t unitId) {
    const auto found = unitDefinitions().find(unitId);
    return found == unitDefinitions().end() ? "a unit" : found->second.name;
}
}  // namespace

bool inViewersSight(const Action& action) {
    const Player* viewer = viewingPlayer();
    // The viewer's own turn hides nothing, and this comes before the switch, so even an ambush
    // passes here.
    if (!viewer || viewer == currentPlayer()) return true;
    auto seen = [](int32_t x, int32_t y) { return seenByViewer(cellAt(x, y)); };
    switch (action.kind) {
        case ActionKind::move:
        case ActionKind::attack:
        // One end in sight is enough. An attack from an unseen cell on a seen one is told, but
        // without the attacker's name.
        case ActionKind::bombard: return seen(action.x, action.y) || seen(action.targetX, action.targetY);
        case ActionKind::ambush: return false;
        case ActionKind::capture:
        case ActionKind::endUnit:
        case ActionKind::produce: return seen(action.x, action.y);
        case ActionKind::playCard: return seen(action.targetX, action.targetY);
        case ActionKind::drawCards:
        case ActionKind::endTurn:
        case ActionKind::edit: return true;
    }
    return true;
}

std::string actionLine(const Action& action) {
    const std::string player = "Player " + std::to_string(action.player);
    if (!inViewersSight(action)) return player + " acts out of sight";
    // Read from the cell the action starts at, where the unit still stands because the move has
    // not been applied.
    const std::string actor = shownName(action.x, action.y, unitLayer);
    switch (action.kind) {
        case ActionKind::move: return player + " moves " + orUnit(actor);
        case ActionKind::attack: {
            const std::string target = shownName(action.targetX, action.targetY, unitLayer);
            return player + " attacks" + (target.empty() ? "" : " " + target) + with(actor);
        }
        case ActionKind::bombard: {
            const std::string target = shownName(action.targetX, action.targetY, unitLayer);
            return player + " bombards " + (target.empty() ? "a square" : target) + with(actor);
        }
        // Reached on the viewer's own turn or without a viewer, when inViewersSight lets the
        // ambush through; the wording still gives nothing away.
        case ActionKind::ambush: return player + " acts out of sight";
        case ActionKind::capture: {
            const std::string building = shownName(action.x, action.y, buildingLayer);
            return player + " storms " + (building.empty() ? "a building" : "the " + building) + with(actor);
        }
        case ActionKind::endUnit: return player + " is done with " + orUnit(actor);
        // The action's value is a unit definition id here, but a position in the hand for playCard
        // below.
        case ActionKind::produce: return player + " buys " + unitKindName(action.value);
        case ActionKind::drawCards: return player + " draws cards";
        case ActionKind::playCard: return player + " plays " + cardName(action.player, action.value);
        case ActionKind::endTurn: return player + " ends the turn";
        case ActionKind::edit: return player + " changes the map";
    }
    return player + " acts";
}

}  // namespace varnholt
