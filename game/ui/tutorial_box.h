#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "corvane/platform/font.h"
#include "game/ui/text_box.h"

namespace varnholt {

struct TutorialStep;

// The tutorial's box of instructions: at the right edge of the picture, over
// the part of the tutorial's map where nothing happens, and below the message
// line, so that it hides neither the units a step talks about nor what the
// match says. It shows which step of how many ("Step 2 of 8") with a "Skip"
// button on the same line, the step's title and its paragraphs. The lines are
// wrapped when a step is shown, not per frame.
class TutorialBox {
public:
    static constexpr int width = 272;
    static constexpr int top = 104;
    static constexpr int margin = 4;

    // The step to show, as number `number` (from 1) of `count`.
    void show(const TutorialStep& step, size_t number, size_t count);
    void draw();

    // In picture pixels, as last laid out.
    const corvane::platform::TextRect& bounds() const { return bounds_; }
    const corvane::platform::TextRect& skipButton() const { return skip_; }
    const std::string& header() const { return header_; }
    const std::string& title() const { return title_; }
    // The paragraphs as wrapped to the box, an empty line between two.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void layout();

    std::string header_, title_;
    std::vector<std::string> lines_;
    std::vector<std::string> paragraphs_;  // as the step gives them
    corvane::platform::TextRect bounds_, skip_;
    int pictureWidth_ = 0;  // the layout's; a resized picture lays it out again
    TextBox box_;
};

}  // namespace varnholt
