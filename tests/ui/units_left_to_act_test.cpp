// Which units can still act, as the player finds them: the question before a
// turn ends counts them and shows the first, N and Shift+N go through them,
// and the others are drawn dimmed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/input_stack.h"
#include "corvane/key_event.h"
#include "game/actions/action_layer.h"
#include "game/cursors/map_cursor.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/help_overlay.h"
#include "game/ui/in_game_menus.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

struct CellAt {
    int32_t x, y;
    bool operator==(const CellAt&) const = default;
};

class UnitsLeftToActTest : public testing_ui::MatchTest {
protected:
    static CellAt cursorCell() { return {mainMapCursor()->column(), mainMapCursor()->row()}; }
    static void pressN(bool shift) { corvane::dispatchKey(corvane::KeyEvent{vk::letter('N'), 1, true, shift}); }
    void askToEndTheTurn() {
        cursorTo(0, 0);
        press(vk::Enter);  // the terrain menu: "End Turn" first
        press(vk::Enter);
    }
};

TEST(UnitsCanStillActQuestion, CountsTheUnitsInWords) {
    EXPECT_EQ(unitsCanStillActQuestion(1), "1 unit can still act. End the turn?");
    EXPECT_EQ(unitsCanStillActQuestion(3), "3 units can still act. End the turn?");
}

TEST_F(UnitsLeftToActTest, NGoesThroughTheUnitsThatCanStillActByRowAndWrapsRound) {
    makeMap(8, 8);
    unitAt(1, 6, 3);
    unitAt(1, 5, 1);
    unitAt(1, 2, 3);
    Unit& done = unitAt(1, 4, 6);
    unitAt(2, 7, 7);
    start();
    done.stop();
    ASSERT_EQ(unitsThatCanStillAct().size(), 3u);

    const std::vector<CellAt> forward = {{5, 1}, {2, 3}, {6, 3}, {5, 1}};
    for (const CellAt& expected : forward) {
        pressN(false);
        EXPECT_EQ(cursorCell(), expected);
    }
    const std::vector<CellAt> back = {{6, 3}, {2, 3}, {5, 1}, {6, 3}};
    for (const CellAt& expected : back) {
        pressN(true);
        EXPECT_EQ(cursorCell(), expected);
    }
    // From a cell between them, the next and the one before it.
    cursorTo(3, 3);
    pressN(false);
    EXPECT_EQ(cursorCell(), (CellAt{6, 3}));
    cursorTo(3, 3);
    pressN(true);
    EXPECT_EQ(cursorCell(), (CellAt{2, 3}));

    bool listed = false;
    for (const corvane::KeyHelp::Line& line : mainMapCursor()->keyHelp().lines)
        listed = listed || line.keys == L"N, Shift+N";
    EXPECT_TRUE(listed) << "the help lists N";
}

TEST_F(UnitsLeftToActTest, EndTurnSaysHowManyCanActAndShowPutsTheCursorOnTheFirst) {
    makeMap(8, 8);
    unitAt(1, 6, 5);
    unitAt(1, 3, 4);
    unitAt(2, 7, 7);
    start();
    askToEndTheTurn();
    auto* question = top<ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), "2 units can still act. End the turn?");
    EXPECT_EQ(question->labels(), (std::vector<std::wstring>{L"No", L"Yes", L"Show"}));
    drawFrame();
    pressAll({vk::Down, vk::Down, vk::Enter});
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor()) << "Show closes the question";
    EXPECT_EQ(cursorCell(), (CellAt{3, 4}));
    EXPECT_EQ(currentPlayer(), &player(1)) << "and keeps the turn";
}

TEST_F(UnitsLeftToActTest, UnitsThatCanDoNothingMoreAreDrawnDimmed) {
    makeMap(8, 8);
    Unit& fresh = unitAt(1, 1, 1);
    Unit& walker = unitAt(1, 3, 3);
    Unit& enemy = unitAt(2, 7, 7);
    enemy.stop();
    start();
    drawFrame();
    EXPECT_FALSE(fresh.shownDone);
    EXPECT_FALSE(walker.shownDone);
    // Moved with no enemy in reach: nothing left to do, though its turn is
    // not over by the rules.
    ASSERT_TRUE(applyAction(moveAction(walker, cell(3, 2))).applied);
    ASSERT_FALSE(walker.isExhausted());
    drawFrame();  // marked after the map is drawn, shown in the next frame
    drawFrame();
    EXPECT_TRUE(walker.shownDone);
    EXPECT_FALSE(fresh.shownDone);
    EXPECT_FALSE(enemy.shownDone) << "only the player on turn's units";
    const corvane::Color tint = walker.sprite.color, owner = player(1).colour();
    EXPECT_LT(tint.r + tint.g + tint.b, owner.r + owner.g + owner.b) << "darker than its owner's colour";

    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    press(vk::Space);  // the screen between two people's turns
    drawFrame();
    EXPECT_FALSE(walker.shownDone) << "another player's turn";
}

}  // namespace
}  // namespace varnholt
