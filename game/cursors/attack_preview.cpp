#include "game/cursors/attack_preview.h"

#include "game/objects/combat.h"
#include "game/objects/saturating.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {

// Appends "<name> <health> -> <after>"; true when the unit would be destroyed.
bool appendHit(std::string& line, const Unit& struck, int32_t damage) {
    const int32_t after = saturatingSub(struck.health, damage);
    // Attack, counter-attack and bombardment all destroy at 0 health or less.
    const bool fell = after <= 0;
    line += struck.name;
    line += ' ';
    line += std::to_string(struck.health);
    line += " -> ";
    line += fell ? std::string("destroyed") : std::to_string(after);
    return fell;
}

}  // namespace

std::string attackPreview(const Unit& attacker, const Unit& target, StrikeAim aim) {
    std::string line;
    const bool targetFalls = appendHit(line, target, computeDamage(attacker, target));
    if (aim == StrikeAim::bombard || targetFalls || !canStrikeBack(target, attacker)) return line;
    line += ", strikes back: ";
    appendHit(line, attacker, computeDamage(target, attacker));
    return line;
}

}  // namespace varnholt
