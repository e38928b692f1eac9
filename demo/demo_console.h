#pragma once

#include <deque>
#include <memory>
#include <string>

#include "corvane/draw_state.h"
#include "corvane/sprite.h"

namespace corvane_demo {

// The demo's output-only console: the last ten lines over the bottom 30 % of
// the screen, oldest first.
class DemoConsole {
public:
    void startup(int screenWidth, int screenHeight);
    void print(const std::string& text);
    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    const std::deque<std::string>& lines() const { return lines_; }
    void queueBackground();
    void drawLines();

private:
    static constexpr size_t maxLines = 10;
    bool visible_ = true;
    std::deque<std::string> lines_;
    corvane::GameSprite background_;
    std::unique_ptr<corvane::Font> font_;
    float rowHeight_ = 0;
};

}  // namespace corvane_demo
