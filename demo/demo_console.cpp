/*
 * Keeps the latest printed lines and shows them over a background strip, which is queued
 * separately from the text. Lines are collected while the console is hidden too. startup sets the
 * font and row height that drawLines needs, and discards lines printed before it.
 */
#include "demo/demo_console.h"

#include <cstdio>

#include "corvane/application.h"

namespace corvane_demo {

void DemoConsole::startup(int screenWidth, int screenHeight) {
    const float height = 0.3f * static_cast<float>(screenHeight);
    // Loaded before placing, since a successful load resets position and scale.
    corvane::loadSprite(background_, L"consolebg.png");
    background_.position = {0, static_cast<float>(screenHeight) - height, 1};
    background_.scaleX = static_cast<float>(screenWidth);
    background_.scaleY = height;
    // A screen 1000 pixels high gives a strip of 300 from y = 700, with ten rows of 30.
    rowHeight_ = height / 10.0f;
    font_ = corvane::createFont(static_cast<int>(rowHeight_), L"Consolas");
    lines_.clear();
}

void DemoConsole::print(const std::string& text) {
    if (corvane::activeOptions().echoConsole) std::printf("%s\n", text.c_str());
    lines_.push_back(text);
    if (lines_.size() > maxLines) lines_.pop_front();
}

void DemoConsole::queueBackground() {
    if (visible_) corvane::queueWorldSprite(background_);
}

void DemoConsole::drawLines() {
    if (!visible_ || !font_) return;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Rounded only after multiplying, so fractional row heights do not add up to a drift.
        const int top = static_cast<int>(static_cast<float>(i) * rowHeight_ + background_.position.y);
        font_->draw(std::string_view(lines_[i]), 0, top, {1, 1, 1, 1});
    }
}

}  // namespace corvane_demo
