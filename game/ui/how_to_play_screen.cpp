/*
 * Hands keys and clicks to the page view it holds, and takes itself off the input stack when the
 * player closes it.
 */
#include "game/ui/how_to_play_screen.h"

#include "corvane/input_stack.h"

namespace varnholt {

using namespace corvane;

bool HowToPlayScreen::handleKey(KeyEvent e) {
    switch (e.key) {
        case vk::Right:
        case vk::Tab:
        case vk::Enter:
        case vk::Space: view_.next(); break;
        case vk::Left: view_.back(); break;
        case vk::Backspace: removeCatcher(this); break;
        default: break;
    }
    // True for keys without a meaning here too, and after the close.
    return true;
}

bool HowToPlayScreen::handleMouse(const MouseEvent& e) {
    // The height of the click plays no part: x alone decides between the next sheet and the one
    // before.
    if (e.kind == MouseEvent::Kind::LeftClick) view_.click(e.x);
    if (e.kind == MouseEvent::Kind::RightClick) removeCatcher(this);
    return e.kind != MouseEvent::Kind::Leave;
}

void HowToPlayScreen::draw() { view_.draw(L"Left, Right, click: turn the page   Backspace: close"); }

KeyHelp HowToPlayScreen::keyHelp() const {
    return {{{L"Right, Tab, click on the right half", L"the next page"},
             {L"Left, click on the left half", L"the page before"},
             {L"Backspace, right click", L"back to the title"}},
            false};
}

}  // namespace varnholt
