/*
 * Checks the information tab through its public state: the lines it holds, the wrapped lines it
 * shows, its layer and the places of its two strips. A match test builds a map, places objects,
 * calls start() and then steers with keys or hands the tab lines or a cell directly. The expected
 * pixels assume a view of 640 x 480 and tiles of 32. The capture bar's arithmetic is tested
 * without a match.
 */
#include "game/ui/info_tab.h"

#include <gtest/gtest.h>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/actions/action_layer.h"
#include "game/content/definitions_loader.h"
#include "game/cursors/map_cursor.h"
#include "game/definitions/definition_tables.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/building_lines.h"
#include "game/ui/capture_bars.h"
#include "game/ui/in_game_menus.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

class InfoTabTest : public testing_ui::MatchTest {
protected:
    static void mediumFontWidth(const std::string& text, int& width, int& height) {
        corvane::mediumFont().measure(std::string_view(text), width, height);
    }
    // Dereferences the active tab without a check, so call it only after start().
    InfoTab& tab() { return *activeInfoTab(); }
    float panelX() { return tab().panelSprite().position.x; }
    float gloryX() { return tab().glorySprite().position.x; }
};

TEST_F(InfoTabTest, CollapsedPanelFitsItsLinesAtTheBottom) {
    makeMap(40, 40);
    start();
    tab().showLines({"Two", "lines"}, false);
    const auto& panel = tab().panelSprite();
    // The height follows the line count: two lines of 24 make 48, so the top is at 432 and the
    // panel rests on the bottom edge. The text is inset by 10 from the left and 5 from the top.
    EXPECT_FLOAT_EQ(panel.scaleX, 204);
    EXPECT_FLOAT_EQ(panel.scaleY, 48);
    EXPECT_FLOAT_EQ(panel.position.y, 480 - 48);
    EXPECT_EQ(tab().textRect().left, static_cast<int>(panel.position.x) + 10);
    EXPECT_EQ(tab().textRect().top, 480 - 48 + 5);
    EXPECT_FLOAT_EQ(tab().glorySprite().scaleY, 24);
    EXPECT_FLOAT_EQ(tab().glorySprite().position.y, 0);
    drawFrame();
}

TEST_F(InfoTabTest, LongLinesWrapInsideThePanel) {
    makeMap(40, 40);
    start();
    tab().showLines({"Battlefield Commission", "Glory: 100"}, false);
    const auto fits = [this](float width) {
        for (const std::string& line : tab().shownLines()) {
            int w = 0, h = 0;
            tab().shownFont().measure(std::string_view(line), w, h);
            if (w > width) return false;
        }
        return true;
    };
    // The text has 204 less 10 on each side, 184 pixels. The first line is too wide, breaks at its
    // space and goes on indented by two; the height counts the wrapped rows, 3 * 24 = 72, not the
    // two lines passed in.
    EXPECT_EQ(tab().shownLines(), (std::vector<std::string>{"Battlefield", "  Commission", "Glory: 100"}));
    EXPECT_FLOAT_EQ(tab().panelSprite().scaleY, 3 * 24);
    EXPECT_TRUE(fits(204 - 20));

    // Many long lines (a building that makes many kinds of unit): columns.
    std::vector<std::string> many{"Building", "Barracks", "", "Production: "};
    for (int i = 0; i < 9; ++i) {
        many.push_back("   Siege Gun (attack 12, defense 2) range 3->5");
        many.push_back("      Cost: 900");
        many.push_back("      Can: ambush, bombard, capture");
        many.push_back("");
    }
    tab().showLines(many, true);
    // The expanded panel is 640 * 0.9 = 576 wide. Margins of 40 on both sides and a gap of 20
    // between the columns leave 476, so 238 for each column.
    const int columnWidth = (576 - 80 - 20) / 2;
    EXPECT_EQ(tab().columns(), 2);
    EXPECT_TRUE(fits(static_cast<float>(columnWidth)));
    EXPECT_LE(tab().shownLines().size(), static_cast<size_t>(2 * tab().rowsPerColumn()));
    EXPECT_LE(tab().rowsPerColumn() * tab().shownFont().lineHeight(), 432 - 80) << "every line on the panel";
    drawFrame();
}

