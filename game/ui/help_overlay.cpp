/*
 * Draws the key help over the current screen, and a small timed hint that names the key for it.
 * toggleHelp looks at the top of the catcher stack and either removes the help found there or
 * opens a new one. The overlay switches between the key list and the rules view with one flag, and
 * clicks on the rules become Left or Right keys, so handleKey does the turning for both. The hint
 * is independent of the overlay: startHelpHint arms it, the first drawHelpHint starts its clock,
 * and a later draw or endHelpHint puts it out.
 */
#include "game/ui/help_overlay.h"

#include <algorithm>

#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/ui/overlay_sprites.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};
const Color keyColour{1.0f, 0.85f, 0.45f, 1};
constexpr int32_t margin = 16;
constexpr int32_t keysWidth = 270;
const std::wstring howToPlayMark = L"How to Play >";

// The keys that work wherever the player is.
const std::vector<KeyHelp::Line>& everywhere() {
    static const std::vector<KeyHelp::Line> lines = {
        {L"F1, Backspace, click", L"close this help"},
        {L"Right, Tab", L"How to Play: the rules"},
        {L"Escape", L"as Backspace: close or cancel"},
        {L"F5", L"full screen, or the window again"},
        {L"F4", L"quit"},
        {L"~", L"the developer console"},
    };
    return lines;
}

constexpr int32_t hintMillis = 5000;
// hintStart holds a valid time only while hintStarted is true. Due but not started means the hint
// still waits for its first draw.
bool hintDue = false;
bool hintStarted = false;
int32_t hintStart = 0;
}  // namespace

HelpOverlay::HelpOverlay() : lines_(keyHelpOfStack()) {
    loadSprite(panel_, L"consolebg.png");
    panel_.position = {0, 0, -21};
}

bool HelpOverlay::handleKey(KeyEvent e) {
    if (e.key == vk::F1 || e.key == vk::Backspace) {
        close();
        return true;
    }
    const bool forward = e.key == vk::Right || e.key == vk::Tab;
    if (!showingRules_) {
        if (forward) showRules();
    } else if (forward) {
        rules_->next();
    } else if (e.key == vk::Left && !rules_->back()) {
        // A false from back() leads to the key list. rules_ is kept, so going forward again shows
        // the same view.
        showingRules_ = false;
    }
    return true;
}

bool HelpOverlay::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::RightClick) {
        close();
    } else if (e.kind == MouseEvent::Kind::LeftClick) {
        const platform::TextRect mark = markBox();
        const bool onMark = e.x >= mark.left && e.x < mark.right && e.y >= mark.top && e.y < mark.bottom;
        // In a picture 800 wide, x = 400 turns forward and x = 399 back.
        if (showingRules_)
            handleKey(KeyEvent{e.x >= screenSize().width / 2 ? vk::Right : vk::Left, 1, true});
        else if (onMark)
            showRules();
        else
            close();
    }
    return e.kind != MouseEvent::Kind::Leave;
}

void HelpOverlay::showRules() {
    if (!rules_) rules_ = std::make_unique<HowToPlayView>();
    showingRules_ = true;
}

// Both draw and handleMouse take the box from here, so the clickable area follows the text. With a
// picture of 800 by 600 and a text of 120 by 20, the box runs from 664 to 784 across and from 564
// to 584 down.
platform::TextRect HelpOverlay::markBox() const {
    int width = 0, height = 0;
    mediumFont().measure(howToPlayMark, width, height);
    const Size picture = screenSize();
    const int32_t top = picture.height - margin - height;
    return {picture.width - margin - width, top, picture.width - margin, top + height};
}

KeyHelp HelpOverlay::keyHelp() const { return {everywhere(), false}; }

void HelpOverlay::close() { removeCatcher(this); }

void HelpOverlay::draw() {
    if (showingRules_) {
        rules_->draw(L"Left, Right, click: turn   Backspace: close");
        return;
    }
    const Size picture = screenSize();
    panel_.size = {1, 1};
    panel_.scaleX = static_cast<float>(picture.width);
    panel_.scaleY = static_cast<float>(picture.height);
    // Twice: dark enough to read on, and the screen beneath still shows.
    drawOverlaySprite(panel_);
    drawOverlaySprite(panel_);
    Font& font = mediumFont();
    int32_t y = margin;
    y +=
        largeFont().draw(L"Help", platform::TextRect{0, y, picture.width, picture.height}, platform::TextCenter, white);
    y += margin / 2;
    const auto drawLine = [&](const KeyHelp::Line& line) {
        font.draw(line.keys, margin, y, keyColour);
        // Both columns start at the same y; only the height returned for the right-hand text moves
        // the next line down.
        y += font.draw(line.does, margin + keysWidth, y, white);
    };
    for (const KeyHelp::Line& line : lines_)
        drawLine(line);
    y += margin / 2;
    for (const KeyHelp::Line& line : everywhere())
        drawLine(line);
    const platform::TextRect mark = markBox();
    font.draw(howToPlayMark, mark.left, mark.top, keyColour);
}

void toggleHelp() {
    InputCatcher* top = topCatcher();
    // With no catcher at all there is nothing to explain, so no help opens.
    if (!top) return;
    if (dynamic_cast<HelpOverlay*>(top)) {
        removeCatcher(top);
        return;
    }
    openCatcher<HelpOverlay>();
}

void startHelpHint() {
    hintDue = true;
    hintStarted = false;
}

void endHelpHint() { hintDue = false; }

// True also before the first draw, while the clock has not started. The limit matches
// drawHelpHint: started at 1000, the hint shows at 5999 and is over at 6000.
bool helpHintShowing() { return hintDue && (!hintStarted || clockMillis() - hintStart < hintMillis); }

void drawHelpHint() {
    if (!hintDue) return;
    if (!hintStarted) {
        hintStarted = true;
        hintStart = clockMillis();
    }
    if (clockMillis() - hintStart >= hintMillis) {
        hintDue = false;
        return;
    }
    static const std::wstring hint = L"F1: help";
    Font& font = mediumFont();
    int width = 0, height = 0;
    font.measure(hint, width, height);
    const Size picture = screenSize();
    const int32_t left = (picture.width - width) / 2;
    const int32_t top = 36;
    static GameSprite panel;
    if (!panel.hasTexture()) loadSprite(panel, L"consolebg.png");
    panel.size = {1, 1};
    // The panel reaches 8 pixels past the text at each side and 4 above and below, hence 16 and 8
    // more in its scales.
    panel.position = {static_cast<float>(left - 8), static_cast<float>(top - 4), -21};
    panel.scaleX = static_cast<float>(width + 16);
    panel.scaleY = static_cast<float>(height + 8);
    drawOverlaySprite(panel);
    font.draw(hint, left, top, white);
}

}  // namespace varnholt
