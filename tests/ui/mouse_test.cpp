// The mouse as a second way to do what the keys do, through the input stack
// as the frame loop hands it over: positions in picture pixels.

#include <gtest/gtest.h>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/cursors/map_cursor.h"
#include "game/cursors/selection_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/match/match.h"
#include "game/objects/animation_stop.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/map_selection_menu.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

using corvane::MouseEvent;
using Kind = corvane::MouseEvent::Kind;

// Feeds mouse events to a running match and works out the picture pixels to aim at. Cells and
// menus are placed in map pixels, so the helpers subtract the camera position at the moment of the
// call; a point worked out before a scroll no longer fits afterwards.
class MouseTest : public testing_ui::MatchTest {
protected:
    void TearDown() override {
        // The pointer is kept outside the match, so it is marked as gone here; otherwise the next
        // test's frames could still scroll towards it.
        corvane::setPointer({0, 0}, false);
        MatchTest::TearDown();
    }
    // What the frame loop does with a mouse message inside the picture.
    static void mouse(Kind kind, int32_t x, int32_t y, int32_t wheel = 0) {
        // A wheel event leaves the pointer where it was, which lets tests turn the wheel with 0, 0
        // as the position.
        if (kind != Kind::Wheel) corvane::setPointer({x, y}, true);
        corvane::dispatchMouse(MouseEvent{kind, x, y, wheel});
    }
    // The middle of a map cell, in picture pixels, through the camera.
    static corvane::Point onCell(int32_t x, int32_t y) {
        const corvane::Vec3 camera = corvane::cameraPosition();
        // With the camera at 64,64 the middle of cell (3, 2) is 112 - 64 = 48 across and 80 - 64 =
        // 16 down.
        return {x * 32 + 16 - static_cast<int32_t>(camera.x), y * 32 + 16 - static_cast<int32_t>(camera.y)};
    }
    static void mouseOnCell(Kind kind, int32_t x, int32_t y) {
        const corvane::Point at = onCell(x, y);
        mouse(kind, at.x, at.y);
    }
    // The middle of a menu item's line, in picture pixels.
    static corvane::Point onItem(const UIMenu& menu, int32_t index) {
        const corvane::Vec3 camera = corvane::cameraPosition();
        // Item lines are 20 pixels high, so item 1 is aimed at 30 pixels below the menu's top, and
        // 30 pixels in from its left side.
        return {menu.left() + 30 - static_cast<int32_t>(camera.x),
                menu.top() + index * 20 + 10 - static_cast<int32_t>(camera.y)};
    }
    static void mouseOnItem(Kind kind, const UIMenu& menu, int32_t index) {
        const corvane::Point at = onItem(menu, index);
        mouse(kind, at.x, at.y);
    }
    void expectCursorAt(int32_t column, int32_t row) {
        // A failed assertion here leaves this helper but not the test that called it.
        ASSERT_NE(mainMapCursor(), nullptr);
        EXPECT_EQ(mainMapCursor()->column(), column);
        EXPECT_EQ(mainMapCursor()->row(), row);
    }
};

TEST_F(MouseTest, ThePointerMovesTheMapCursorWithoutScrollingAndAClickOpensTheMenuThere) {
    makeMap(40, 30);
    unitAt(1, 3, 2);
    start();
    // The view is moved by two cells, so 5,5 in the picture is map pixel 69,69 in cell (2, 2), and
    // 639,479 is map pixel 703,543 in cell (21, 16).
    corvane::setCameraPosition(64, 64);
    mouse(Kind::Move, 5, 5);
    expectCursorAt(2, 2);
    EXPECT_EQ(corvane::cameraPosition().x, 64.0f) << "the arrow keys would have scrolled here";
    EXPECT_EQ(corvane::cameraPosition().y, 64.0f);
    mouse(Kind::Move, 639, 479);
    expectCursorAt(21, 16);
    mouseOnCell(Kind::LeftClick, 3, 2);
    expectCursorAt(3, 2);
    EXPECT_NE(top<UnitMenu>(), nullptr);
    EXPECT_EQ(corvane::cameraPosition().x, 64.0f);
}

TEST_F(MouseTest, MenusSelectUnderThePointerTurnWithTheWheelAndCloseOnARightClick) {
    makeMap(10, 10);
    unitAt(1, 3, 2);
    start();
    mouseOnCell(Kind::LeftClick, 3, 2);
    auto* menu = top<UnitMenu>();
    ASSERT_NE(menu, nullptr);
    mouseOnItem(Kind::Move, *menu, 1);
    EXPECT_EQ(menu->selectedIndex(), 1);
    mouseOnCell(Kind::Move, 8, 8);
    EXPECT_EQ(menu->selectedIndex(), 1) << "off the items the selection stays";
    expectCursorAt(3, 2);
    EXPECT_EQ(top<UnitMenu>(), menu) << "the menu takes the whole mouse";
    mouse(Kind::Wheel, 0, 0, -1);
    EXPECT_EQ(menu->selectedIndex(), 2);
    // Three notches up from item 2 pass 1 and 0 and end on the last item.
    mouse(Kind::Wheel, 0, 0, 3);
    EXPECT_EQ(menu->selectedIndex(), menu->itemCount() - 1) << "wrapping round as Up does";
    mouse(Kind::RightClick, 600, 20);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
}

