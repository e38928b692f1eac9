#pragma once

#include "corvane/key_event.h"

namespace corvane {

// Anything that takes the player's keys: cursors, menus, screens, animations.
// Catchers live on the input stack, which owns them once pushed.
class InputCatcher {
public:
    virtual ~InputCatcher() = default;
    // True when the key was consumed; otherwise it goes to the catcher below.
    virtual bool handleKey(KeyEvent e) = 0;
    // Per-frame drawing; only the top catcher draws.
    virtual void draw() = 0;
    // The catcher has just become the top of the stack.
    virtual void onActivate() = 0;
};

}  // namespace corvane
