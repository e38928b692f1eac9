#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnholt {

// Everything a player can do to a match, as a value: what the menus and
// cursors build, what the match records, what a save replays and what a
// computer player will choose. Cells are named by their coordinates, so an
// action means the same in every process.
enum class ActionKind : int32_t {
    move,       // the unit at (x, y) walks to (targetX, targetY)
    attack,     // the unit at (x, y) attacks the unit at (targetX, targetY)
    bombard,    // the unit at (x, y) bombards (targetX, targetY)
    ambush,     // the unit at (x, y) lies in wait facing `value` (0 to 3)
    capture,    // the unit at (x, y) takes a step at the building under it
    endUnit,    // the unit at (x, y) does nothing more this turn
    produce,    // the building at (x, y) makes a unit of definition `value`
    drawCards,  // the hand is filled up to its limit (opening the card menu)
    playCard,   // the card at hand position `value` is played on (targetX, targetY)
    endTurn,
    edit,  // a developer command that changes the match: `text` is its console line
};
// The kinds are numbered from 0 without gaps, edit last: the action layer
// keeps one row of rules per kind.
constexpr size_t actionKindCount = static_cast<size_t>(ActionKind::edit) + 1;

struct Action {
    ActionKind kind = ActionKind::endTurn;
    int32_t player = 0;  // who acts: the current player when it was made
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t value = 0;
    std::string text;

    bool operator==(const Action&) const = default;
};

// The word a save file uses for a kind ("move", "attack", ...), and back;
// false for a word that names no kind.
const char* actionKindName(ActionKind kind);
bool actionKindFromName(const std::string& name, ActionKind& kind);

// One line for messages: "move by player 1 from 3 4 to 5 6".
std::string describeAction(const Action& action);

}  // namespace varnholt
