/*
 * Shows the battle log as a scrolling list over the whole picture. layout takes the rows the
 * person at the screen may read, breaks them to the picture's width and works out how many fit;
 * update repeats that when the log's length has changed, and draw only walks the visible slice.
 * Keys and wheel move first_, the index of the top row, which is held between 0 and lastFirst.
 */
#include "game/ui/battle_log_window.h"

#include <algorithm>
#include <string_view>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/ui/match_view.h"
#include "game/ui/overlay_sprites.h"
#include "game/ui/text_wrap.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};
const Color headingColour{1.0f, 0.85f, 0.45f, 1};
constexpr int32_t margin = 16;
constexpr int32_t lineIndent = 24;
constexpr int32_t wheelRows = 3;
constexpr std::wstring_view title = L"Battle Log";
constexpr std::string_view nothingYet = "Nothing has happened yet.";

int32_t titleHeight() { return largeFont().lineHeight() + margin / 2; }
}  // namespace

BattleLogWindow::BattleLogWindow() {
    loadSprite(panel_, L"consolebg.png");
    panel_.position = {0, 0, -21};
    layout();
    // layout leaves first_ at 0, and lastFirst is known only once the rows exist, so the jump to
    // the newest rows comes after it.
    first_ = lastFirst();
}

void BattleLogWindow::layout() {
    rows_.clear();
    const BattleLog* log = activeBattleLog();
    // Counts the lines told, not the rows made from them, because update compares it with the same
    // count.
    laidOutLines_ = log ? log->lines().size() : 0;
    const Size picture = screenSize();
    Font& font = mediumFont();
    if (log)
        for (BattleLog::Row& row : log->rowsFor(screenViewer())) {
            const int32_t indent = row.heading ? 0 : lineIndent;
            // The width left after both margins and the indent draw uses: in a picture 800 wide,
            // 768 for a heading and 744 for a line.
            for (std::string& piece : wrapLines({row.text}, font, picture.width - 2 * margin - indent))
                rows_.push_back({std::move(piece), row.heading});
        }
    // At least one row, so paging still moves in a very low picture. With a height of 600, a title
    // of 40 and rows of 20, (600 - 32 - 40) / 20 gives 26.
    shown_ = std::max(1, (picture.height - 2 * margin - titleHeight()) / font.lineHeight());
    first_ = std::clamp(first_, 0, lastFirst());
}

// The top row at which the newest row is still the last one shown: 30 rows with 26 fitting give 4,
// and 0 when they all fit.
int32_t BattleLogWindow::lastFirst() const { return std::max(0, static_cast<int32_t>(rows_.size()) - shown_); }

void BattleLogWindow::scrollBy(int32_t rows) { first_ = std::clamp(first_ + rows, 0, lastFirst()); }

void BattleLogWindow::update() {
    const BattleLog* log = activeBattleLog();
    if (!log || log->lines().size() == laidOutLines_) return;
    // A reader at the newest line keeps following the log.
    const bool atEnd = first_ == lastFirst();
    // atEnd had to be taken before this call, which changes the row count and so lastFirst.
    layout();
    if (atEnd) first_ = lastFirst();
}

bool BattleLogWindow::handleKey(KeyEvent e) {
    switch (e.key) {
        case vk::Backspace:
        case vk::letter('L'): removeCatcher(this); return true;
        case vk::Up: scrollBy(-1); return true;
        case vk::Down: scrollBy(1); return true;
        case vk::PageUp: scrollBy(-shown_); return true;
        case vk::PageDown: scrollBy(shown_); return true;
        case vk::Home: first_ = 0; return true;
        case vk::End: first_ = lastFirst(); return true;
        default: return true;
    }
}

bool BattleLogWindow::handleMouse(const MouseEvent& e) {
    switch (e.kind) {
        // A positive wheel value goes back to earlier rows, three for each unit.
        case MouseEvent::Kind::Wheel: scrollBy(-e.wheel * wheelRows); return true;
        case MouseEvent::Kind::RightClick: return handleKey(KeyEvent{vk::Backspace, 1, true});
        case MouseEvent::Kind::Leave: return false;
        default: return true;
    }
}

KeyHelp BattleLogWindow::keyHelp() const {
    return {{{L"Up, Down, wheel", L"scroll the log"},
             {L"Page Up, Page Down", L"a page up or down"},
             {L"Home, End", L"the first or the newest line"},
             {L"L, Backspace, right click", L"close the log"}},
            false};
}

void BattleLogWindow::draw() {
    const Size picture = screenSize();
    panel_.size = {1, 1};
    panel_.scaleX = static_cast<float>(picture.width);
    panel_.scaleY = static_cast<float>(picture.height);
    // Twice, as the help: dark enough to read on.
    drawOverlaySprite(panel_);
    drawOverlaySprite(panel_);
    int32_t y = margin;
    largeFont().draw(title, platform::TextRect{0, y, picture.width, picture.height}, platform::TextCenter, white);
    y += titleHeight();
    Font& font = mediumFont();
    if (rows_.empty()) {
        font.draw(nothingYet, margin, y, white);
        return;
    }
    // Stops at the end of a list shorter than the window; first_ is never negative, so the casts
    // keep its value.
    const auto last = std::min(static_cast<size_t>(first_ + shown_), rows_.size());
    for (auto i = static_cast<size_t>(first_); i < last; ++i) {
        const BattleLog::Row& row = rows_[i];
        y += font.draw(std::string_view(row.text), row.heading ? margin : margin + lineIndent, y,
                       row.heading ? headingColour : white);
    }
}

void openBattleLog() {
    if (activeBattleLog()) openCatcher<BattleLogWindow>();
}

}  // namespace varnholt
