#pragma once

#include <cstdint>

namespace varnholt {

class Building;
class PlayerOwned;
class Unit;

// The attacker's attack minus the target's defense, and never less than 1.
// Terrain plays no part; there is no chance in combat.
int32_t computeDamage(const Unit& attacker, const PlayerOwned& target);

// One capture step takes this many times the unit's attack off the
// building's health; its defense plays no part.
constexpr int32_t captureStrengthPerAttack = 5;

// Whether a struck unit that survives strikes back: the attacker stands
// within its range. False when either is on no cell.
bool canStrikeBack(const Unit& struck, const Unit& attacker);

// What one capture step takes off a building's health: the capturing
// unit's attack times captureStrengthPerAttack. The building changes hands at 0 or less.
int64_t captureBlow(const Unit& capturer);
// The capture steps the unit still needs to take the building as it stands
// (at least 1); 0 for a unit whose steps take nothing off.
int32_t captureStepsLeft(const Unit& capturer, const Building& building);

}  // namespace varnholt
