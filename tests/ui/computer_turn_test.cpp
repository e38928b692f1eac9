// A computer seat's turn on screen: played at play speed with nothing left
// on the stack, no black screen for nobody, Space and a way out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corvane/input_stack.h"
#include "game/actions/action_layer.h"
#include "game/cards/card.h"
#include "game/cursors/map_cursor.h"
#include "game/definitions/definition_tables.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/settings/game_settings.h"
#include "game/ui/action_line.h"
#include "game/ui/computer_pace.h"
#include "game/ui/computer_turn.h"
#include "game/ui/info_tab.h"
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

// Each speed shows an action for its time where a person watches; where
// nobody does live (the tests, headless runs, scripts) the turn keeps the
// pace it always had, whatever the setting.
TEST(ComputerPace, EachSpeedShowsAnActionForItsTimeAndUnwatchedRunsKeepTheirPace) {
    const struct {
        ComputerSpeed speed;
        float seconds;
    } speeds[] = {{ComputerSpeed::slow, 1.2f},
                  {ComputerSpeed::normal, 0.6f},
                  {ComputerSpeed::fast, 0.25f},
                  {ComputerSpeed::instant, 0}};
    for (const auto& c : speeds) {
        EXPECT_FLOAT_EQ(computerActionSeconds(c.speed, true), c.seconds);
        EXPECT_FLOAT_EQ(computerActionSeconds(c.speed, false), 0.4f);
    }

    // Frames of an eighth of a second at a quarter of a second an action:
    // every second frame, counted from the last action.
    ComputerPace pace;
    std::vector<bool> due;
    for (int frame = 0; frame < 5; ++frame)
        due.push_back(pace.due(0.125f, 0.25f));
    EXPECT_EQ(due, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_TRUE(ComputerPace().due(0, 0)) << "instant: every frame";
    pace.hurry();
    EXPECT_TRUE(pace.due(0, 1.2f)) << "hurried: every frame, at any speed";
    EXPECT_TRUE(pace.due(0, 1.2f));
}

TEST_F(ComputerTurnTest, UnwatchedTurnsKeepTheirPaceAtEverySpeed) {
    ASSERT_FALSE(computerTurnsWatchedLive()) << "the tests run headless";
    for (ComputerSpeed speed : {ComputerSpeed::slow, ComputerSpeed::instant}) {
        SCOPED_TRACE(static_cast<int>(speed));
        Settings settings = currentSettings();
        settings.computerSpeed = speed;
        changeSettings(settings);
        makeMap(6, 5);
        unitAt(1, 1, 2);
        unitAt(2, 4, 2);
        player(2).seat.computer = true;
        start();
        ASSERT_TRUE(applyAction(endTurnAction()).applied);
        ASSERT_NE(top<ComputerTurn>(), nullptr);
        const size_t before = matchRecord().actions.size();
        runFrames(1);
        EXPECT_EQ(matchRecord().actions.size(), before) << "not at once";
        runFrames(4);
        EXPECT_GT(matchRecord().actions.size(), before) << "not slowed";
    }
}

// The camera stays while an action is well inside the view, and otherwise
// centres between the cells it joins (in pixels: 32 a cell).
TEST(ComputerTurnCamera, StaysWhileTheActionIsWellInViewElseCentresOnIt) {
    const corvane::Size view{640, 480};
    const struct {
        int32_t x, y, toX, toY;
        corvane::Vec2 camera, shown;
    } cases[] = {
        {3, 3, 4, 3, {0, 0}, {0, 0}},          // both in view
        {18, 13, 18, 13, {0, 0}, {0, 0}},      // at the last place a tile inside
        {19, 3, 19, 3, {0, 0}, {304, -128}},   // at the right edge: centred on it
        {3, 3, 30, 3, {0, 0}, {224, -128}},    // a walk that ends beyond it
        {3, 14, 3, 14, {0, 0}, {-208, 224}},   // at the foot
        {12, 3, 14, 5, {320, 0}, {320, 0}},    // in a view moved on
        {5, 3, 5, 3, {320, 0}, {-144, -128}},  // left of that view
    };
    for (const auto& c : cases) {
        const corvane::Vec2 shown = cameraShowing(c.x, c.y, c.toX, c.toY, c.camera, view);
        EXPECT_EQ(shown.x, c.shown.x) << c.x << "," << c.y << " to " << c.toX << "," << c.toY;
        EXPECT_EQ(shown.y, c.shown.y) << c.x << "," << c.y << " to " << c.toX << "," << c.toY;
    }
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

TEST_F(ComputerTurnTest, EachActionIsToldInThePlayersWordsWithinTheirSight) {
    makeMap(14, 3);
    Unit& rifle = unitAt(1, 0, 1);  // sees to x = 3
    rifle.name = "Rifle";
    Unit& tank = unitAt(2, 1, 1);
    tank.name = "Tank";
    unitAt(2, 11, 1).name = "Gun";
    buildingAt(2, 1, 1).name = "Depot";
    unitDefinitions()[4].name = "Militia";
    player(2).seat.computer = true;
    auto rally = std::make_unique<Card>();
    rally->name = "Rally";
    player(2).takeCard(std::move(rally), Player::PileName::hand);
    start();
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    ASSERT_EQ(viewingPlayer(), &player(1));

    struct Case {
        ActionKind kind;
        int32_t x, y, targetX, targetY, value;
        std::string line;
    };
    const Case cases[] = {
        {ActionKind::move, 1, 1, 2, 1, 0, "Player 2 moves Tank"},
        {ActionKind::attack, 1, 1, 0, 1, 0, "Player 2 attacks Rifle with Tank"},
        {ActionKind::bombard, 11, 1, 0, 1, 0, "Player 2 bombards Rifle"},  // from out of sight
        {ActionKind::bombard, 1, 1, 2, 1, 0, "Player 2 bombards a square with Tank"},
        {ActionKind::capture, 1, 1, 0, 0, 0, "Player 2 storms the Depot with Tank"},
        {ActionKind::endUnit, 1, 1, 0, 0, 0, "Player 2 is done with Tank"},
        {ActionKind::produce, 1, 1, 0, 0, 4, "Player 2 buys Militia"},
        {ActionKind::drawCards, 0, 0, 0, 0, 0, "Player 2 draws cards"},
        {ActionKind::playCard, 0, 0, 0, 1, 0, "Player 2 plays Rally"},
        {ActionKind::endTurn, 0, 0, 0, 0, 0, "Player 2 ends the turn"},
        // Nothing is named that the people at the screen do not see.
        {ActionKind::move, 11, 1, 12, 1, 0, "Player 2 acts out of sight"},
        {ActionKind::attack, 11, 1, 12, 1, 0, "Player 2 acts out of sight"},
        {ActionKind::playCard, 0, 0, 12, 1, 0, "Player 2 acts out of sight"},
        {ActionKind::ambush, 1, 1, 0, 0, 1, "Player 2 acts out of sight"},
    };
    for (const Case& c : cases) {
        const Action action{c.kind, 2, c.x, c.y, c.targetX, c.targetY, c.value, {}};
        EXPECT_EQ(actionLine(action), c.line) << describeAction(action);
    }
}

TEST_F(ComputerTurnTest, TheFootLineSaysWhatHappenedClearOfTheInformationTab) {
    makeMap(6, 5);
    unitAt(1, 1, 2);
    unitAt(2, 4, 2).name = "Tank";
    player(2).seat.computer = true;
    start();
    cursorTo(1, 4);  // the lower left: the tab's panel goes to the lower right
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    auto* turn = top<ComputerTurn>();
    ASSERT_NE(turn, nullptr);
    runFrames(5);
    ASSERT_FALSE(turn->lastLine().empty());
    EXPECT_EQ(turn->lastLine().rfind("Player 2 ", 0), 0u) << turn->lastLine();
    EXPECT_EQ(turn->lastLine().find(" by player "), std::string::npos) << "no developer's text";
    const corvane::GameSprite& panel = activeInfoTab()->panelSprite();
    ASSERT_GT(panel.scaleY, 0);
    const corvane::platform::TextRect shown = turn->lineBounds();
    const bool clear = shown.right <= panel.position.x || shown.left >= panel.position.x + panel.scaleX ||
                       shown.bottom <= panel.position.y;
    EXPECT_TRUE(clear) << shown.left << "," << shown.top << " to " << shown.right << "," << shown.bottom;
    EXPECT_EQ(shown.bottom, 480) << "at the foot of the picture";
}

TEST_F(ComputerTurnTest, AFootLineTooWideBesideThePanelStandsAboveIt) {
    makeMap(6, 5);
    unitAt(1, 1, 2);
    start();
    cursorTo(5, 4);  // the lower right: the panel at the lower left
    const corvane::GameSprite& panel = activeInfoTab()->panelSprite();
    ASSERT_EQ(panel.position.x, 0);
    const int panelRight = static_cast<int>(panel.scaleX), panelTop = static_cast<int>(panel.position.y);
    const corvane::platform::TextRect narrow = footLineBounds(200);
    EXPECT_GE(narrow.left, panelRight);
    EXPECT_EQ(narrow.bottom, 480);
    EXPECT_EQ((narrow.left + narrow.right) / 2, (panelRight + 640) / 2) << "centred in the free part";
    const corvane::platform::TextRect wide = footLineBounds(600);
    EXPECT_EQ(wide.bottom, panelTop);
    EXPECT_EQ((wide.left + wide.right) / 2, 320);
}

}  // namespace
}  // namespace varnholt
