/*
 * Shows the current player's hand as a row of cards and lets them choose one to play. Opening the
 * menu first fills the hand through an action, then builds the card faces and the menu items from
 * it. Choosing a card opens a CardCursor with the card's position in the hand, and when the menu
 * becomes active again onActivate refills the hand and builds the row anew. The sprites, faces,
 * items and hand share one order, because selectedIndex_ is used as an index into them; a change
 * to the hand therefore needs a rebuild.
 */
#include "game/ui/card_menu.h"

#include <string>
#include <utility>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/sound_effects.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/cards/card.h"
#include "game/cards/card_kind.h"
#include "game/cards/card_target.h"
#include "game/cursors/game_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/info_tab.h"
#include "game/ui/overlay_sprites.h"
#include "game/ui/text_wrap.h"

namespace varnholt {

using namespace corvane;

namespace {
constexpr float cardWidth = 90, cardHeight = 120;
constexpr float cardSpacing = 120;
// The face of a card: a band in the colour of its kind at the top, the name
// under it, what it does, the kind's picture and the cost at the foot.
constexpr float kindTile = 32;
constexpr float bandInset = 6, bandTop = 6, bandHeight = 8;
// Offsets from the card's top edge. The picture below starts at 68 and is 32 high, so it ends at
// 100 and the cost at 101 clears it.
constexpr int textInset = 6, nameTop = 17, effectGap = 3, costFromTop = 101;
constexpr float pictureTop = 68;
// Two lines each keep the text above the picture: from 17 to 68 is 51, less the gap of 3, which
// leaves 12 for each of four lines.
constexpr size_t maxNameLines = 2, maxEffectLines = 2;
const Color effectInk{0.25f, 0.18f, 0.1f, 1};
const Color ink{0.11f, 0.09f, 0.12f, 1};

// Fills the hand through the action (the draws change the piles, see
// Player::fillHand) unless it is full.
void drawCards(const Player& player) {
    if (player.hand().size() < Player::handLimit) applyAction(drawCardsAction());
}
}  // namespace

void openCardMenu(Cell* cell) {
    if (currentPlayer()) openCatcher<CardMenu>(cell);
}

CardMenu::CardMenu(Cell* cell) : UIMenu(cell) {
    const Size client = clientSize();
    loadMenuPointer(cursorSprite_, 20);
    loadSprite(backgroundSprite_, L"cardbg.png");
    backgroundSprite_.size = {1, 1};
    backgroundSprite_.scaleX = static_cast<float>(client.width);
    backgroundSprite_.scaleY = 150;
    // The strip is 150 high and centred: in a client area 600 high it runs from 225 to 375, and
    // the cards, 20 further down, from 245 to 365.
    backgroundSprite_.position = {0, static_cast<float>(client.height / 2 - 75), -21};
    selectedIndex_ = 0;

    Player* player = currentPlayer();
    // Drawn before the row is built, so the new cards get faces and items as well.
    if (player) drawCards(*player);
    buildRow();
    addItems();
    // A step of zero moves nothing, but places the pointer and fills the information tab.
    moveCursor(0, 0);
}

void CardMenu::buildRow() {
    cardSprites_.clear();
    faces_.clear();
    Player* player = currentPlayer();
    if (!player) return;
    // Loaded once for each build and copied for each card; only the position differs between the
    // copies.
    GameSprite card;
    loadSprite(card, L"card.png");
    card.size = {cardWidth, cardHeight};
    card.position.z = -21;
    GameSprite kinds;
    loadSprite(kinds, L"cardkinds.png");
    showOneFrame(kinds, kindTile, kindTile);
    kinds.position.z = -21;
    const Font& small = smallFont();
    for (size_t i = 0; i < player->hand().size(); ++i) {
        const Card& held = *player->hand()[i];
        // Cards start at 10, 130, 250 and so on; being 90 wide, they leave 30 between them, where
        // the pointer stands.
        card.position.x = 10 + cardSpacing * static_cast<float>(i);
        card.position.y = backgroundSprite_.position.y + 20;
        cardSprites_.push_back(card);
        // Row 0 of the sheet holds the pictures, row 1 the bands' colours.
        const auto kind = static_cast<float>(cardKind(held));
        CardFace face;
        face.band = kinds;
        // Offsets are fractions of the sheet: kind 2 starts at 2 / cardKindCount across, and 0.5
        // down is the second of its two rows. kind is a float so that this division keeps its
        // fraction.
        face.band.texOffset = {kind / cardKindCount, 0.5f};
        face.band.size = {cardWidth - 2 * bandInset, bandHeight};
        face.band.position = {card.position.x + bandInset, card.position.y + bandTop, -21};
        face.picture = kinds;
        face.picture.texOffset = {kind / cardKindCount, 0};
        face.picture.size = {kindTile, kindTile};
        face.picture.position = {card.position.x + (cardWidth - kindTile) / 2, card.position.y + pictureTop, -21};
        // 78 wide, the card less an inset on both sides. Lines beyond the limit are dropped
        // without a mark.
        face.nameLines = wrapLines({held.name}, small, static_cast<int>(cardWidth) - 2 * textInset);
        if (face.nameLines.size() > maxNameLines) face.nameLines.resize(maxNameLines);
        face.effectLines = wrapLines({cardEffectLine(held)}, small, static_cast<int>(cardWidth) - 2 * textInset);
        if (face.effectLines.size() > maxEffectLines) face.effectLines.resize(maxEffectLines);
        // Centred, so the hanging indent of a wrapped line goes.
        for (std::vector<std::string>* lines : {&face.nameLines, &face.effectLines})
            for (std::string& line : *lines)
                line.erase(0, line.find_first_not_of(' '));
        face.cost = "Cost: ";
        appendInt(face.cost, held.playCost);
        faces_.push_back(std::move(face));
    }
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
    // The draw changes the hand that buildRow and addItems read, so it comes first.
    if (const Player* player = currentPlayer()) drawCards(*player);
    // The card played left the hand and the others moved up: the row and the
    // items show the hand as it is now.
    buildRow();
    // addItems only appends; without this the items of the old hand would stay in front of the new
    // ones.
    clearItems();
    addItems();
    selectedIndex_ = 0;
    moveCursor(0, 0);
}

// Goes round at both ends: with five cards, left from 0 gives 4 and right from 4 gives 0. A longer
// step past an end also lands on the opposite end card rather than counting on. With an empty
// hand, a step left leaves -1, which showCardInformation turns away.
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
    // The long description belongs to the card it was asked for, so a move goes back to the short
    // lines.
    descriptionShown_ = false;
    showCardInformation();
}

