#pragma once

#include <cstdint>

#include "corvane/key_event.h"

namespace corvane {

// What the window layer hands to the main loop, one message per pass.
struct WindowMessage {
    enum class Kind { KeyDown, Char, Command, Move, Size, Close };
    Kind kind = Kind::Close;
    KeyEvent keyEvent;       // KeyDown
    uint32_t character = 0;  // Char: a Unicode code point
    int32_t command = 0;     // Command
};

// Window commands.
constexpr int32_t commandAbout = 104;
constexpr int32_t commandExit = 105;

}  // namespace corvane
