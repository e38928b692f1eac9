// A computer seat's turn on screen: played at play speed with nothing left
// on the stack, no black screen for nobody, Space and a way out.

#include <gtest/gtest.h>

#include "corvane/input_stack.h"
#include "game/actions/rules.h"
#include "game/cursors/game_cursor.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/computer_turn.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

class ComputerTurnTest : public testing_ui::MatchTest {
protected:
    static bool computerTurnOpen() {
        for (size_t i = 0; i < corvane::catcherCount(); ++i)
            if (dynamic_cast<ComputerTurn*>(corvane::catcherAt(i))) return true;
        return false;
    }
};

TEST_F(ComputerTurnTest, PlaysItsTurnOnScreenAndHandsBackWithoutTheBlackScreen) {
    makeMap(6, 5);
    unitAt(1, 1, 2);
    unitAt(2, 4, 1);
    unitAt(2, 4, 3);
    player(2).seat.computer = true;
    start();
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    auto* turn = top<ComputerTurn>();
    ASSERT_NE(turn, nullptr) << "no black screen before the computer's turn";
    const size_t before = matchRecord().actions.size();
    runFrames(3);
    EXPECT_EQ(currentPlayer()->id(), 2) << "at play speed, not all at once";
    runFrames(200);
    EXPECT_EQ(currentPlayer()->id(), 1);
    EXPECT_GT(matchRecord().actions.size(), before + 1);
    EXPECT_FALSE(computerTurnOpen());
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor()) << "nothing left on the stack, and no black screen";
}

TEST_F(ComputerTurnTest, SpaceSpeedsItUpAndBackspaceGoesToTheTitle) {
    makeMap(6, 5);
    unitAt(1, 1, 2);
    unitAt(2, 4, 2);
    player(1).seat.computer = true;
    player(2).seat.computer = true;
    startMatch(std::move(pending_));
    auto* turn = top<ComputerTurn>();
    ASSERT_NE(turn, nullptr);
    press(vk::Space);
    EXPECT_TRUE(turn->fast());
    runFrames(4);
    press(vk::Backspace);
    EXPECT_EQ(currentMap(), nullptr);
    EXPECT_NE(top<TitleMenu>(), nullptr);
}

TEST_F(ComputerTurnTest, ASeatSwitchedAtTheConsoleTakesOverOrHandsBack) {
    makeMap(6, 5);
    unitAt(1, 1, 2);
    unitAt(2, 4, 2);
    start();
    player(1).seat.computer = true;
    startComputerTurnIfDue();
    ASSERT_NE(top<ComputerTurn>(), nullptr);
    player(1).seat.computer = false;
    runFrames(5);
    EXPECT_FALSE(computerTurnOpen());
    EXPECT_EQ(currentPlayer()->id(), 1);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
}

TEST_F(ComputerTurnTest, TheMapShowsWhatTheHumansSeeWhileAComputerPlays) {
    makeMap(6, 5);
    unitAt(1, 1, 2);
    unitAt(2, 4, 2);
    player(2).seat.computer = true;
    start();
    EXPECT_EQ(viewingPlayer(), &player(1));
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    ASSERT_EQ(currentPlayer(), &player(2));
    EXPECT_EQ(viewingPlayer(), &player(1)) << "the computer's sight is not shown";
    // Nobody human left at the screen: the computer's own.
    player(1).seat.computer = true;
    EXPECT_EQ(viewingPlayer(), &player(2));
    // The seat handed to a human: that human's.
    player(2).seat.computer = false;
    EXPECT_EQ(viewingPlayer(), &player(2));
}

}  // namespace
}  // namespace varnholt
