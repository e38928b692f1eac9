#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "corvane/sprite.h"
#include "game/ui/battle_log.h"
#include "game/ui/ui_element.h"

namespace varnholt {

// L (or "Battle Log" in the options): the match's battle log over a dark
// panel, as the person at the screen may read it, each turn under its
// heading, the newest at the bottom where it opens. The arrows, Page Up and
// Page Down and the wheel scroll it; L, Backspace or a right click closes it.
// It takes every key. The rows are laid out when it opens and again only
// when the log grows, so drawing it makes nothing.
class BattleLogWindow : public UIElement {
public:
    BattleLogWindow();

    bool handleKey(corvane::KeyEvent e) override;
    bool handleMouse(const corvane::MouseEvent& e) override;
    // Lays the rows out again when lines were told since.
    void update() override;
    void draw() override;
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override;

    // The rows as laid out (long lines broken), the first one shown and how
    // many fit.
    const std::vector<BattleLog::Row>& rows() const { return rows_; }
    int32_t firstShown() const { return first_; }
    int32_t shownCount() const { return shown_; }

private:
    void layout();
    void scrollBy(int32_t rows);
    int32_t lastFirst() const;

    std::vector<BattleLog::Row> rows_;
    size_t laidOutLines_ = 0;  // the log's length when laid out
    int32_t first_ = 0;
    int32_t shown_ = 1;
    corvane::GameSprite panel_;
};

// Opens the battle log of the match being played; nothing without one.
void openBattleLog();

}  // namespace varnholt
