/*
 * Turns the rules' events into text for the viewing player, with an empty string for what that
 * player did not see. The functions test sight of the cells involved and leave the wording to
 * event_text.h; fallLine() makes no such test.
 */
#include "game/ui/seen_events.h"

#include "game/cards/card.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"
#include "game/ui/event_text.h"

namespace varnholt {

std::string seenStrikeLine(const Unit& attacker, const Cell& target, const Strike& strike) {
    const bool targetSeen = seenByViewer(&target), attackerSeen = seenByViewer(attacker.cell());
    const bool bombardment = strike.kind == StrikeKind::bombardment;
    if (!targetSeen && !(bombardment && attackerSeen)) return {};
    // A shell from a seen gun onto an unseen cell gets this far too, so the name of what it struck
    // must be held back here.
    const bool named = strike.struck && targetSeen;
    return strikeLine(strike.kind, attacker.name, named ? strike.struck->name : std::string(), strike.healthBefore,
                      strike.healthAfter);
}

std::string seenDestroyedLine(const PlayerOwned& object) {
    return seenByViewer(object.cell()) ? destroyedLine(object.name) : std::string();
}

std::string seenCaptureLine(const Building& building) {
    if (!seenByViewer(building.cell())) return {};
    // An id of 0 stands for a building without an owner.
    return captureLine(building.owner() ? building.owner()->id() : 0, building.name);
}

std::string seenCardLine(const Player& player, const Card& card, const Cell& cell) {
    return &player == viewingPlayer() || seenByViewer(&cell) ? cardLine(player.id(), card.name) : std::string();
}

std::string fallLine(const Player& player) { return defeatLine(player.id()); }

}  // namespace varnholt
