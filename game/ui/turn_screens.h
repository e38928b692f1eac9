#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// The end of a match: a black screen naming the winner, and under it a table
// of what each player did (turns, units made and lost, buildings captured,
// glory earned), summed up from the match's record when first drawn (the
// action that won has finished by then). Space, Enter or a left click
// returns to the title, once it has been up for half a second: a key or
// click meant for the match must not take the winner off the screen before
// anyone has read it. Every other key and click is swallowed.
class WinScreen : public corvane::InputCatcher {
public:
    static constexpr int32_t readingMillis = 500;

    WinScreen();
    bool handleKey(corvane::KeyEvent e) override;
    bool handleMouse(const corvane::MouseEvent& e) override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override { return {{{L"Space, Enter, left click", L"back to the title"}}, false}; }
    bool closesAtTurnEnd() const override { return false; }

    static const std::string& text();
    // The table's rows as drawn, header first; empty until first drawn, and
    // when the record cannot be summed up.
    const std::vector<std::vector<std::string>>& summaryRows() const { return rows_; }

private:
    void summarize();

    int32_t openedAt_ = 0;
    bool summarized_ = false;
    std::vector<std::vector<std::string>> rows_;
    std::vector<corvane::Color> rowColours_;
};

}  // namespace varnholt
