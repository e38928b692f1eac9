// The tutorial in the running interface: started from the title on its map
// against a passive seat, its steps moved on by the match's actions and
// events alone, left by "Skip" with the autosave's keeper back, and bad files
// refused with one console line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "corvane/console.h"
#include "corvane/input_stack.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/content/definitions_loader.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/match/match_keeper.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/title_menu.h"
#include "game/ui/tutorial.h"
#include "game/ui/tutorial_box.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

using testing_ui::itemsOf;
using testing_ui::MenuItem;
namespace vk = corvane::vk;

// Counts what it is told to keep.
class CountingKeeper final : public MatchKeeper {
public:
    void turnBeginning() override { ++calls; }
    void matchWon() override { ++calls; }
    void matchLeaving() override { ++calls; }
    int calls = 0;
};

class TutorialTest : public testing_ui::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        std::filesystem::current_path(VARNHOLT_DATA_DIR);
        ASSERT_TRUE(loadDefinitions("info.xml"));
        setMatchKeeper(&keeper_);
    }
    void TearDown() override {
        setMatchKeeper(nullptr);
        MatchTest::TearDown();
    }
    Unit& unitOn(int32_t x, int32_t y) { return *static_cast<Unit*>(cell(x, y).objectAt(unitLayer)); }
    bool consoleSaid(const std::string& line) const {
        for (const std::wstring& shown : corvane::consoleLines())
            if (shown == corvane::widen(line)) return true;
        return false;
    }

    CountingKeeper keeper_;
};

TEST_F(TutorialTest, TheTitlesTutorialPlaysItsMapAgainstAPassiveSeatWithoutAnAutosave) {
    returnToTitle();
    ASSERT_NE(top<TitleMenu>(), nullptr);
    pressAll({vk::Down, vk::Down, vk::Down, vk::Enter});
    ASSERT_TRUE(tutorialRunning());
    EXPECT_EQ(map().width(), 20);
    EXPECT_EQ(player(1).seat, Seat{});
    EXPECT_EQ(player(2).seat, (Seat{true, ComputerLevel::passive}));
    EXPECT_EQ(tutorialStep(), 0u);
    EXPECT_EQ(tutorialStepCount(), 8u);
    ASSERT_NE(tutorialBox(), nullptr);
    EXPECT_EQ(tutorialBox()->header(), "Step 1 of 8");
    EXPECT_EQ(tutorialBox()->title(), "Move a unit");
    EXPECT_TRUE(consoleSaid("Tutorial step 1 of 8: Move a unit"));
    EXPECT_EQ(matchKeeper(), nullptr) << "no autosave of the tutorial";

    // "Skip" in the menu of an empty cell (the sea in the top right corner).
    cursorTo(10, 0);
    press(vk::Enter);
    auto* menu = top<TerrainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemsOf(*menu),
              (std::vector<MenuItem>{{L"End Turn", true}, {L"Options", true}, {L"Skip", true}, {L"Exit", true}}));
    pressAll({vk::Down, vk::Down, vk::Enter});
    EXPECT_FALSE(tutorialRunning());
    EXPECT_EQ(currentMap(), nullptr);
    EXPECT_NE(top<TitleMenu>(), nullptr);
    EXPECT_EQ(matchKeeper(), &keeper_) << "the keeper is back";
    EXPECT_EQ(keeper_.calls, 0);

    // Outside the tutorial the terrain menu has no "Skip".
    pressAll({vk::Enter, vk::Space});  // "Play Now!", and the screen before the first turn
    ASSERT_NE(currentMap(), nullptr);
    cursorTo(0, 0);
    press(vk::Enter);
    ASSERT_NE(top<TerrainMenu>(), nullptr);
    EXPECT_EQ(itemsOf(*top<TerrainMenu>()),
              (std::vector<MenuItem>{{L"End Turn", true}, {L"Options", true}, {L"Exit", true}}));
}

