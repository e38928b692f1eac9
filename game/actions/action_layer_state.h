#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/actions/action.h"
#include "game/map/range_search.h"
#include "game/match/match_attachment.h"
#include "game/objects/unit.h"

// What the action layer keeps for the match being played: the undo of the
// last move and the last move search. The match owns it (see
// match_attachment.h), so a match started, loaded or ended starts the layer
// afresh; what the layer installs for the whole program is elsewhere.

namespace varnholt {

class Cell;
class GameMap;
class Player;

// What undoing the last move needs: the unit as it was, and where it went.
struct UndoableMove {
    size_t recordSize = 0;
    Action move;
    int32_t endX = 0, endY = 0;
    Unit::TurnState before;
    bool visionEnabled = true;
    Cell* visionOrigin = nullptr;
    int32_t visionReach = 0;
};

// The last reach searched for a move, and what it depended on: the unit, its
// cell, movement and owner, and the map's count of changes. Asked again while
// all of that is the same, the search would find the same cells and paths,
// so whoever chose a move from it (a computer player), the move's check and
// the walk share one search.
struct KnownReach {
    const Unit* unit = nullptr;
    const GameMap* map = nullptr;
    uint64_t changes = 0;
    const Cell* from = nullptr;
    int32_t movement = 0, movementType = 0;
    const Player* owner = nullptr;
    PathNodes reach;

    bool sameSearch(const KnownReach& other) const;
};

class ActionLayerState final : public MatchAttachment {
public:
    std::optional<UndoableMove> lastMove;
    KnownReach knownReach;
};

// The state for the match in place, made on first use. An action may replace
// the match (an edit can load another), and the state goes with the old
// one: it is asked for again after applying, never held across.
ActionLayerState& actionLayerState();

// The unit's reach as a move's check searches it: the known one while
// nothing it depends on has changed. Valid until the next search or
// forgetReach.
const PathNodes& reachOf(Unit& unit);
// A walk changes the map: the known reach is of no further use.
void forgetReach();

}  // namespace varnholt
