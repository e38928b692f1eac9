#pragma once

#include <cstdint>
#include <string>

#include "corvane/math.h"
#include "corvane/platform/font.h"
#include "corvane/screen_state.h"
#include "game/ui/computer_pace.h"
#include "game/ui/text_box.h"
#include "game/ui/ui_element.h"

namespace varnholt {

// A computer seat's turn, played on screen at the player's computer speed
// (see computer_pace.h; walks and attacks shown as in play, while the step
// animations above it hold it back), the camera on where each action
// happens, and a line at the foot of the picture saying what it did, as far
// as the people at the screen may know. Space plays one action a frame;
// Backspace or Escape go back to the title. It leaves the stack as the turn
// ends, the match goes, or the seat becomes a human's.
class ComputerTurn : public UIElement {
public:
    ComputerTurn();

    bool handleKey(corvane::KeyEvent e) override;
    // A left click is Space; the rest of the mouse is swallowed.
    bool handleMouse(const corvane::MouseEvent& e) override;
    // Waits out the pause, then chooses and applies the next action.
    void update() override;
    // The line about the last action.
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override {
        return {{{L"Space, left click", L"play faster"},
                 {L"Backspace, right click", L"back to the title"},
                 {L"Escape", L"back to the title"}},
                false};
    }

    // What the people at the screen were told of the last action, and where
    // it stands in the picture (last drawn): at the foot, clear of the
    // information tab.
    const std::string& lastLine() const { return line_; }
    const corvane::platform::TextRect& lineBounds() const { return lineBounds_; }
    bool fast() const { return pace_.hurried(); }

private:
    void step();

    std::string line_;
    int lineWidth_ = 0;
    corvane::platform::TextRect lineBounds_;
    TextBox box_;
    ComputerPace pace_;
};

// Where a line of text `textWidth` pixels wide stands in its box at the foot
// of the picture: beside the information tab's panel, or above it when the
// rest of the foot is too narrow.
corvane::platform::TextRect footLineBounds(int textWidth);

// Where the camera stands to show an action that joins cell (x, y) to cell
// (toX, toY) (the same cell twice for an action in one place), given where it
// stands and the size of the view, in pixels: where it is while both cells
// lie a tile inside the view's edges, so that actions in one place do not
// shake the picture; else centred between them.
corvane::Vec2 cameraShowing(int32_t x, int32_t y, int32_t toX, int32_t toY, corvane::Vec2 camera, corvane::Size view);

// Opens a ComputerTurn when the player whose turn it is sits at a computer
// seat and none is open (a seat switched at the console).
void startComputerTurnIfDue();

}  // namespace varnholt
