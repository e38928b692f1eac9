#pragma once

#include <cstdint>
#include <string>

namespace varnholt {

// Who plays a side: a person at the keyboard, or the computer at one of its
// levels. A seat is kept with its player, in saves too, and can be switched
// during a match; the rules never look at it, only whoever drives the turns.
enum class ComputerLevel : int32_t {
    random,   // any legal action, uniformly: the baseline every real player beats
    easy,     // the first computer player: reads the board one unit at a time
    normal,   // weighs the enemy's best reply, remembers what it saw, focuses fire
    passive,  // does nothing but end its turn: the tutorial's opponent
};

struct Seat {
    bool computer = false;
    ComputerLevel level = ComputerLevel::normal;

    bool operator==(const Seat&) const = default;
};

// The word for a level ("random", "easy", "normal", "passive"), and back; false for a
// word that names no level.
const char* computerLevelName(ComputerLevel level);
bool computerLevelFromName(const std::string& name, ComputerLevel& level);

}  // namespace varnholt
