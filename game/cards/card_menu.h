#pragma once

#include <cstdint>
#include <vector>

#include "corvane/sprite.h"
#include "game/ui/ui_menu.h"

namespace varnholt {

class Cell;

// The current player's hand as a row of cards across the middle of the
// screen. Opening it, and coming back to it after a card cursor closed,
// fills the hand up to five cards. Left and Right pick a card, Shift shows its
// description, Enter opens the card cursor to play it, Backspace closes.
class CardMenu : public UIMenu {
public:
    // Fills the current player's hand.
    explicit CardMenu(Cell* cell);

    bool handleKey(corvane::KeyEvent e) override;
    corvane::KeyHelp keyHelp() const override;
    void draw() override;
    void onActivate() override;
    void addItems() override;
    void moveCursor(int dx, int dy) override;
    void choose(int32_t position) override;
    // The card under the pointer.
    int32_t itemAt(int32_t x, int32_t y) const override;
    void selectItem(int32_t index) override;

    size_t cardSpriteCount() const { return cardSprites_.size(); }
    bool descriptionShown() const { return descriptionShown_; }

protected:
    // The wheel steps along the row.
    corvane::KeyEvent wheelKey(bool up) const override;

private:
    void showCardInformation();

    std::vector<corvane::GameSprite> cardSprites_;
    bool descriptionShown_ = false;
    bool activatedBefore_ = false;
};

// Opens the card menu for a cell when a player is on turn.
void openCardMenu(Cell* cell);

}  // namespace varnholt