TEST_F(MouseTest, ClicksMoveAUnitAndAttackAnEnemy) {
    makeMap(10, 10);
    Unit& trooper = unitAt(1, 3, 2);
    Unit& enemy = unitAt(2, 6, 2);
    start();
    mouseOnCell(Kind::LeftClick, 3, 2);
    auto* menu = top<UnitMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->labels()[0], L"Move");
    mouseOnItem(Kind::LeftClick, *menu, 0);
    ASSERT_NE(top<SelectionCursor>(), nullptr);
    // Two cells away over open ground is as far as a default unit's movement of 2 reaches, and it
    // ends beside the enemy, within its range of 1.
    mouseOnCell(Kind::LeftClick, 5, 2);
    // The walk takes several frames, and the unit's menu is expected back on top once it is over.
    runFrames(20);
    EXPECT_EQ(trooper.cell(), &cell(5, 2));
    menu = top<UnitMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->labels()[1], L"Attack");
    mouseOnItem(Kind::LeftClick, *menu, 1);
    ASSERT_NE(top<AttackCursor>(), nullptr);
    mouseOnCell(Kind::Move, 6, 2);
    mouseOnCell(Kind::LeftClick, 6, 2);
    // Attack 3 against defense 4 still costs the enemy some health.
    EXPECT_LT(enemy.health, enemy.maxHealth);
    EXPECT_EQ(top<UnitMenu>(), menu);
}

TEST_F(MouseTest, TheWheelAndAPointerRestingAtTheEdgeScrollTheView) {
    // At 32 pixels a cell the map is 1600 pixels wide and high, larger than the picture, so there
    // is room to scroll both ways.
    makeMap(50, 50);
    start();
    mouse(Kind::Move, 320, 240);
    mouse(Kind::Wheel, 320, 240, -2);
    EXPECT_EQ(corvane::cameraPosition().y, 64.0f) << "two notches down, two tiles";
    // The pointer at 320,240 now lies over map pixel 320,304, which is column 10, row 9.
    expectCursorAt(10, 9);  // still under the pointer
    mouse(Kind::Move, 639, 240);
    // No further mouse event arrives: the scrolling comes from the frames, and the cursor has to
    // follow the resting pointer as the map slides under it.
    runFrames(3);
    EXPECT_GE(corvane::cameraPosition().x, 64.0f);
    EXPECT_EQ(mainMapCursor()->column(), static_cast<int32_t>((639 + corvane::cameraPosition().x) / 32));
    corvane::setPointer({639, 240}, false);  // the pointer left the window
    const float x = corvane::cameraPosition().x;
    runFrames(3);
    EXPECT_EQ(corvane::cameraPosition().x, x);
}

TEST_F(MouseTest, TheAmbushConeTurnsTowardsThePointer) {
    makeMap(10, 10);
    forestAt(4, 4);
    Unit& scout = unitAt(1, 4, 4);
    scout.canAmbush = true;
    start();
    auto* selector = &corvane::openCatcher<AmbushDirectionSelector>(&scout);
    // Straight below the scout, so only the y difference counts.
    mouseOnCell(Kind::Move, 4, 7);
    EXPECT_EQ(selector->cone(), scout.ambushCone(0)) << "facing +y";
    // Three cells left and one up: the larger difference decides, so the cone faces -x. No move
    // event comes first, which means the click itself has to turn the cone before it sets the
    // ambush.
    mouseOnCell(Kind::LeftClick, 1, 3);
    EXPECT_TRUE(scout.ambushing());
    EXPECT_EQ(scout.ambushCells(), scout.ambushCone(1)) << "facing -x";
}

TEST_F(MouseTest, ScreensContinueOnAClickAndSwallowTheRestOfTheMouse) {
    makeMap(10, 10);
    start();
    auto* screen = &corvane::openCatcher<AdvanceScreen>();
    mouse(Kind::Move, 100, 100);
    mouse(Kind::RightClick, 100, 100);
    mouse(Kind::Wheel, 100, 100, 1);
    EXPECT_EQ(corvane::topCatcher(), screen);
    // Had the move reached the map, 100,100 would have put the cursor on cell (3, 3).
    expectCursorAt(0, 0);
    mouse(Kind::LeftClick, 100, 100);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
}

TEST_F(MouseTest, TheTitleMenuChoosesTheItemUnderThePointer) {
    // The match's catchers go first, so the title menu stands alone on the stack.
    corvane::popAllCatchers();
    TitleMenu* title = &openTitleMenu();
    const FullScreenMenu::Lines lines = title->lineLayout();
    // Item boxes depend on the laid out lines, so the aim is taken from the menu's own layout and
    // not from fixed pixels.
    auto middleOf = [&](size_t item) {
        const corvane::platform::TextRect box = title->itemBox(item, lines);
        return corvane::Point{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    };
    const corvane::Point exit = middleOf(3);
    mouse(Kind::Move, exit.x, exit.y);
    EXPECT_EQ(title->selectedIndex(), 3);
    mouse(Kind::Move, 5, 5);
    EXPECT_EQ(title->selectedIndex(), 3) << "nothing under the pointer";
    mouse(Kind::RightClick, exit.x, exit.y);
    EXPECT_EQ(corvane::topCatcher(), title) << "the title cannot be closed";
    const corvane::Point chooseMap = middleOf(2);
    // Item 3 is still selected at this point, so the click must go by the pointer and not by the
    // selection.
    mouse(Kind::LeftClick, chooseMap.x, chooseMap.y);
    EXPECT_NE(dynamic_cast<MapSelectionMenu*>(corvane::topCatcher()), nullptr) << "\"Choose Map!\" was chosen";
}

}  // namespace
}  // namespace varnholt
