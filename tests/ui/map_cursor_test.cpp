/*
 * Drives the map cursor with key presses and checks what follows from them: its cell and arrow,
 * the camera, the menus it opens and the path shown while a unit's target is chosen. Menus and
 * cursors lie on one stack of input catchers, so many tests look at which catcher is on top after
 * a key. Places are in cells of 32 pixels, seen through a view of 640 x 480, that is 20 x 15
 * cells.
 */
#include "game/cursors/map_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/actions/action_layer.h"
#include "game/cursors/selection_cursor.h"
#include "game/match/match.h"
#include "game/objects/animation_stop.h"
#include "game/ui/card_menu.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/info_tab.h"
#include "game/ui/replay_playback.h"
#include "game/ui/turn_screens.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

class MapCursorTest : public testing_ui::MatchTest {
protected:
    GameCursor& cursor() { return *mainMapCursor(); }
    void expectAt(int32_t column, int32_t row) {
        EXPECT_EQ(cursor().column(), column);
        EXPECT_EQ(cursor().row(), row);
    }
};

TEST_F(MapCursorTest, StaysOnTheMap) {
    makeMap(10, 10);
    start();
    expectAt(0, 0);
    pressAll({vk::Up, vk::Left});
    expectAt(0, 0);
    // Twelve presses for nine steps: those at the edge are dropped, not saved up, so a single
    // press back leads to (8, 8).
    for (int i = 0; i < 12; ++i)
        pressAll({vk::Right, vk::Down});
    expectAt(9, 9);
    EXPECT_EQ(activeInfoTab()->lines().front(), "Terrain") << "the tab follows the cursor";
    pressAll({vk::Left, vk::Up});
    expectAt(8, 8);
}

TEST_F(MapCursorTest, ItsArrowPointsAtItsCellFromHalfATileAbove) {
    makeMap(10, 10);
    start();
    const auto expectArrowOver = [this](int32_t column, int32_t row) {
        expectAt(column, row);
        EXPECT_FLOAT_EQ(cursor().cursorSprite().position.x, 32.0f * static_cast<float>(column));
        EXPECT_FLOAT_EQ(cursor().cursorSprite().position.y, 32.0f * static_cast<float>(row) - 16);
    };
    expectArrowOver(0, 0);
    pressAll({vk::Right, vk::Down, vk::Down});
    expectArrowOver(1, 2);
    cursor().moveTo(12, -3);  // beyond the map: held at its edges
    expectArrowOver(9, 0);
    const corvane::Vec3 camera = corvane::cameraPosition();  // the small map is centred
    // pointAt takes pixels of the view, so the camera is subtracted from the map pixel. The map is
    // 320 pixels wide and high, which puts the camera at (-160, -80); map pixel (101, 159) becomes
    // (261, 239) in the view. It lies in the bottom pixel row of cell (3, 4), so a rounding error
    // would show as row 5.
    cursor().pointAt(3 * 32 + 5 - static_cast<int32_t>(camera.x), 4 * 32 + 31 - static_cast<int32_t>(camera.y));
    expectArrowOver(3, 4);
}

// Above the map cursor, a turn's end closes what served the player; what
// outlives turns stays.
TEST_F(MapCursorTest, ATurnEndLeavesOnlyWhatOutlivesTurns) {
    // A bare animation step that never finishes by itself, so only the end of the turn could
    // remove it from the stack.
    struct Waiting : AnimationStop {
        void advance() override {}
        void draw() override {}
    };
    makeMap(10, 10);
    unitAt(1, 2, 2);
    start();
    cursorTo(2, 2);
    press(vk::Enter);
    ASSERT_NE(top<UnitMenu>(), nullptr);
    corvane::openCatcher<Waiting>();
    corvane::openCatcher<WinScreen>();
    corvane::openCatcher<ReplayPlayback>(std::vector<Action>{});
    // The card menu is on top and the unit menu below the three that stay, so ending the turn has
    // to take catchers out from under others, not just pop the top.
    corvane::openCatcher<CardMenu>(&cell(2, 2));
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    std::vector<std::string> above;
    for (size_t i = 0; i < corvane::catcherCount(); ++i) {
        corvane::InputCatcher* catcher = corvane::catcherAt(i);
        if (dynamic_cast<UnitMenu*>(catcher)) above.push_back("unit menu");
        if (dynamic_cast<Waiting*>(catcher)) above.push_back("step");
        if (dynamic_cast<WinScreen*>(catcher)) above.push_back("victory");
        if (dynamic_cast<ReplayPlayback*>(catcher)) above.push_back("replay");
        if (dynamic_cast<CardMenu*>(catcher)) above.push_back("cards");
    }
    // The list is in stack order from the bottom up, so this also checks that the remaining
    // catchers keep their order.
    EXPECT_EQ(above, (std::vector<std::string>{"step", "victory", "replay"}));
    EXPECT_NE(mainMapCursor(), nullptr);
}

