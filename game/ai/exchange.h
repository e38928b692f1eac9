#pragma once

#include <cstdint>

namespace varnholt {

class PlayerOwned;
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

}  // namespace varnholt
