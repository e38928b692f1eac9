#pragma once

#include <string_view>

#include "corvane/math.h"
#include "corvane/sprite.h"

namespace varnholt {

// A dark, see-through box in window pixels, drawn at once over the map, for
// text that must stay readable on any ground.
class TextBox {
public:
    // Loads its picture ("consolebg.png", one pixel stretched).
    TextBox();

    void draw(int left, int top, int width, int height);
    // One line centred on `centreX` in a box kept inside the picture (moved
    // in from an edge it would cross); `width` is the text's measured
    // width, kept by the caller so that nothing is measured per frame.
    // Returns the height of the box.
    int drawLine(std::string_view text, int width, int centreX, int top, const corvane::Color& colour);

    static constexpr int padX = 8, padY = 2;

private:
    corvane::GameSprite box_;
};

// The width of a line in the menus' font.
int lineWidth(std::string_view text);

}  // namespace varnholt
