#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/actions/action.h"
#include "game/ai/enemy_memory.h"
#include "game/ai/goal_fields.h"

namespace varnholt {

// What a computer player keeps from one action to the next, told in places
// on the map rather than objects, so that a save can hold it and a loaded
// match take it up again: the computer then plays on as it would have.
struct ComputerMemory {
    using Place = std::pair<int32_t, int32_t>;

    uint64_t random = 0;  // its generator's state
    // Per player it has played: the cover where enemies stood when that
    // player's last turn ended.
    std::vector<std::pair<int32_t, std::vector<Place>>> coverSeen;
    ActionKind lastKind = ActionKind::endTurn;
    // The normal level: the enemies it remembers.
    std::vector<Sighting> sightings;

    // The turn being played, once the computer has begun playing it.
    struct Turn {
        int32_t actions = 0;
        bool cardsDrawn = false;
        int64_t actionsSeen = 0;          // of the record, when the goals were last made
        std::vector<int32_t> triedCards;  // hand positions
        std::vector<Place> suspects;      // cover where an ambush may wait
        std::vector<Place> doneUnits;
        std::vector<std::pair<Place, int32_t>> unitActions;
        // Its view of the battle, if made: where its units stood when the
        // enemies' reaches were worked out, and whether the units it sees
        // have changed since it last looked (it will look again).
        bool viewMade = false;
        std::vector<Place> viewOwnCells;
        bool ownChanged = false, othersChanged = false;
        // The order its units act in, if made and still good: where they
        // stand, which are done, and the first not done.
        std::vector<Place> order;
        std::vector<uint8_t> orderDone;
        int32_t firstUndone = 0;
        std::vector<GoalFields::MadeField> fields;
    };
    std::optional<Turn> turn;
};

}  // namespace varnholt
