/*
 * Shows the hand of the player on turn and hands a picked card over to a card cursor. The
 * constructor fills the hand first and only then makes one sprite and one menu item per card, so a
 * position in the hand is the index that sprites, items and selection share. Selection changes go
 * through moveCursor, which also refreshes the info tab. The menu stays open while CardCursor
 * runs; on its next activation it tops up the hand and starts again at the first card.
 */
#include "game/cards/card_menu.h"

#include <string>
#include <utility>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/actions/rules.h"
#include "game/cards/card.h"
#include "game/cursors/game_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/info_tab.h"
#include "game/ui/overlay_sprites.h"

namespace varnholt {

using namespace corvane;

namespace {
constexpr size_t fullHand = 5;
constexpr float cardWidth = 90, cardHeight = 100;
// Measured from left edge to left edge, so cards 90 wide leave gaps of 30.
constexpr float cardSpacing = 120;

// Draws until the hand holds five cards or nothing is left to draw (an
// action: the draws change the piles); calls `drawn` with the position of
// every card added.
template <class OnDrawn>
void fillHand(Player& player, OnDrawn drawn) {
    if (player.hand().size() >= fullHand) return;
    const size_t before = player.hand().size();
    applyAction(drawCardsAction());
    // New cards are taken to stand at the back: going from 3 cards to 5 reports positions 3 and 4.
    // If the piles gave nothing, no position is reported.
    for (size_t position = before; position < player.hand().size(); ++position)
        drawn(position);
}
}  // namespace

void openCardMenu(Cell* cell) {
    if (currentPlayer()) openCatcher<CardMenu>(cell);
}

CardMenu::CardMenu(Cell* cell) : UIMenu(cell) {
    const Size client = clientSize();
    loadMenuPointer(cursorSprite_, 20);
    loadSprite(backgroundSprite_, L"cardbg.png");
    // A sprite of 1 by 1 makes the scale equal the size in pixels. Taking 75, half the height of
    // 150, from the middle of the screen centres the band.
    backgroundSprite_.size = {1, 1};
    backgroundSprite_.scaleX = static_cast<float>(client.width);
    backgroundSprite_.scaleY = 150;
    backgroundSprite_.position = {0, static_cast<float>(client.height / 2 - 75), -21};
    selectedIndex_ = 0;
    itemCount_ = 0;

    Player* player = currentPlayer();
    // Nothing is done per drawn card here, because addItems below lists the whole hand; adding
    // items in both places would double them.
    if (player) fillHand(*player, [](size_t) {});
    const size_t cards = player ? player->hand().size() : 0;
    GameSprite card;
    loadSprite(card, L"card.png");
    card.size = {cardWidth, cardHeight};
    card.position.z = -21;
    for (size_t i = 0; i < cards; ++i) {
        card.position.x = 10 + cardSpacing * static_cast<float>(i);
        card.position.y = backgroundSprite_.position.y + 20;
        cardSprites_.push_back(card);
    }
    addItems();
    moveCursor(0, 0);
}

void CardMenu::addItems() {
    Player* player = currentPlayer();
    if (!player) return;
    for (size_t i = 0; i < player->hand().size(); ++i)
        addItem(widen(player->hand()[i]->name), static_cast<int32_t>(i));
}

void CardMenu::onActivate() {
    // The first activation is the opening: the hand was filled on construction.
    if (!std::exchange(activatedBefore_, true)) return;
    // With a full hand, as after a card cursor closed without a play, this adds nothing and only
    // the selection is reset.
    if (Player* player = currentPlayer())
        fillHand(*player, [this, player](size_t position) {
            addItem(widen(player->hand()[position]->name), static_cast<int32_t>(position));
        });
    selectedIndex_ = 0;
    moveCursor(0, 0);
}

// Steps past either end wrap to the other: with five cards, 0 - 1 gives 4 and 4 + 1 gives 0. With
// no cards a step left leaves -1, which is why the users of selectedIndex_ test for a negative
// value.
void CardMenu::moveCursor(int dx, int) {
    const int32_t count = static_cast<int32_t>(cardSprites_.size());
    selectedIndex_ += dx;
    if (selectedIndex_ < 0) selectedIndex_ = count - 1;
    if (selectedIndex_ >= count) selectedIndex_ = 0;
    if (count > 0) {
        const GameSprite& card = cardSprites_[static_cast<size_t>(selectedIndex_)];
        cursorSprite_.position.x = card.position.x - 10;
        cursorSprite_.position.y = card.position.y + 50;
    }
    descriptionShown_ = false;
    showCardInformation();
}

void CardMenu::showCardInformation() {
    Player* player = currentPlayer();
    InfoTab* tab = activeInfoTab();
    // The index was wrapped by the number of sprites, not by the hand, so it is checked against
    // the hand before use.
    if (!player || !tab || selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= player->hand().size()) return;
    const Card& card = *player->hand()[static_cast<size_t>(selectedIndex_)];
    std::vector<std::string> lines{card.name, "Glory: "};
    appendInt(lines.back(), card.playCost);
    if (descriptionShown_) lines.push_back(card.description);
    tab->showLines(lines, descriptionShown_);
    tab->snapPanelLeft();
}

KeyHelp CardMenu::keyHelp() const {
    return {{{L"Left, Right, wheel", L"choose a card of the hand"},
             {L"Enter, left click", L"play it (then choose the cell)"},
             {L"Shift", L"the card's description"},
             {L"Backspace, right click", L"close the cards"}}};
}

bool CardMenu::handleKey(KeyEvent e) {
    switch (e.key) {
        case vk::Backspace: removeCatcher(this); return true;
        case vk::Enter:
            if (selectedIndex_ >= 0 && selectedIndex_ < itemCount_ && itemEnabled_[static_cast<size_t>(selectedIndex_)])
                choose(selectedIndex_);
            // Enter counts as handled even when the item is disabled or there is none.
            return true;
        case vk::Shift:
            descriptionShown_ = !descriptionShown_;
            showCardInformation();
            return true;
        case vk::Left: moveCursor(-1, 0); return true;
        case vk::Right: moveCursor(1, 0); return true;
        // Swallowed without effect, since the row has no vertical direction.
        case vk::Control:
        case vk::Up:
        case vk::Down: return true;
        default: return false;
    }
}

void CardMenu::choose(int32_t position) {
    Player* player = currentPlayer();
    if (!player || position < 0 || static_cast<size_t>(position) >= player->hand().size()) return;
    // The cursor gets the position, not the card, so it relies on the hand keeping its order until
    // the play.
    openCatcher<CardCursor>(anchorCell_, position);
}

// Right and bottom edges are exclusive: the first card covers x from 10 up to but not including
// 100, and x = 110 falls in the gap and gives -1.
int32_t CardMenu::itemAt(int32_t x, int32_t y) const {
    const auto px = static_cast<float>(x), py = static_cast<float>(y);
    for (size_t i = 0; i < cardSprites_.size(); ++i) {
        const Vec3& at = cardSprites_[i].position;
        if (px >= at.x && px < at.x + cardWidth && py >= at.y && py < at.y + cardHeight) return static_cast<int32_t>(i);
    }
    return -1;
}

// Going by the difference reuses the redraw of pointer and info tab: from 3 to 1 is a step of -2.
void CardMenu::selectItem(int32_t index) { moveCursor(index - selectedIndex_, 0); }

KeyEvent CardMenu::wheelKey(bool up) const { return KeyEvent{up ? vk::Left : vk::Right, 1, true}; }

void CardMenu::draw() {
    drawOverlaySprite(backgroundSprite_);
    for (const GameSprite& card : cardSprites_)
        drawOverlaySprite(card);
    // Without cards there is nothing to point at.
    if (!cardSprites_.empty()) drawOverlaySprite(cursorSprite_);
}

}  // namespace varnholt