TEST_F(InfoTabTest, GloryStripGrowsWithItsLine) {
    makeMap(40, 40);
    start();
    EXPECT_GE(tab().glorySprite().scaleX, 120);
    EXPECT_FLOAT_EQ(tab().glorySprite().position.x + tab().glorySprite().scaleX, 640) << "at the right edge";
    // Only the player's glory changes here; the strip takes up the new text and width while the
    // frame is drawn.
    player(1).glory = 123456789;
    drawFrame();
    const auto& strip = tab().glorySprite();
    int width = 0, height = 0;
    mediumFontWidth(tab().gloryText(), width, height);
    EXPECT_EQ(tab().gloryText(), "Glory: 123456789");
    // The text must end within the first 82 percent of the strip. As the right edge stays at 640,
    // a wider strip grows to the left.
    EXPECT_LE(tab().gloryRect().left + width, strip.position.x + 0.82f * strip.scaleX) << "clear of the coin";
    EXPECT_FLOAT_EQ(strip.position.x + strip.scaleX, 640) << "still at the right edge";
}

TEST_F(InfoTabTest, StripsMoveAwayFromTheCursorsQuarter) {
    makeMap(40, 40);
    start();
    const float panelRight = 640 - 204;
    const float gloryRight = 640 - tab().glorySprite().scaleX;
    // The expected places depend on the steps before, so the order matters: at (12, 2) the glory
    // strip moves to 0, while the panel is still at 0 from (12, 12).
    struct Step {
        int32_t x, y;
        float panelX, gloryX;
    };
    // Each step moves one strip; the other keeps its place. The tab starts
    // on (0, 0), in the upper left quarter.
    const Step steps[] = {
        {2, 12, panelRight, gloryRight},   // lower left: panel to the right
        {12, 12, 0, gloryRight},           // lower right: panel to the left
        {12, 2, 0, 0},                     // upper right: glory tab to the left
        {2, 2, 0, gloryRight},             // upper left: glory tab to the right
        {10, 12, panelRight, gloryRight},  // x = 320, exactly half the width, counts as left
        {12, 7, panelRight, 0},            // y = 224, upper half
    };
    EXPECT_FLOAT_EQ(panelX(), 0);
    EXPECT_FLOAT_EQ(gloryX(), gloryRight);
    for (const Step& step : steps) {
        // The cell goes straight to the tab, so the cursor and the camera stay put and (10, 12)
        // means the pixels x = 320, y = 384.
        tab().showCell(&cell(step.x, step.y));
        EXPECT_FLOAT_EQ(panelX(), step.panelX) << step.x << "," << step.y;
        EXPECT_FLOAT_EQ(gloryX(), step.gloryX) << step.x << "," << step.y;
    }
}

// The unit comes first, then the building under it, then the terrain. Shift goes from the short
// unit view through all three long views and back, so four presses make a round.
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
    // The expanded panel is nine tenths of the view and centred: (640 - 576) / 2 = 32 and (480 -
    // 432) / 2 = 24. Its text starts 40 further in.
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

// The tab gets Shift although the menu is on top, but Backspace goes to the menu first: one press
// closes the menu, the next collapses the tab.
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
    // Hidden in another way than the unit on (10, 10): that one is far beyond the sight of 3 of
    // player 1's unit, while this one is close to it and concealed by its ambush alone.
    Unit& lurker = unitAt(2, 1, 1);
    lurker.setAmbush(lurker.ambushCone(0));
    start();
    cursorTo(10, 10);
    EXPECT_EQ(tab().layer(), buildingLayer) << "the unit is in the fog";
    EXPECT_EQ(tab().lines().front(), "Building");
    // The round is one press shorter here: long building, terrain, short building. An extra stop
    // would give the hidden unit away.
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
    // This unit's sight of 3 does not reach (3, 3). The cursor stays where it is, so the tab must
    // look at its cell again, for the next player, when the turn changes.
    unitAt(2, 11, 11);
    start();
    cursorTo(3, 3);
    ASSERT_EQ(tab().lines().front(), "Unit");
    advanceTurn();
    EXPECT_EQ(tab().layer(), terrainLayer) << "player 2 cannot see (3, 3)";
    EXPECT_EQ(tab().lines().front(), "Terrain");
}

