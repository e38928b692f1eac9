#pragma once

#include <cstdint>
#include <vector>

namespace varnholt {

class GameMap;
class Player;
class Unit;

// An enemy unit as the player last saw it.
struct Sighting {
    int32_t x = 0, y = 0;
    int32_t kind = 0;   // its unit definition
    int32_t owner = 0;  // its player
    int32_t health = 0;
    int32_t turn = 0;  // the match's turn number when it was seen

    bool operator==(const Sighting&) const = default;
};

// How many rounds an enemy out of sight is still reckoned with.
constexpr int32_t sightingRounds = 3;

// Full rounds since the sighting, for a map of that many players.
int32_t roundsSince(const Sighting& sighting, int32_t turn, int32_t players);

// What the player remembers of the enemies after looking at the map now:
// every enemy in sight as it stands, and those remembered before that are
// not accounted for by what it sees (an enemy of that owner and kind in
// sight within the distance the remembered one could have gone, or its cell
// in sight and empty), for sightingRounds rounds.
std::vector<Sighting> rememberEnemies(const std::vector<Sighting>& before, const std::vector<Unit*>& seen,
                                      const GameMap& map, const Player& viewer, int32_t turn);

// The remembered enemies the player does not see now and reckons may still
// be about: the same rule, without the ones in sight.
std::vector<Sighting> enemiesOutOfSight(const std::vector<Sighting>& memory, const std::vector<Unit*>& seen,
                                        const GameMap& map, const Player& viewer, int32_t turn);

}  // namespace varnholt
