#pragma once

#include <string>

namespace varnholt {

class Unit;

enum class StrikeAim { attack, bombard };

// What an attack or bombardment of `target` would do, worked out with the
// combat rules' own damage and range, as the targeting cursors show it:
// "<target> <health> -> <after>, strikes back: <attacker> <health> -> <after>",
// with "destroyed" for a unit that would fall. The counter-attack part is left
// out when the target falls or cannot reach the attacker, and always for a
// bombardment. Combat has no chance, so this is exactly what happens.
std::string attackPreview(const Unit& attacker, const Unit& target, StrikeAim aim);

}  // namespace varnholt
