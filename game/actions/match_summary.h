#pragma once

#include <cstdint>
#include <vector>

#include "game/match/match.h"

// What each player did in a match, for the victory screen: read from the
// match's record by replaying it aside (MatchSetAside), so that a match
// loaded from a save sums up the same as one played through.

namespace varnholt {

struct PlayerSummary {
    int32_t player = 0;
    int32_t turns = 0;              // turns begun, the one in play included
    int32_t unitsMade = 0;          // by its buildings and its cards
    int32_t unitsLost = 0;          // destroyed, or gone when the player fell
    int32_t buildingsCaptured = 0;  // taken by its units' captures
    int64_t gloryEarned = 0;        // what its buildings paid at its turn starts

    bool operator==(const PlayerSummary&) const = default;
};

// One line per playing player, in ID order. Nothing when the record's start
// cannot be read; a record with an action that is not legal where it stands
// is summed up to that action. The match in place is not touched. A copy:
// the record is most often the match's own, which is set aside meanwhile.
std::vector<PlayerSummary> summarizeMatch(MatchRecord record);

}  // namespace varnholt
