#pragma once

#include <cstdint>

namespace corvane {

// The mouse, as the catchers see it: positions are pixels of the 640 x 480
// picture the game draws, whatever the window's size.
struct MouseEvent {
    enum class Kind {
        Move,        // the pointer moved to (x, y)
        LeftClick,   // the left button went down at (x, y)
        RightClick,  // the right button went down at (x, y)
        Wheel,       // the wheel turned by `wheel` notches, the pointer at (x, y)
        Leave,       // the pointer left the window (never reaches the catchers)
    };
    Kind kind = Kind::Move;
    int32_t x = 0, y = 0;
    int32_t wheel = 0;  // Wheel: positive away from the player (up)
};

}  // namespace corvane
