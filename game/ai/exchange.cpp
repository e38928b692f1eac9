/*
 * Puts a price on units and on the damage they take, so that an attack can be judged by what it
 * gains and costs. expectedExchange works out the blow and a possible answer to it, and prices
 * both through valueLost, with a unit's cost as its value or an estimate from health and attack
 * when it has none.
 */
#include "game/ai/exchange.h"

#include <algorithm>

#include "game/definitions/unit_info.h"
#include "game/objects/combat.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

double definitionValue(const UnitInfo& info) {
    return info.cost > 0 ? info.cost : 10.0 * std::max(1, info.health) + 10.0 * info.attack;
}

// Damage beyond the health left counts for nothing more, but a kill adds half the value: at value
// 200 and health 5 of 10, damage 8 loses 100 + 100 = 200, while damage 4 loses 80.
double valueLost(double value, int32_t health, int32_t maxHealth, int32_t damage) {
    const double share = static_cast<double>(std::min(damage, std::max(health, 0))) / std::max(1, maxHealth);
    return value * share + (damage >= health ? value * 0.5 : 0.0);
}

int32_t damageOf(int32_t attack, int32_t defense) { return std::max(1, attack - defense); }

double unitValue(const PlayerOwned& unit) {
    if (unit.cost > 0) return unit.cost;
    const auto* asUnit = dynamic_cast<const Unit*>(&unit);
    return 10.0 * std::max(1, unit.maxHealth) + (asUnit ? 10.0 * asUnit->attack : 0.0);
}

namespace {
// A kill always comes with damage of at least the unit's health.
double unitValueLost(const PlayerOwned& unit, int32_t damage, bool destroyed) {
    const double lost = valueLost(unitValue(unit), unit.health, unit.maxHealth, damage);
    return destroyed || damage < unit.health ? lost : lost - unitValue(unit) * 0.5;
}
}  // namespace

Exchange expectedExchange(const Unit& attacker, const Unit& defender, int32_t distance) {
    Exchange e;
    e.dealt = computeDamage(attacker, defender);
    e.kills = e.dealt >= defender.health;
    e.gain = unitValueLost(defender, e.dealt, e.kills);
    // Only a defender that survives and has the attacker within its range strikes back; otherwise
    // taken, dies and loss keep their initial values.
    if (!e.kills && distance >= defender.minRange && distance <= defender.maxRange) {
        e.taken = computeDamage(defender, attacker);
        e.dies = e.taken >= attacker.health;
        e.loss = unitValueLost(attacker, e.taken, e.dies);
    }
    return e;
}

}  // namespace varnholt
