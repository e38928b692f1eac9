#pragma once

#include <string>
#include <vector>

namespace varnholt {

class Building;
class Player;

// What the information tab adds about a building, from the definitions and
// the rules: "Income: 100 a turn" (in glory), what it makes with the prices
// ("Makes: Militia 100, Ranger 250"; left out with `withProducts` false, for
// the long view that lists them in full), and, while a unit `viewer` sees
// stands on it to take it, "Capture: 2 steps left".
void addBuildingLines(const Building& building, const Player* viewer, bool withProducts,
                      std::vector<std::string>& lines);

}  // namespace varnholt
