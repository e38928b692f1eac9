/*
 * Lays out and draws the box of instructions near the picture's right edge. show() copies a step's
 * texts and has them laid out; layout() wraps the paragraphs and fixes the rectangles of the box
 * and its Skip button; draw() paints from these. The paragraphs are kept unwrapped so that draw()
 * can lay them out anew when the picture's width has changed.
 */
#include "game/ui/tutorial_box.h"

#include <algorithm>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/content/tutorial_file.h"
#include "game/ui/text_wrap.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};
const Color headerColour{0.75f, 0.75f, 0.75f, 1};
const Color titleColour{1.0f, 0.85f, 0.45f, 1};
constexpr int padX = 8, padY = 6;
constexpr int skipPadX = 10, skipPadY = 2, skipInset = 4;
const std::string skipLabel = "Skip";
}  // namespace

void TutorialBox::show(const TutorialStep& step, size_t number, size_t count) {
    header_ = "Step " + std::to_string(number) + " of " + std::to_string(count);
    title_ = step.title;
    paragraphs_ = step.paragraphs;
    layout();
}

void TutorialBox::layout() {
    const Font& font = mediumFont();
    pictureWidth_ = screenSize().width;
    lines_.clear();
    for (const std::string& paragraph : paragraphs_) {
        // An empty entry parts two paragraphs; none goes before the first.
        if (!lines_.empty()) lines_.emplace_back();
        // Prose, not a list: the wrapped pieces start at the margin.
        for (std::string& line : wrapLines({paragraph}, font, width - 2 * padX)) {
            line.erase(0, line.find_first_not_of(' '));
            lines_.push_back(std::move(line));
        }
    }
    const int lineHeight = font.lineHeight();
    // Two more for header and title: 3 wrapped lines at 16 pixels a line make the box 6 + 5 * 16 +
    // 6 = 92 high. draw() must step down by the same count.
    const int textLines = 2 + static_cast<int>(lines_.size());
    bounds_.left = pictureWidth_ - width - margin;
    bounds_.right = bounds_.left + width;
    bounds_.top = top;
    bounds_.bottom = top + padY + textLines * lineHeight + padY;
    // On the header's line, at the right: in the same place at every step.
    skip_.right = bounds_.right - skipInset;
    skip_.left = skip_.right - (lineWidth(skipLabel) + 2 * skipPadX);
    skip_.top = bounds_.top + skipInset;
    // The label is drawn 4 + 2 = 6 pixels below the box's top, level with the header at padY.
    skip_.bottom = skip_.top + lineHeight + 2 * skipPadY;
}

void TutorialBox::draw() {
    // Without a title there is no step to show, as before the first show().
    if (title_.empty()) return;
    if (screenSize().width != pictureWidth_) layout();
    Font& font = mediumFont();
    const int lineHeight = font.lineHeight();
    // Twice: dark enough to read on whatever lies beneath.
    for (int pass = 0; pass < 2; ++pass)
        box_.draw(bounds_.left, bounds_.top, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top);
    const int left = bounds_.left + padX;
    int y = bounds_.top + padY;
    font.draw(std::string_view(header_), left, y, headerColour);
    y += lineHeight;
    font.draw(std::string_view(title_), left, y, titleColour);
    y += lineHeight;
    for (const std::string& line : lines_) {
        // An empty line still takes its height, since layout() counted it.
        if (!line.empty()) font.draw(std::string_view(line), left, y, white);
        y += lineHeight;
    }
    // These passes come on top of the two beneath, so the button stands out darker than the box.
    for (int pass = 0; pass < 3; ++pass)
        box_.draw(skip_.left, skip_.top, skip_.right - skip_.left, skip_.bottom - skip_.top);
    font.draw(std::string_view(skipLabel), skip_.left + skipPadX, skip_.top + skipPadY, titleColour);
}

}  // namespace varnholt
