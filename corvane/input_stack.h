#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "corvane/input_catcher.h"
#include "corvane/key_event.h"

// The stack of input catchers. Keys go to the console first, then to the
// catchers from the top down until one consumes them; only the top is
// updated and draws.

namespace corvane {

// Puts a new catcher on top, where the stack owns it, then activates it.
// None is ignored.
void pushCatcher(std::unique_ptr<InputCatcher> catcher);
// The one way to open a catcher: constructs it, pushes it and so activates
// it. The reference stays valid while the catcher is on the stack.
template <class Catcher, class... Args>
Catcher& openCatcher(Args&&... args) {
    auto made = std::make_unique<Catcher>(std::forward<Args>(args)...);
    Catcher& opened = *made;
    pushCatcher(std::move(made));
    return opened;
}
// Moves a catcher that is on the stack to the top and activates it. False
// when it is not on the stack.
bool raiseCatcher(InputCatcher& catcher);

// Takes the top catcher off and activates the new top, if any.
void popCatcher();
// Pops until the stack is empty; each intermediate top is activated first.
void popAllCatchers();
// Takes `catcher` off wherever it stands. The new top is activated only when
// the top changed. Returns false when the catcher is not on the stack.
bool removeCatcher(InputCatcher* catcher);
// A catcher taken off the stack is destroyed at once, except while a key or
// the mouse is being dispatched: then it lives until dispatchKey (or
// dispatchMouse) returns, so that a catcher may remove itself (or be removed)
// inside its own handler and still return from it.

void dispatchKey(KeyEvent e);
// The mouse goes down the stack as keys do, but never to the console; while
// the console catches input, the catchers get no mouse either.
void dispatchMouse(const MouseEvent& e);
// Updates the top catcher; one that closes itself while updating is
// destroyed after its update returns, as in a dispatch. A frame updates and
// then draws: a catcher that an update brings to the top is drawn in that
// frame and updated from the next one on.
void updateTopCatcher();
// Draws the top catcher (the same lifetime rule).
void drawTopCatcher();

// The keys that work now: the help lines of the catchers from the top down,
// as far as keys go down the stack. A line naming a key that a catcher above
// has named is left out: the key goes to that one.
std::vector<KeyHelp::Line> keyHelpOfStack();

InputCatcher* topCatcher();
size_t catcherCount();
InputCatcher* catcherAt(size_t indexFromBottom);
bool isOnStack(const InputCatcher* catcher);

}  // namespace corvane
