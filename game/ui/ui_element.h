#pragma once

#include "corvane/input_catcher.h"

namespace varnholt {

// A catcher that opens itself: loads what it shows and goes on the input stack.
class UIElement : public corvane::InputCatcher {
public:
    virtual void open() = 0;
};

}  // namespace varnholt
