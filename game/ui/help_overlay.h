#pragma once

#include <memory>
#include <vector>

#include "corvane/input_catcher.h"
#include "corvane/platform/font.h"
#include "corvane/sprite.h"
#include "game/ui/how_to_play_view.h"
#include "game/ui/ui_element.h"

namespace varnholt {

// F1: the keys and mouse actions that work where the player is (a menu, a
// cursor, a screen), over a dark panel, then the keys that work everywhere.
// Right or Tab, or a click on the "How to Play" mark, go on to the rules
// pages (how_to_play_view.h), which Left and Right turn (a click on the
// right half goes on, on the left half back) and which lead back to the keys.
// F1 again, Backspace (or Escape, which the game turns into Backspace), a
// right click or, on the keys, any other click closes it; it takes every
// other key, so nothing happens beneath it while it is read.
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
    // The rules pages, while they are shown; none on the keys.
    const HowToPlayView* rules() const { return showingRules_ ? rules_.get() : nullptr; }

private:
    void close();
    void showRules();
    // Where the "How to Play" mark stands on the keys, in picture pixels.
    corvane::platform::TextRect markBox() const;

    std::vector<corvane::KeyHelp::Line> lines_;
    corvane::GameSprite panel_;
    // Laid out when first asked for, and kept while the help is open.
    std::unique_ptr<HowToPlayView> rules_;
    bool showingRules_ = false;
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
