#include "game/ui/info_tab.h"

#include <gtest/gtest.h>

#include "corvane/input_stack.h"
#include "game/cursors/game_cursor.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/in_game_menus.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

class InfoTabTest : public testing_ui::MatchTest {
protected:
    InfoTab& tab() { return *activeInfoTab(); }
    float panelX() { return tab().panelSprite().position.x; }
    float gloryX() { return tab().glorySprite().position.x; }
};

TEST_F(InfoTabTest, CollapsedPanelFitsItsLinesAtTheBottom) {
    makeMap(40, 40);
    start();
    tab().showLines({"Two", "lines"}, false);
    const auto& panel = tab().panelSprite();
    EXPECT_FLOAT_EQ(panel.scaleX, 204);
    EXPECT_FLOAT_EQ(panel.scaleY, 48);
    EXPECT_FLOAT_EQ(panel.position.y, 480 - 48);
    EXPECT_EQ(tab().textRect().left, static_cast<int>(panel.position.x) + 10);
    EXPECT_EQ(tab().textRect().top, 480 - 48 + 5);
    EXPECT_FLOAT_EQ(tab().glorySprite().scaleX, 120);
    EXPECT_FLOAT_EQ(tab().glorySprite().scaleY, 24);
    EXPECT_FLOAT_EQ(tab().glorySprite().position.y, 0);
    drawFrame();
}

TEST_F(InfoTabTest, StripsMoveAwayFromTheCursorsQuarter) {
    makeMap(40, 40);
    start();
    struct Step {
        int32_t x, y;
        float panelX, gloryX;
    };
    // Each step moves one strip; the other keeps its place. The tab starts
    // on (0, 0), in the upper left quarter.
    const Step steps[] = {
        {2, 12, 640 - 204, 640 - 120},   // lower left: panel to the right
        {12, 12, 0, 640 - 120},          // lower right: panel to the left
        {12, 2, 0, 0},                   // upper right: glory tab to the left
        {2, 2, 0, 640 - 120},            // upper left: glory tab to the right
        {10, 12, 640 - 204, 640 - 120},  // x = 320, exactly half the width, counts as left
        {12, 7, 640 - 204, 0},           // y = 224, upper half
    };
    EXPECT_FLOAT_EQ(panelX(), 0);
    EXPECT_FLOAT_EQ(gloryX(), 640 - 120);
    for (const Step& step : steps) {
        tab().showCell(&cell(step.x, step.y));
        EXPECT_FLOAT_EQ(panelX(), step.panelX) << step.x << "," << step.y;
        EXPECT_FLOAT_EQ(gloryX(), step.gloryX) << step.x << "," << step.y;
    }
}

TEST_F(InfoTabTest, ShiftStepsThroughTheObjectsOfTheCell) {
    makeMap(10, 10);
    buildingAt(1, 3, 3);
    unitAt(1, 3, 3);
    start();
    cursorTo(3, 3);
    EXPECT_EQ(tab().layer(), unitLayer);
    EXPECT_EQ(tab().lines().front(), "Unit");
    const size_t shortLines = tab().lines().size();

    press(vk::Shift);
    EXPECT_TRUE(tab().expanded());
    EXPECT_EQ(tab().layer(), unitLayer);
    EXPECT_GT(tab().lines().size(), shortLines);
    EXPECT_FLOAT_EQ(tab().panelSprite().scaleX, 640 * 0.9f);
    EXPECT_FLOAT_EQ(tab().panelSprite().scaleY, 480 * 0.9f);
    EXPECT_FLOAT_EQ(tab().panelSprite().position.x, 32);
    EXPECT_EQ(tab().textRect().left, 32 + 40);
    EXPECT_EQ(tab().textRect().top, 24 + 40);
    drawFrame();

    press(vk::Shift);
    EXPECT_EQ(tab().layer(), buildingLayer);
    EXPECT_EQ(tab().lines().front(), "Building");
    press(vk::Shift);
    EXPECT_EQ(tab().layer(), terrainLayer);
    EXPECT_EQ(tab().lines().front(), "Terrain");
    press(vk::Shift);
    EXPECT_FALSE(tab().expanded());
    EXPECT_EQ(tab().layer(), unitLayer);
    EXPECT_EQ(tab().lines().size(), shortLines);

    press(vk::Shift);
    ASSERT_TRUE(tab().expanded());
    press(vk::Space);  // nobody else takes it; the expanded tab swallows it
    press(vk::Right);
    EXPECT_EQ(mainMapCursor()->column(), 4) << "the cursor still moves, and shows the new cell collapsed";
    EXPECT_FALSE(tab().expanded());
    press(vk::Shift);
    press(vk::Backspace);
    EXPECT_FALSE(tab().expanded());
}

TEST_F(InfoTabTest, ShiftReachesTheTabThroughAnOpenMenu) {
    makeMap(10, 10);
    unitAt(1, 3, 3);
    start();
    cursorTo(3, 3);
    press(vk::Enter);
    auto* menu = top<UnitMenu>();
    ASSERT_NE(menu, nullptr);
    press(vk::Shift);
    EXPECT_TRUE(tab().expanded());
    EXPECT_EQ(corvane::topCatcher(), menu);
    drawFrame();
    press(vk::Backspace);  // the menu has it first
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    EXPECT_TRUE(tab().expanded());
    press(vk::Backspace);
    EXPECT_FALSE(tab().expanded());
}

TEST_F(InfoTabTest, HiddenEnemiesAreNotDescribed) {
    makeMap(12, 12);
    unitAt(1, 0, 0);
    buildingAt(0, 10, 10);
    unitAt(2, 10, 10);
    Unit& lurker = unitAt(2, 1, 1);
    lurker.setAmbush(lurker.ambushCone(0));
    start();
    cursorTo(10, 10);
    EXPECT_EQ(tab().layer(), buildingLayer) << "the unit is in the fog";
    EXPECT_EQ(tab().lines().front(), "Building");
    press(vk::Shift);
    press(vk::Shift);
    EXPECT_EQ(tab().layer(), terrainLayer);
    press(vk::Shift);
    EXPECT_EQ(tab().layer(), buildingLayer) << "the hidden unit is skipped";
    EXPECT_FALSE(tab().expanded());
    cursorTo(1, 1);
    EXPECT_EQ(tab().layer(), terrainLayer) << "an enemy in ambush";
}

TEST_F(InfoTabTest, NewTurnShowsOnlyWhatTheNextPlayerSees) {
    makeMap(12, 12);
    unitAt(1, 3, 3);
    unitAt(2, 11, 11);
    start();
    cursorTo(3, 3);
    ASSERT_EQ(tab().lines().front(), "Unit");
    advanceTurn();
    EXPECT_EQ(tab().layer(), terrainLayer) << "player 2 cannot see (3, 3)";
    EXPECT_EQ(tab().lines().front(), "Terrain");
}

}  // namespace
}  // namespace varnholt