TEST_F(MapCursorTest, ScrollsOneTileAtTheEdgeOfTheView) {
    makeMap(50, 50);
    start();
    for (int i = 0; i < 19; ++i)
        press(vk::Right);
    // The cell spans 608 to 640 and just fits. The next one ends at 672, so the camera moves by
    // one tile, to 32.
    EXPECT_FLOAT_EQ(corvane::cameraPosition().x, 0) << "x = 608 is inside the view";
    press(vk::Right);  // x = 640
    EXPECT_FLOAT_EQ(corvane::cameraPosition().x, 32);
    press(vk::Right);
    EXPECT_FLOAT_EQ(corvane::cameraPosition().x, 64);
    // From column 21 to column 3, x = 96, which is still one tile inside the left edge at 64. On
    // this side the camera moves as soon as the cursor enters the view's first column, not only
    // once it has left the view.
    for (int i = 0; i < 18; ++i)
        press(vk::Left);
    expectAt(3, 0);
    EXPECT_FLOAT_EQ(corvane::cameraPosition().x, 64);
    press(vk::Left);  // x - camera = 0
    EXPECT_FLOAT_EQ(corvane::cameraPosition().x, 32);

    for (int i = 0; i < 14; ++i)
        press(vk::Down);  // row 14, the last one in the view
    EXPECT_FLOAT_EQ(corvane::cameraPosition().y, 0);
    press(vk::Down);  // row 15
    EXPECT_FLOAT_EQ(corvane::cameraPosition().y, 32);
}

TEST_F(MapCursorTest, EveryCellIsInTheViewWithTheCursorOnItAndSmallMapsAreCentred) {
    struct Case {
        int line;
        int32_t width, height;
    };
    const Case cases[] = {
        {__LINE__, 50, 50},  // larger than the 20 x 15 cells of the view both ways
        {__LINE__, 28, 20},  // the size of "Twin Rivers"
        {__LINE__, 20, 15},  // exactly the view
        {__LINE__, 16, 12},  // smaller both ways
        {__LINE__, 30, 8},   // wider, but shorter
        {__LINE__, 7, 40},   // narrower, but taller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ": " << c.width << " x " << c.height);
        makeMap(c.width, c.height);
        start();
        // One direction of the 640 x 480 view: a map smaller than the view is
        // centred, else the view stays on the map and shows the cursor's cell.
        const auto checkAxis = [](const char* axis, int32_t cell, float camera, int32_t mapCells, float view) {
            SCOPED_TRACE(axis);
            const float map = static_cast<float>(32 * mapCells);
            // A map of 16 cells is 512 pixels wide, so its camera stands at (512 - 640) / 2 = -64,
            // with the same border on both sides. At exactly 20 cells the result is 0.
            if (map <= view) {
                EXPECT_FLOAT_EQ(camera, (map - view) / 2);
                return;
            }
            EXPECT_GE(camera, 0);
            EXPECT_LE(camera, map - view);
            EXPECT_GE(static_cast<float>(32 * cell), camera) << "cell " << cell;
            EXPECT_LE(static_cast<float>(32 * cell + 32), camera + view) << "cell " << cell;
        };
        // Along every row, right and back left, then down a row.
        for (int32_t row = 0; row < c.height && !HasFailure(); ++row) {
            // Width presses to the right and as many to the left: the last of each meets the edge,
            // so the row ends at column 0 again. The Down after the last row is dropped too, which
            // leaves the cursor on (0, height - 1).
            for (int32_t step = 0; step < 2 * c.width && !HasFailure(); ++step) {
                const corvane::Vec3 camera = corvane::cameraPosition();
                checkAxis("x", cursor().column(), camera.x, c.width, 640);
                checkAxis("y", cursor().row(), camera.y, c.height, 480);
                press(step < c.width ? vk::Right : vk::Left);
            }
            press(vk::Down);
        }
        expectAt(0, c.height - 1);
        // A jump (the cursor following a unit) brings its cell into view too.
        for (const auto& [column, row] : {std::pair{c.width - 1, 0}, std::pair{0, c.height - 1}}) {
            cursor().moveTo(column, row);
            const corvane::Vec3 camera = corvane::cameraPosition();
            checkAxis("x after a jump", column, camera.x, c.width, 640);
            checkAxis("y after a jump", row, camera.y, c.height, 480);
        }
        // Ends this case's match before the next round of the loop builds and starts another.
        endMatchForShutdown();
    }
}

