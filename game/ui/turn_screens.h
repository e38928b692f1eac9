#pragma once

#include <memory>
#include <string>

#include "corvane/draw_state.h"
#include "corvane/platform/font.h"
#include "corvane/sprite.h"
#include "game/ui/ui_element.h"

namespace varnholt {

// Between turns: a black screen naming the player whose turn begins. The map
// stays hidden and every key is swallowed until Space.
class AdvanceScreen : public UIElement {
public:
    AdvanceScreen();
    bool handleKey(corvane::KeyEvent e) override;
    // A left click is Space; the rest of the mouse is swallowed.
    bool handleMouse(const corvane::MouseEvent& e) override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override { return {{{L"Space, left click", L"begin the turn"}}, false}; }
    virtual void close();

    const std::string& text() const { return text_; }

private:
    std::string text_;
    corvane::GameSprite blackSprite_;
    std::unique_ptr<corvane::Font> font_;
    corvane::platform::TextRect textRect_;
};

// The end of a match: a black screen naming the winner; any key returns to
// the title.
class WinScreen : public corvane::InputCatcher {
public:
    WinScreen();
    bool handleKey(corvane::KeyEvent e) override;
    // A click, like any key, returns to the title.
    bool handleMouse(const corvane::MouseEvent& e) override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override { return {{{L"Any key, a click", L"back to the title"}}, false}; }

    static const std::string& text();
};

}  // namespace varnholt
