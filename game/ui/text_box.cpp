#include "game/ui/text_box.h"

#include <algorithm>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/ui/overlay_sprites.h"

namespace varnholt {

using namespace corvane;

TextBox::TextBox() {
    loadSprite(box_, L"consolebg.png");
    box_.size = {1, 1};
    box_.position.z = -21;
}

void TextBox::draw(int left, int top, int width, int height) {
    box_.scaleX = static_cast<float>(width);
    box_.scaleY = static_cast<float>(height);
    box_.position.x = static_cast<float>(left);
    box_.position.y = static_cast<float>(top);
    drawOverlaySprite(box_);
}

int TextBox::drawLine(std::string_view text, int width, int centreX, int top, const Color& colour) {
    Font& font = mediumFont();
    const int height = font.lineHeight() + 2 * padY;
    // Moved in from an edge rather than cut off by it; a line wider than the
    // picture starts at its left edge.
    const int boxWidth = width + 2 * padX;
    const int left = std::max(0, std::min(centreX - width / 2 - padX, screenSize().width - boxWidth));
    draw(left, top, boxWidth, height);
    font.draw(text, left + padX, top + padY, colour);
    return height;
}

int lineWidth(std::string_view text) {
    int width = 0, height = 0;
    mediumFont().measure(text, width, height);
    return width;
}

}  // namespace varnholt
