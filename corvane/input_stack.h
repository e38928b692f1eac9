#pragma once

#include <cstddef>

#include "corvane/input_catcher.h"
#include "corvane/key_event.h"

// The stack of input catchers. Keys go to the console first, then to the
// catchers from the top down until one consumes them; only the top draws.

namespace corvane {

// Takes ownership of `catcher` and puts it on top (moving it there if it is
// already on the stack), then activates it. Null is ignored.
void pushCatcher(InputCatcher* catcher);
// Destroys the top catcher and activates the new top, if any.
void popCatcher();
// Pops until the stack is empty; each intermediate top is activated first.
void popAllCatchers();
// Destroys `catcher` wherever it stands. The new top is activated only when
// the top changed. Returns false when the catcher is not on the stack.
bool removeCatcher(InputCatcher* catcher);

void dispatchKey(KeyEvent e);
// The mouse goes down the stack as keys do, but never to the console; while
// the console catches input, the catchers get no mouse either.
void dispatchMouse(const MouseEvent& e);
void drawTopCatcher();

InputCatcher* topCatcher();
size_t catcherCount();
InputCatcher* catcherAt(size_t indexFromBottom);
bool isOnStack(const InputCatcher* catcher);

}  // namespace corvane
