#pragma once

#include <cstdint>
#include <string>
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
    // The name lines and cost written on the card at a position of the row.
    const std::vector<std::string>& nameLinesOn(size_t position) const { return faces_.at(position).nameLines; }
    // What the card does (cardEffectLine), wrapped as written on it.
    const std::vector<std::string>& effectLinesOn(size_t position) const { return faces_.at(position).effectLines; }
    const std::string& costOn(size_t position) const { return faces_.at(position).cost; }
    bool descriptionShown() const { return descriptionShown_; }

protected:
    // The wheel steps along the row.
    corvane::KeyEvent wheelKey(bool up) const override;

private:
    // What one card of the row shows: its kind as a band and a picture, its
    // name, what it does and its cost. Made when the row is (re)built, never per frame.
    struct CardFace {
        corvane::GameSprite band;
        corvane::GameSprite picture;
        std::vector<std::string> nameLines;
        std::vector<std::string> effectLines;
        std::string cost;
    };
    void showCardInformation();
    // One card sprite and face per card in the hand, in hand order.
    void buildRow();
    void drawFace(const corvane::GameSprite& card, const CardFace& face) const;

    std::vector<corvane::GameSprite> cardSprites_;
    std::vector<CardFace> faces_;
    bool descriptionShown_ = false;
    bool activatedBefore_ = false;
};

// Opens the card menu for a cell when a player is on turn.
void openCardMenu(Cell* cell);

}  // namespace varnholt
