#pragma once

#include <cstdint>

namespace varnholt {

class PlayerOwned;
struct UnitInfo;
class Unit;

// What an attack is expected to bring, in glory: the value of the damage it
// deals (a unit's cost in proportion to the health taken, and the rest of
// its cost again for a kill) less that of the counter-attack it draws from
// where the attacker stands. Combat has no chance, so this is exact for what
// the attacker sees.
struct Exchange {
    int32_t dealt = 0;  // damage done
    int32_t taken = 0;  // damage of the counter-attack
    bool kills = false;
    bool dies = false;
    double gain = 0;  // value destroyed
    double loss = 0;  // value lost

    double balance() const { return gain - loss; }
};

// `attacker` striking `defender` from `distance` cells away (its own
// position may differ: a planned move).
Exchange expectedExchange(const Unit& attacker, const Unit& defender, int32_t distance);

// What a unit is worth: its cost, or a measure of its strength for a unit
// whose definition costs nothing.
double unitValue(const PlayerOwned& unit);
// The same for a unit of that definition.
double definitionValue(const UnitInfo& info);

// The share of its value a unit of that health loses with `damage`, a kill
// counting the whole value and a half again (it fights no more).
double valueLost(double value, int32_t health, int32_t maxHealth, int32_t damage);

// A blow's damage: the attack less the defense, at least 1.
int32_t damageOf(int32_t attack, int32_t defense);

}  // namespace varnholt
