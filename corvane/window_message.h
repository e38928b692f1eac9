#pragma once

#include <cstdint>
#include <deque>

#include "corvane/key_event.h"
#include "corvane/mouse_event.h"

namespace corvane {

// What the window layer hands to the main loop, one message per pass.
struct WindowMessage {
    enum class Kind { KeyDown, Char, Command, Move, Size, Close, Mouse };
    Kind kind = Kind::Close;
    KeyEvent keyEvent;       // KeyDown
    uint32_t character = 0;  // Char: a Unicode code point
    int32_t command = 0;     // Command
    MouseEvent mouse;        // Mouse: in picture pixels
};

// Window commands.
constexpr int32_t commandAbout = 104;
constexpr int32_t commandExit = 105;

// Appends a message to the queue the main loop takes one a frame from. A
// moving pointer sends far more than one position a frame; only the latest
// counts, and a click carries its own position, so a pointer move still
// waiting at the end of the queue is replaced rather than followed. Clicks and
// keys therefore never wait behind a trail of moves.
inline void queueWindowMessage(std::deque<WindowMessage>& queue, const WindowMessage& message) {
    const bool replacesMove =
        message.kind == WindowMessage::Kind::Mouse &&
        (message.mouse.kind == MouseEvent::Kind::Move || message.mouse.kind == MouseEvent::Kind::LeftClick ||
         message.mouse.kind == MouseEvent::Kind::RightClick);
    if (replacesMove && !queue.empty() && queue.back().kind == WindowMessage::Kind::Mouse &&
        queue.back().mouse.kind == MouseEvent::Kind::Move)
        queue.back() = message;
    else
        queue.push_back(message);
}

}  // namespace corvane
