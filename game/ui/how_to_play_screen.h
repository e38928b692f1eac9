#pragma once

#include "game/ui/how_to_play_view.h"
#include "game/ui/ui_element.h"

namespace varnholt {

// "How to Play" from the title: the rules pages over the whole window. Left
// and Right (or a click on the left or right half) turn the pages;
// Backspace (Escape) or a right click closes them.
class HowToPlayScreen : public UIElement {
public:
    bool handleKey(corvane::KeyEvent e) override;
    bool handleMouse(const corvane::MouseEvent& e) override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override;

    const HowToPlayView& view() const { return view_; }

private:
    HowToPlayView view_;
};

}  // namespace varnholt