TEST_F(MapCursorTest, EnterOpensTheMenuOfWhatThePlayerSees) {
    makeMap(12, 12);
    unitAt(1, 0, 0);
    Unit& lurker = unitAt(2, 2, 0);
    // Two cells from player 1's unit and so within its sight of 3; only the ambush hides it. The
    // menu must be the same as for bare terrain, or Enter would reveal the enemy.
    lurker.setAmbush(lurker.ambushCone(3));
    unitAt(2, 10, 10);  // in the fog
    start();

    cursorTo(10, 10);
    press(vk::Enter);
    EXPECT_NE(top<TerrainMenu>(), nullptr) << "a unit hidden by fog";
    press(vk::Backspace);
    cursorTo(2, 0);
    press(vk::Enter);
    EXPECT_NE(top<TerrainMenu>(), nullptr) << "an enemy lying in ambush";
    press(vk::Backspace);
    cursorTo(0, 0);
    press(vk::Enter);
    EXPECT_NE(top<UnitMenu>(), nullptr);
}

TEST_F(MapCursorTest, SelectionCursorShowsThePathWithinReach) {
    makeMap(10, 10);
    Unit& unit = unitAt(1, 2, 2);  // movement 2
    start();
    cursorTo(2, 2);
    press(vk::Enter);
    press(vk::Enter);  // "Move"
    auto* selection = top<SelectionCursor>();
    ASSERT_NE(selection, nullptr);
    // Each cell costs 1, so a movement of 2 reaches the unit's own cell, 4 cells at one step and 8
    // at two: 13.
    EXPECT_EQ(selection->reachable().size(), 13u);
    EXPECT_TRUE(selection->path().empty());
    press(vk::Right);
    press(vk::Right);
    // The path begins with the cell the unit stands on, so two steps make three entries.
    EXPECT_EQ(selection->path(), (std::vector<Cell*>{&cell(2, 2), &cell(3, 2), &cell(4, 2)}));
    drawFrame();
    press(vk::Right);
    EXPECT_TRUE(selection->path().empty()) << "(5, 2) is out of reach";
    // Counting before and after a direct call to draw() isolates what the selection cursor queues.
    // With no path it is 2 + 13 = 15 sprites; a path still being drawn would raise the count.
    const size_t queuedBefore = corvane::worldQueueSize();
    selection->draw();
    EXPECT_EQ(corvane::worldQueueSize() - queuedBefore, 2 + 13u) << "cursor, square and reachable cells only";
    corvane::drawQueuedSprites();
    press(vk::Enter);
    EXPECT_EQ(top<SelectionCursor>(), selection) << "no path, no move";

    press(vk::Backspace);  // taken by the unit menu below, which closes the top
    EXPECT_NE(top<UnitMenu>(), nullptr);
    EXPECT_TRUE(unit.standsOn(&cell(2, 2)));
}

TEST_F(MapCursorTest, ChoosingTheUnitsOwnCellMovesNothing) {
    makeMap(10, 10);
    Unit& unit = unitAt(1, 2, 2);
    start();
    cursorTo(2, 2);
    pressAll({vk::Enter, vk::Enter});
    // Right and back again ends on the unit's own cell. Enter closes the selection there, and the
    // unit must not count as moved, or it would lose its move for nothing.
    pressAll({vk::Right, vk::Left, vk::Enter});
    EXPECT_EQ(top<SelectionCursor>(), nullptr);
    // Gives a wrongly started move some frames in which to show itself.
    runFrames(3);
    EXPECT_TRUE(unit.standsOn(&cell(2, 2)));
    EXPECT_FALSE(unit.hasMoved());
}

// The console can make a map of 0 x 0 cells: there is no cell to show or to
// stand on, and nothing may fail.
TEST_F(MapCursorTest, MapWithoutCells) {
    makeMap(0, 0);
    start();
    InfoTab* tab = activeInfoTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->lines().empty());
    const float x = cursor().cursorSprite().position.x, y = cursor().cursorSprite().position.y;
    pressAll({vk::Right, vk::Down, vk::Left, vk::Up, vk::Right});
    EXPECT_FLOAT_EQ(cursor().cursorSprite().position.x, x) << "the cursor stays put";
    EXPECT_FLOAT_EQ(cursor().cursorSprite().position.y, y);
    EXPECT_EQ(cursor().cell(), nullptr);
    press(vk::Enter);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    // One press more than the round of four on a cell with a unit and a building, so every stop
    // and the return to the start are tried without a cell.
    pressAll({vk::Shift, vk::Shift, vk::Shift, vk::Shift, vk::Shift});
    EXPECT_TRUE(tab->lines().empty());
    press(vk::Backspace);
    press(vk::Control);
    // The card menu opens even without a cell under the cursor, and Enter and drawing must cope
    // with that.
    ASSERT_NE(top<CardMenu>(), nullptr);
    press(vk::Enter);
    drawFrame();
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    drawFrame();
}

}  // namespace
}  // namespace varnholt