void CardMenu::showCardInformation() {
    Player* player = currentPlayer();
    InfoTab* tab = activeInfoTab();
    if (!player || !tab || selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= player->hand().size()) return;
    const Card& card = *player->hand()[static_cast<size_t>(selectedIndex_)];
    // "Cost: " has to be the last entry here, because appendInt completes lines.back(); the
    // description may only follow after that.
    std::vector<std::string> lines{card.name, "Cost: "};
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
        case vk::Backspace:
            playSound("menu_cancel");
            removeCatcher(this);
            return true;
        case vk::Enter:
            if (const MenuItem* selected = selectedItem(); selected && selected->enabled) {
                playSound("menu_choose");
                // The selected index serves as the position in the hand, as addItems made the
                // items in hand order.
                choose(selectedIndex_);
            }
            return true;
        case vk::Shift:
            descriptionShown_ = !descriptionShown_;
            showCardInformation();
            return true;
        case vk::Left:
            playSound("menu_move");
            moveCursor(-1, 0);
            return true;
        case vk::Right:
            playSound("menu_move");
            moveCursor(1, 0);
            return true;
        // Reported as handled although a single row has no use for them.
        case vk::Control:
        case vk::Up:
        case vk::Down: return true;
        default: return false;
    }
}

void CardMenu::choose(int32_t position) {
    Player* player = currentPlayer();
    if (!player || position < 0 || static_cast<size_t>(position) >= player->hand().size()) return;
    // The menu is not removed here, so it is still there to be rebuilt by onActivate once the
    // cursor is done.
    openCatcher<CardCursor>(anchorCell_, position);
}

// The left and top edges belong to a card, the right and bottom ones do not: card 1 covers x from
// 130 up to but not including 220. The gaps between cards give -1.
int32_t CardMenu::itemAt(int32_t x, int32_t y) const {
    const auto px = static_cast<float>(x), py = static_cast<float>(y);
    for (size_t i = 0; i < cardSprites_.size(); ++i) {
        const Vec3& at = cardSprites_[i].position;
        if (px >= at.x && px < at.x + cardWidth && py >= at.y && py < at.y + cardHeight) return static_cast<int32_t>(i);
    }
    return -1;
}

// Turned into a step from the present card (from 1 to 4 is a step of 3), so that moveCursor also
// moves the pointer and renews the information. Choosing the same card again closes its
// description.
void CardMenu::selectItem(int32_t index) { moveCursor(index - selectedIndex_, 0); }

KeyEvent CardMenu::wheelKey(bool up) const { return KeyEvent{up ? vk::Left : vk::Right, 1, true}; }

void CardMenu::draw() {
    drawOverlaySprite(backgroundSprite_);
    // One index serves both lists, which buildRow clears together and extends by one entry each
    // for every card.
    for (size_t i = 0; i < cardSprites_.size(); ++i)
        drawFace(cardSprites_[i], faces_[i]);
    // Without cards there is nothing to point at.
    if (!cardSprites_.empty()) drawOverlaySprite(cursorSprite_);
}

void CardMenu::drawFace(const GameSprite& card, const CardFace& face) const {
    drawOverlaySprite(card);
    drawOverlaySprite(face.band);
    drawOverlaySprite(face.picture);
    Font& small = smallFont();
    const int left = static_cast<int>(card.position.x) + textInset;
    const int right = static_cast<int>(card.position.x + cardWidth) - textInset;
    int top = static_cast<int>(card.position.y) + nameTop;
    // top grows by what each draw returns, so the effect follows right after a one-line name
    // instead of leaving room for a second line.
    for (const std::string& line : face.nameLines)
        top += small.draw(std::string_view(line), platform::TextRect{left, top, right, top + small.lineHeight()},
                          platform::TextCenter, ink);
    // What it does, just under the name.
    top += effectGap;
    for (const std::string& line : face.effectLines)
        top += small.draw(std::string_view(line), platform::TextRect{left, top, right, top + small.lineHeight()},
                          platform::TextCenter, effectInk);
    // Measured from the card's top and not from the text above, so the costs line up along the
    // row.
    const int costTop = static_cast<int>(card.position.y) + costFromTop;
    small.draw(std::string_view(face.cost), platform::TextRect{left, costTop, right, costTop + small.lineHeight()},
               platform::TextCenter, ink);
}

}  // namespace varnholt