TEST_F(InfoTabTest, TabFollowsWhatHappensOnItsCell) {
    makeMap(10, 10);
    unitAt(1, 3, 3);
    Unit& enemy = unitAt(2, 4, 3);
    start();
    cursorTo(3, 3);
    pressAll({vk::Enter, vk::Down, vk::Enter, vk::Right});  // aim at the enemy
    ASSERT_EQ(tab().lines().back(), "Health: 10/10");
    press(vk::Enter);
    ASSERT_EQ(enemy.health, 9);
    EXPECT_EQ(tab().lines().back(), "Health: 9/10") << "shown again when the unit menu is back";

    press(vk::Backspace);
    press(vk::Control);
    // Overwrites the cell's lines while the card menu is open, so finding "Unit" afterwards proves
    // that closing the menu brings them back.
    tab().showLines({"A card"}, false);
    press(vk::Backspace);
    EXPECT_EQ(tab().lines().front(), "Unit") << "the cell again once the card menu is closed";
}

TEST_F(InfoTabTest, ABuildingToldOfItsIncomeItsProductsAndTheCaptureStepsLeft) {
    // A copy, not a reference: the loaded file may define the same terrain ids, and makeMap lays
    // terrain 0. Putting the copies back gives the map the fixture's own ground.
    const auto ground = terrainDefinitions();
    ASSERT_TRUE(loadDefinitions(std::string(VARNHOLT_DATA_DIR) + "/info.xml"));  // the shipped units
    for (const auto& [id, terrain] : ground)
        terrainDefinitions()[id] = terrain;
    makeMap(10, 10);
    Building& depot = buildingAt(2, 4, 4);
    depot.production = {0, 2};
    depot.gloryMod = 100;
    buildingAt(1, 6, 6).gloryMod = 50;
    Unit& taker = unitAt(1, 4, 4);
    taker.canCapture = true;  // attack 3: each step takes 15
    start();
    cursorTo(6, 6);
    EXPECT_EQ(tab().lines(),
              (std::vector<std::string>{"Building", "Depot", "Defense: 0", "Health: 20/20", "Income: 50 a turn"}));

    const UnitInfo& militia = unitDefinitions().at(0);
    const UnitInfo& outrider = unitDefinitions().at(2);
    auto linesFor = [&](const Player* viewer) {
        std::vector<std::string> lines;
        addBuildingLines(depot, viewer, true, lines);
        return lines;
    };
    const std::string makes = "Makes: " + militia.name + " " + std::to_string(militia.cost) + ", " + outrider.name +
                              " " + std::to_string(outrider.cost);
    // The steps left are the health divided by what one step takes, rounded up: 20 / 15 gives 2.
    // One capture leaves 5, which gives 1, and the bar then stands at 1 - 5 / 20 = 0.75.
    EXPECT_EQ(linesFor(&player(1)), (std::vector<std::string>{"Income: 100 a turn", makes, "Capture: 2 steps left"}));
    ASSERT_TRUE(applyAction(captureAction(taker)).applied);
    EXPECT_EQ(depot.health, 5);
    EXPECT_EQ(linesFor(&player(1)).back(), "Capture: 1 step left");
    EXPECT_FLOAT_EQ(captureProgress(depot.health, depot.maxHealth), 0.75f);
    // Income and products remain. The capture line needs both a viewer and a unit on the building
    // that can capture.
    EXPECT_EQ(linesFor(nullptr).size(), 2u) << "nobody to see the taker";
    taker.canCapture = false;
    EXPECT_EQ(linesFor(&player(1)).size(), 2u) << "a unit that cannot capture is not taking it";

    // The long view lists the products in full: no "Makes" line there.
    std::vector<std::string> lines;
    addBuildingLines(depot, &player(1), false, lines);
    EXPECT_EQ(lines, std::vector<std::string>{"Income: 100 a turn"});
    drawFrame();
}

// The result is the share of health lost, 1 - health / maximum, held between 0 and 1: -5 of 20
// would give 1.25 and is cut to 1, 30 of 20 would give -0.5 and is cut to 0. A maximum of 0 gives
// 0 rather than a division by zero.
TEST(CaptureBarTest, FillsAsTheBuildingIsWornDown) {
    EXPECT_FLOAT_EQ(captureProgress(20, 20), 0);
    EXPECT_FLOAT_EQ(captureProgress(15, 20), 0.25f);
    EXPECT_FLOAT_EQ(captureProgress(-5, 20), 1);
    EXPECT_FLOAT_EQ(captureProgress(30, 20), 0) << "healed above its maximum by nothing: no bar";
    EXPECT_FLOAT_EQ(captureProgress(0, 0), 0);
}

}  // namespace
}  // namespace varnholt
