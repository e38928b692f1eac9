#pragma once

#include "corvane/input_catcher.h"

namespace varnholt {

// A catcher of the game's interface that shows a picture of its own: a menu,
// a cursor, a screen. Opened with openCatcher<T>(...) or openMenu<T>(...).
class UIElement : public corvane::InputCatcher {};

}  // namespace varnholt
