#pragma once

#include <cstddef>
#include <cstdint>

// Finding the units of the player on turn that can still act (as the action
// layer's unitCanStillAct says): the map cursor goes to them, and the others
// are drawn dimmed.

namespace varnholt {

// Puts the main map cursor on the first of them, row by row; false (and the
// cursor stays) when none can act.
bool showFirstUnitThatCanAct();
// Puts the main map cursor on the next of them after its cell in that order
// (`forward`), or the one before, wrapping round; false when none can act.
bool showNextUnitThatCanAct(bool forward);

// Keeps each unit's shownDone up to date: the current human player's units
// that can do nothing more are marked, no others. The work is done only when
// the match changed (another match, turn, player or action), not every frame.
class DoneUnitMarks {
public:
    // Called every frame.
    void refresh();

private:
    uint64_t match_ = 0;
    int32_t turn_ = -1;
    size_t actions_ = 0;
    bool marked_ = false;
};

}  // namespace varnholt
