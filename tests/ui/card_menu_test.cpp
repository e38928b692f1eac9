/*
 * These tests drive the card menu by keys, as a player would, and read the result from the
 * player's piles, the information tab and the input stack. Control opens the menu over whatever is
 * on top, Enter puts a card cursor above it, a second Enter plays the card at the cursor's cell,
 * and Backspace steps back. Opening the menu and playing a card both fill the hand up to five, so
 * the piles have to be dealt before the key is pressed. The menu stays on the stack under its
 * cursor, which is why the tests compare it by pointer after a card is played.
 */
#include "game/ui/card_menu.h"

#include <gtest/gtest.h>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/cursors/map_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/objects/player.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/info_tab.h"
#include "game/ui/overlay_sprites.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;
using Pile = Player::PileName;

class CardMenuTest : public testing_ui::MatchTest {
protected:
    // A card that takes effect anywhere (it has no effects) for `playCost`.
    static std::unique_ptr<Card> card(const std::string& name, int32_t playCost = 100) {
        auto made = std::make_unique<Card>();
        made->name = name;
        made->description = name + " does things.";
        made->playCost = playCost;
        return made;
    }
    // Cards go in one by one in the order given, and the tests rely on that order when they name a
    // card by its place in the hand.
    void give(const std::vector<std::string>& names, Pile pile) {
        for (const std::string& name : names)
            player(1).takeCard(card(name), pile);
    }
    static std::vector<std::string> namesOf(const Player::Pile& pile) {
        std::vector<std::string> names;
        for (const auto& held : pile)
            names.push_back(held->name);
        return names;
    }
    // Gives null when something other than a card menu is on top after the key, so callers assert
    // on it before use.
    CardMenu* openCards() {
        press(vk::Control);
        return top<CardMenu>();
    }
    // A reference to the tab's live lines, so it is asked again after each change rather than
    // kept.
    const std::vector<std::string>& tabLines() { return activeInfoTab()->lines(); }
};

// The hand lacks two cards: D comes from the deck, and one of the four discarded cards makes the
// fifth.
TEST_F(CardMenuTest, OpeningFillsTheHandFromTheDeckThenTheDiscardPile) {
    makeMap(10, 10);
    start();
    give({"A", "B", "C"}, Pile::hand);
    give({"D"}, Pile::deck);
    give({"E", "F", "G", "H"}, Pile::discardPile);
    CardMenu* menu = openCards();
    ASSERT_NE(menu, nullptr);
    const Player& p = player(1);
    ASSERT_EQ(p.hand().size(), 5u);
    EXPECT_EQ(namesOf(p.hand())[3], "D") << "the deck card first";
    // Five cards lay outside the hand and two were taken. The sum is checked, not each pile, so
    // the test does not fix which discarded card comes or where the others end up.
    EXPECT_EQ(p.deck().size() + p.discardPile().size(), 3u);
    EXPECT_EQ(menu->cardSpriteCount(), 5u);
    EXPECT_EQ(menu->itemCount(), 5);
    EXPECT_EQ(tabLines(), (std::vector<std::string>{"A", "Cost: 100"}));
    drawFrame();
}

TEST_F(CardMenuTest, SelectionWrapsAndShiftTogglesTheDescription) {
    makeMap(10, 10);
    start();
    give({"A", "B", "C", "D", "E"}, Pile::deck);
    CardMenu* menu = openCards();
    ASSERT_NE(menu, nullptr);
    // The first card is selected at the start, so one step left wraps round to the fifth, index 4.
    press(vk::Left);
    EXPECT_EQ(menu->selectedIndex(), 4);
    EXPECT_EQ(tabLines().front(), "E");
    // Cards stand 120 pixels apart, which puts the cursor for index 4 at x = 480. Its y is 240 -
    // 75 + 20 + 50 = 235, reckoned from the middle of the 480 pixel picture.
    EXPECT_FLOAT_EQ(menu->cursorSprite().position.x, 10 + 120 * 4 - 10);
    EXPECT_FLOAT_EQ(menu->cursorSprite().position.y, 480 / 2 - 75 + 20 + 50);
    press(vk::Right);
    EXPECT_EQ(menu->selectedIndex(), 0);
    pressAll({vk::Up, vk::Down, vk::Control});
    EXPECT_EQ(menu->selectedIndex(), 0);
    EXPECT_EQ(corvane::topCatcher(), menu) << "arrows up and down and Control do nothing";

    press(vk::Shift);
    EXPECT_TRUE(menu->descriptionShown());
    EXPECT_EQ(tabLines(), (std::vector<std::string>{"A", "Cost: 100", "A does things."}));
    EXPECT_TRUE(activeInfoTab()->expanded());
    drawFrame();
    press(vk::Shift);
    EXPECT_EQ(tabLines().size(), 2u);
    EXPECT_FALSE(activeInfoTab()->expanded());
    // The description is turned on again first, so that moving to B has something to reset.
    press(vk::Shift);
    press(vk::Right);
    EXPECT_FALSE(menu->descriptionShown()) << "a new card starts without its description";

    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
}

