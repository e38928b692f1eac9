#pragma once

#include <vector>

#include "corvane/input_catcher.h"
#include "corvane/sprite.h"
#include "game/ui/ui_element.h"

namespace varnholt {

// F1: the keys and mouse actions that work where the player is (a menu, a
// cursor, a screen), over a dark panel, then the keys that work everywhere.
// F1 again, Backspace (or Escape, which the game turns into Backspace) or a
// click closes it; it takes every other key, so
// nothing happens beneath it while it is read.
class HelpOverlay : public UIElement {
public:
    // Lists what the catchers on the stack offer now, before it is opened.
    HelpOverlay();

    bool handleKey(corvane::KeyEvent e) override;
    bool handleMouse(const corvane::MouseEvent& e) override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override;

    const std::vector<corvane::KeyHelp::Line>& lines() const { return lines_; }

private:
    void close();

    std::vector<corvane::KeyHelp::Line> lines_;
    corvane::GameSprite panel_;
};

// F1: opens the help over what is on top, or closes it when it is on top.
void toggleHelp();

// The hint a new player's first match shows ("F1: help"), for a few seconds
// from when its map is first shown.
void startHelpHint();
void endHelpHint();
void drawHelpHint();
bool helpHintShowing();

}  // namespace varnholt
