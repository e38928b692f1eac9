/*
 * Builds message sentences from the strings and numbers passed in, keeping no state, so calls may
 * come in any order. The kind of strike chooses the wording, and one shared helper writes the
 * health figures.
 */
#include "game/ui/event_text.h"

#include <algorithm>

namespace varnholt {

namespace {
std::string player(int32_t id) { return "Player " + std::to_string(id); }

// "Tank 20 -> 14". A blow may take a unit below nothing; it shows as 0.
std::string healthChange(const std::string& name, int32_t before, int32_t after) {
    // Each side is clamped on its own: 3 before and -4 after reads "3 -> 0".
    return name + " " + std::to_string(std::max(before, 0)) + " -> " + std::to_string(std::max(after, 0));
}
}  // namespace

std::string strikeLine(StrikeKind kind, const std::string& attacker, const std::string& struck, int32_t before,
                       int32_t after) {
    switch (kind) {
        case StrikeKind::attack: return attacker + " attacks " + struck + ": " + healthChange(struck, before, after);
        case StrikeKind::counterAttack: return attacker + " strikes back: " + healthChange(struck, before, after);
        // The health figures are ignored for this kind.
        case StrikeKind::ambush: return "Ambush! " + attacker + " strikes " + struck;
        case StrikeKind::bombardment:
            // Tested before the health text is built, so the figures passed with an empty name go
            // unused.
            if (struck.empty()) return attacker + " bombards a square";
            return attacker + " bombards " + struck + ": " + healthChange(struck, before, after);
    }
    // A kind without a case above gives an empty line.
    return {};
}

std::string destroyedLine(const std::string& name) { return name + " is destroyed"; }

std::string captureLine(int32_t playerId, const std::string& building) {
    return player(playerId) + " captures the " + building;
}

std::string defeatLine(int32_t playerId) { return player(playerId) + " is defeated"; }

std::string cardLine(int32_t playerId, const std::string& card) { return player(playerId) + " plays " + card; }

}  // namespace varnholt