TEST_F(CardMenuTest, PlayingACardRefillsTheHandAndSelectsTheFirst) {
    makeMap(10, 10);
    start();
    give({"A", "B", "C", "D", "E", "F", "G"}, Pile::deck);
    CardMenu* menu = openCards();
    ASSERT_NE(menu, nullptr);
    // Opening dealt A to E, so three steps right select D. F and G wait in the deck.
    pressAll({vk::Right, vk::Right, vk::Right, vk::Enter});
    ASSERT_NE(top<CardCursor>(), nullptr);
    const int32_t glory = player(1).glory;
    press(vk::Enter);
    // The same menu as before, not a new one, so it has to rebuild its items from the changed
    // hand.
    EXPECT_EQ(corvane::topCatcher(), menu);
    EXPECT_EQ(player(1).glory, glory - 100);
    EXPECT_EQ(namesOf(player(1).discardPile()), std::vector<std::string>{"D"});
    // The gap closes and F is added at the end. The selection goes back from 3 to 0 instead of
    // staying on the place D had.
    EXPECT_EQ(namesOf(player(1).hand()), (std::vector<std::string>{"A", "B", "C", "E", "F"}));
    EXPECT_EQ(menu->labels(), (std::vector<std::wstring>{L"A", L"B", L"C", L"E", L"F"})) << "the items are the hand";
    EXPECT_EQ(menu->selectedIndex(), 0);
    EXPECT_EQ(tabLines().front(), "A");
    drawFrame();
}

TEST_F(CardMenuTest, CardCursorStartsOnTheMainCursorsCell) {
    makeMap(10, 10);
    unitAt(1, 2, 2);
    start();
    give({"A"}, Pile::hand);
    cursorTo(4, 7);
    openCards();
    press(vk::Enter);
    auto* aim = top<CardCursor>();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->column(), 4);
    EXPECT_EQ(aim->row(), 7);
    press(vk::Control);
    EXPECT_EQ(top<CardCursor>(), aim) << "one card at a time";
    // The first Backspace closes the card cursor and the second the menu, so the next part starts
    // from the map cursor.
    pressAll({vk::Backspace, vk::Backspace});

    // From a targeting cursor too: the main cursor's cell, not the aim's.
    cursorTo(2, 2);
    press(vk::Enter);
    // The second item of the unit menu opens the attack cursor, and Right moves its aim off (2,2).
    // The two cells now differ, so the anchor shows which one was used.
    pressAll({vk::Down, vk::Enter, vk::Right});
    ASSERT_NE(top<AttackCursor>(), nullptr);
    CardMenu* menu = openCards();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->anchorCell(), &cell(2, 2));
}

TEST_F(CardMenuTest, CardThatFailsKeepsTheCursorOpen) {
    makeMap(10, 10);
    start();
    // The cost is far above the player's glory, so the play is refused on any cell.
    player(1).takeCard(card("Dear", 100000), Pile::hand);
    openCards();
    press(vk::Enter);
    auto* aim = top<CardCursor>();
    ASSERT_NE(aim, nullptr);
    pressAll({vk::Right, vk::Enter});
    EXPECT_EQ(top<CardCursor>(), aim);
    EXPECT_EQ(player(1).hand().size(), 1u);
    press(vk::Backspace);
    EXPECT_NE(top<CardMenu>(), nullptr);
}

// With the piles empty there is nothing to fill the hand from, so the menu opens with no items.
// The arrows, Shift and Enter must cope with a count of zero, where there is no card to select,
// describe or play.
TEST_F(CardMenuTest, PlayerWithoutCardsSeesOnlyTheBackground) {
    makeMap(10, 10);
    start();
    CardMenu* menu = openCards();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->cardSpriteCount(), 0u);
    pressAll({vk::Left, vk::Right, vk::Shift, vk::Enter});
    EXPECT_EQ(corvane::topCatcher(), menu);
    // The counter keeps running across draws, so only the difference counts. The menu is drawn
    // directly, without a whole frame, to keep other overlays out of it.
    const size_t before = overlaySpritesDrawn();
    menu->draw();
    EXPECT_EQ(overlaySpritesDrawn() - before, 1u);
}

TEST_F(CardMenuTest, UnitDestroyedByACardTakesItsMenuAlong) {
    makeMap(10, 10);
    unitAt(1, 2, 2);
    start();
    // Meant for one's own units (it raises the attack first), and deadly.
    auto fatal = card("Last Stand");
    fatal->effects.push_back(std::make_shared<StatChanger>(0, 1, 2, std::vector<int32_t>{}));
    fatal->effects.push_back(std::make_shared<StatChanger>(6, -100, 2, std::vector<int32_t>{}));
    player(1).takeCard(std::move(fatal), Pile::hand);
    cursorTo(2, 2);
    press(vk::Enter);
    ASSERT_NE(top<UnitMenu>(), nullptr);
    CardMenu* menu = openCards();  // the unit menu passes Control on to the map cursor
    ASSERT_NE(menu, nullptr);
    // The first Enter opens the cursor on the main cursor's cell, which is the unit's own, and the
    // second plays the card there.
    pressAll({vk::Enter, vk::Enter});
    EXPECT_EQ(cell(2, 2).objectAt(unitLayer), nullptr);
    EXPECT_EQ(corvane::topCatcher(), menu);
    // The unit menu was opened for a unit that is gone, so a frame is drawn to show that nothing
    // still reaches for it.
    drawFrame();
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    // The total is checked as well as the top, since a menu left lower down would not show there.
    EXPECT_EQ(corvane::catcherCount(), 2u) << "the unit menu went with the unit";
}

}  // namespace
}  // namespace varnholt
