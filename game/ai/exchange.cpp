#include "game/ai/exchange.h"

#include <algorithm>

#include "game/objects/combat.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

double unitValue(const PlayerOwned& unit) {
    if (unit.cost > 0) return unit.cost;
    const auto* asUnit = dynamic_cast<const Unit*>(&unit);
    return 10.0 * std::max(1, unit.maxHealth) + (asUnit ? 10.0 * asUnit->attack : 0.0);
}

namespace {
// The share of its value a unit loses with `damage`, a kill counting the
// whole value and a half again (it fights no more).
double valueLost(const PlayerOwned& unit, int32_t damage, bool destroyed) {
    const double value = unitValue(unit);
    const double share = static_cast<double>(std::min(damage, std::max(unit.health, 0))) / std::max(1, unit.maxHealth);
    return value * share + (destroyed ? value * 0.5 : 0.0);
}
}  // namespace

Exchange expectedExchange(const Unit& attacker, const Unit& defender, int32_t distance) {
    Exchange e;
    e.dealt = computeDamage(attacker, defender);
    e.kills = e.dealt >= defender.health;
    e.gain = valueLost(defender, e.dealt, e.kills);
    if (!e.kills && distance >= defender.minRange && distance <= defender.maxRange) {
        e.taken = computeDamage(defender, attacker);
        e.dies = e.taken >= attacker.health;
        e.loss = valueLost(attacker, e.taken, e.dies);
    }
    return e;
}

}  // namespace varnholt
