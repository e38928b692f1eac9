/*
 * Makes the action layer's state when it is first asked for and hands it to the match to own. The
 * last move search is kept there under a key of the unit, its place and its movement. A request
 * builds a fresh key and searches only when that differs from the stored one.
 */
#include "game/actions/action_layer_state.h"

#include <cassert>
#include <memory>
#include <utility>

#include "game/map/cell.h"
#include "game/map/game_map.h"

namespace varnholt {

namespace {

// Paths are compared by the cell one step back, not by node pointer, so equal results held in
// different nodes still match.
[[maybe_unused]] bool sameNodes(const PathNodes& a, const PathNodes& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const CellPathNode &x = *a[i], &y = *b[i];
        if (x.cell != y.cell || x.cost != y.cost ||
            (x.previous ? x.previous->cell : nullptr) != (y.previous ? y.previous->cell : nullptr))
            return false;
    }
    return true;
}

}  // namespace

// `reach` is left out: the key being compared has none yet.
bool KnownReach::sameSearch(const KnownReach& other) const {
    return unit == other.unit && map == other.map && changes == other.changes && from == other.from &&
           movement == other.movement && movementType == other.movementType && owner == other.owner;
}

ActionLayerState& actionLayerState() {
    if (MatchAttachment* attached = matchAttachment()) {
        // The action layer is the one layer that attaches to the match.
        assert(dynamic_cast<ActionLayerState*>(attached));
        return static_cast<ActionLayerState&>(*attached);
    }
    auto made = std::make_unique<ActionLayerState>();
    // Taken before the move below, which leaves `made` empty.
    ActionLayerState& state = *made;
    attachToMatch(std::move(made));
    return state;
}

const PathNodes& reachOf(Unit& unit) {
    KnownReach& known = actionLayerState().knownReach;
    Cell* from = unit.cell();
    KnownReach key{&unit,
                   from ? &from->map() : nullptr,
                   from ? from->map().changeCount() : 0,
                   from,
                   unit.movement,
                   unit.movementType,
                   unit.owner(),
                   {}};
    // A unit on no cell still gets a key, with a null map and count 0.
    if (!key.sameSearch(known)) {
        key.reach = unit.reachableCells();
        known = std::move(key);
    }
    // The test builds check that a change the count missed cannot go unseen.
    assert(sameNodes(known.reach, unit.reachableCells()));
    return known.reach;
}

// The blank key has a null unit, which no request matches, so the next one searches.
void forgetReach() { actionLayerState().knownReach = KnownReach(); }

}  // namespace varnholt