// The steps follow what the match did, in the order it did it: a deed of
// another kind, the right deed without what the step waits for, or anything
// the other player does leave the step where it is.
TEST_F(TutorialTest, StepsMoveOnOnlyForTheirOwnDeed) {
    ASSERT_TRUE(startTutorial());
    const auto apply = [](const Action& action) { ASSERT_TRUE(applyAction(action).applied) << describeAction(action); };
    const struct {
        std::function<void()> act;
        size_t step;  // shown after it
    } opening[] = {
        {[&] { apply(drawCardsAction()); }, 0},                       // cards are no move
        {[&] { apply(moveAction(unitOn(3, 8), cell(4, 6))); }, 1},    // the Militia next to the enemy's
        {[&] { apply(moveAction(unitOn(5, 10), cell(7, 8))); }, 1},   // a move is no attack
        {[&] { apply(attackAction(unitOn(4, 6), cell(5, 6))); }, 2},  // the attack, and the blow back
        {[&] { apply(ambushAction(unitOn(1, 6), 3)); }, 3},
        {[&] { apply(captureAction(unitOn(7, 8))); }, 4},
    };
    for (size_t i = 0; i < std::size(opening); ++i) {
        SCOPED_TRACE(i);
        opening[i].act();
        EXPECT_EQ(tutorialStep(), opening[i].step);
    }
    Building* headquarters = static_cast<Building*>(cell(1, 10).objectAt(buildingLayer));
    apply(produceAction(*headquarters, 0));
    EXPECT_EQ(tutorialStep(), 5u);
    apply(playCardAction(0, cell(4, 6)));  // Field Surgeon on the Militia hurt in the fight
    EXPECT_EQ(tutorialStep(), 6u);
    apply(endTurnAction());
    EXPECT_EQ(tutorialStep(), 7u);
    // The passive seat's turn: its end is not the learner's.
    EXPECT_EQ(currentPlayer()->id(), 2);
    apply(endTurnAction());
    EXPECT_EQ(tutorialStep(), 7u);
    // A capture step on the headquarters is not its fall.
    apply(moveAction(unitOn(7, 8), cell(9, 6)));
    apply(captureAction(unitOn(9, 6)));
    EXPECT_EQ(tutorialStep(), 7u);
    for (int turn = 0; turn < 2; ++turn) {
        apply(endTurnAction());
        apply(endTurnAction());
        apply(captureAction(unitOn(9, 6)));
    }
    EXPECT_EQ(tutorialStep(), 8u);
    EXPECT_TRUE(consoleSaid("Tutorial done."));
    EXPECT_EQ(keeper_.calls, 0) << "not even the victory";
}

// A move taken back leaves the record; the step it completed stays done,
// and the next action is weighed all the same.
TEST_F(TutorialTest, AMoveTakenBackIsNoLostAction) {
    ASSERT_TRUE(startTutorial());
    ASSERT_TRUE(applyAction(moveAction(unitOn(3, 8), cell(3, 7))).applied);
    runFrames(1);
    EXPECT_EQ(tutorialStep(), 1u);
    ASSERT_TRUE(undoMove());
    runFrames(1);
    ASSERT_TRUE(applyAction(moveAction(unitOn(3, 8), cell(4, 6))).applied);
    ASSERT_TRUE(applyAction(attackAction(unitOn(4, 6), cell(5, 6))).applied);
    EXPECT_EQ(tutorialStep(), 2u);
}

// Every tutorial that cannot be used: one console line, and nothing changes.
TEST_F(TutorialTest, AFileThatCannotBeUsedLeavesTheTitleWithOneLine) {
    const std::string folder = testing::TempDir() + "bad_tutorials";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string good = R"(<Step title="S" done="move"><Text>t</Text></Step>)";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"<Tutorial map=\"tutorial_map.xml\"></Tutorial>", "it has no steps"},
        {"<Tutorial map=\"no_such_map.xml\">" + good + "</Tutorial>", "its map no_such_map.xml does not load"},
        {"<Tutorial map=\"tutorial_map.xml\"><Step title=\"S\" done=\"move\" x=\"20\" y=\"0\"><Text>t</Text></Step>"
         "</Tutorial>",
         "step 1 has a place off its map"},
    };
    returnToTitle();
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.reason);
        const std::string file = folder + "/tutorial.xml";
        std::ofstream(file) << bad.text;
        EXPECT_FALSE(startTutorial(file));
        EXPECT_TRUE(consoleSaid("Failed to load " + file + ": " + bad.reason + ".")) << bad.text;
        EXPECT_EQ(currentMap(), nullptr);
        EXPECT_FALSE(tutorialRunning());
        EXPECT_NE(top<TitleMenu>(), nullptr);
        EXPECT_EQ(matchKeeper(), &keeper_);
    }
}

}  // namespace
}  // namespace varnholt
