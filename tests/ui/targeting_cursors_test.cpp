/*
 * Drives the targeting cursors by key presses, as a player would, and checks what they show and
 * what they do to the match. A test lays out the map and its units, calls start(), then opens a
 * unit's menu and picks an item, which puts the cursor under test on top of the input stack, where
 * top<>() finds it. Arrows count from the unit's own cell, except in the ambush selector, which
 * they turn. Keys act on one running match, so each press depends on where the ones before it left
 * the cursor.
 */
#include "game/cursors/targeting_cursors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "corvane/input_stack.h"
#include "game/cursors/map_cursor.h"
#include "game/cursors/selection_cursor.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/turn_screens.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

class TargetingCursorsTest : public testing_ui::MatchTest {
protected:
    // Opens the unit's menu at (x, y) and chooses the item with that label.
    void chooseFor(int32_t x, int32_t y, const std::wstring& label) {
        cursorTo(x, y);
        press(vk::Enter);
        chooseItem(label);
    }
    // Chooses the item with that label in the unit menu on top.
    static void chooseItem(const std::wstring& label) {
        // A fatal assertion ends this helper, not the test that called it, so a test that goes on
        // to use a cursor checks top<>() for null itself.
        auto* menu = top<UnitMenu>();
        ASSERT_NE(menu, nullptr);
        // The presses are capped at the number of items, so a label missing from the menu ends the
        // loop and fails the check below instead of hanging the test.
        for (int32_t tries = 0; tries < menu->itemCount() && menu->labels()[menu->selectedIndex()] != label; ++tries)
            press(vk::Down);
        ASSERT_EQ(menu->labels()[menu->selectedIndex()], label);
        press(vk::Enter);
    }
    static std::vector<Cell*> cellsOf(const PathNodes& nodes) {
        std::vector<Cell*> cells;
        for (const CellPathNode* node : nodes)
            cells.push_back(node->cell);
        // Address order means nothing on the map; it lets two lists of the same cells compare
        // equal, whatever order the search found them in.
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // Puts an expected list in the same address order as cellsOf(), which is also the order
    // binary_search needs.
    std::vector<Cell*> sorted(std::vector<Cell*> cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    }
};

TEST_F(TargetingCursorsTest, MovingShowsWhereTheEnemiesInSightCouldStrikeNextTurn) {
    makeMap(8, 9);
    unitAt(1, 1, 2);                  // moves 2, sees 3
    unitAt(2, 4, 2).name = "Tank";    // in sight; strikes 3 cells away (2 moves, range 1)
    unitAt(2, 3, 1).name = "Mortar";  // in sight
    unitAt(2, 1, 7).name = "Hidden";  // out of sight, 3 from (1, 4)
    start();
    chooseFor(1, 2, L"Move");
    auto* cursor = top<SelectionCursor>();
    ASSERT_NE(cursor, nullptr);
    const std::vector<Cell*> threatened = sorted(cursor->threatened());
    // Both enemies in sight strike 3 cells away. The unit's cell (1, 2) is 3 + 0 from the Tank and
    // 2 + 1 from the Mortar, so both threaten it; (0, 2) is 4 from each, so neither does.
    for (const CellPathNode* node : cursor->reachable()) {
        const Cell& c = *node->cell;
        const bool expected =
            std::abs(c.x() - 4) + std::abs(c.y() - 2) <= 3 || std::abs(c.x() - 3) + std::abs(c.y() - 1) <= 3;
        EXPECT_EQ(std::binary_search(threatened.begin(), threatened.end(), &cell(c.x(), c.y())), expected)
            << c.x() << ", " << c.y();
    }
    EXPECT_EQ(cursor->threatLine(), "In reach of: Tank, Mortar") << "over the unit's own cell";
    press(vk::Right);
    EXPECT_EQ(cursor->threatLine(), "In reach of: Tank, Mortar");
    // From (2, 2) to (0, 2), one cell beyond the reach of both.
    pressAll({vk::Left, vk::Left});
    EXPECT_EQ(cursor->threatLine(), "");
    // (1, 4) is 5 cells from each enemy in sight but within reach of the hidden one, so an empty
    // line here shows that sight is respected, not just distance.
    pressAll({vk::Right, vk::Down, vk::Down});
    EXPECT_EQ(cursor->column(), 1);
    EXPECT_EQ(cursor->row(), 4);
    EXPECT_EQ(cursor->threatLine(), "") << "the hidden enemy is not told of";
    drawFrame();
}

TEST_F(TargetingCursorsTest, AttackCursorShowsTheCellsInRange) {
    makeMap(10, 10);
    unitAt(1, 3, 3);
    unitAt(1, 0, 0);
    start();
    chooseFor(3, 3, L"Attack");
    auto* aim = top<AttackCursor>();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->column(), 3);
    EXPECT_EQ(aim->row(), 3);
    // With a range of 1 the targets are the four neighbours; the unit's own cell, where the cursor
    // starts, is not among them.
    EXPECT_EQ(cellsOf(aim->targets()), sorted({&cell(3, 4), &cell(2, 3), &cell(3, 2), &cell(4, 3)}));
    drawFrame();
    press(vk::Backspace);
    EXPECT_NE(top<UnitMenu>(), nullptr) << "Backspace cancels the attack";
    // Closes the unit menu as well, so that the map cursor can move on to the other unit.
    press(vk::Backspace);

    chooseFor(0, 0, L"Attack");
    ASSERT_NE(top<AttackCursor>(), nullptr);
    // In the corner, two of the four neighbours would lie off the map and are left out.
    EXPECT_EQ(cellsOf(top<AttackCursor>()->targets()), sorted({&cell(0, 1), &cell(1, 0)}));
}

TEST_F(TargetingCursorsTest, EnterOnAnythingButAVisibleEnemyDoesNothing) {
    makeMap(12, 12);
    Unit& gunner = unitAt(1, 2, 2);
    // A long range with short sight separates what the unit can reach from what it can see: the
    // enemy at (2, 6) is 4 cells away, inside 6 but beyond 1.
    gunner.maxRange = 6;
    gunner.sight = 1;
    Unit& friendly = unitAt(1, 3, 2);
    Unit& fogged = unitAt(2, 2, 6);  // in range, out of sight
    Unit& lurker = unitAt(2, 2, 3);
    lurker.setAmbush(lurker.ambushCone(0));
    start();
    chooseFor(2, 2, L"Attack");
    auto* aim = top<AttackCursor>();
    ASSERT_NE(aim, nullptr);
    pressAll({vk::Right, vk::Enter});                                                   // the friendly unit
    pressAll({vk::Left, vk::Down, vk::Enter});                                          // the enemy in ambush
    pressAll({vk::Down, vk::Down, vk::Down, vk::Enter});                                // the enemy in the fog
    // Row 8 is the last one within range in this column, and these presses head well past it.
    pressAll({vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Down, vk::Enter});  // out of range
    // The same cursor served all four tries, so a single accepted Enter would show here or in the
    // checks below.
    EXPECT_EQ(top<AttackCursor>(), aim);
    EXPECT_FALSE(gunner.hasAttackedThisTurn());
    EXPECT_EQ(friendly.health, 10);
    EXPECT_EQ(fogged.health, 10);
    EXPECT_EQ(lurker.health, 10);
}

TEST_F(TargetingCursorsTest, PreviewShowsOnlyOverAnEnemyInSight) {
    makeMap(12, 12);
    Unit& gunner = unitAt(1, 2, 2);
    gunner.maxRange = 6;
    gunner.sight = 1;
    gunner.canBombard = true;
    unitAt(2, 3, 2);
    unitAt(2, 2, 6);  // in range, out of sight
    Unit& lurker = unitAt(2, 2, 3);
    lurker.setAmbush(lurker.ambushCone(0));
    start();
    chooseFor(2, 2, L"Attack");
    auto* aim = top<AttackCursor>();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->preview(), "") << "on its own cell";
    press(vk::Right);
    EXPECT_EQ(aim->preview(), "Trooper 10 -> 9, strikes back: Trooper 10 -> 9");
    drawFrame();
    pressAll({vk::Left, vk::Down});
    EXPECT_EQ(aim->preview(), "") << "the enemy in ambush";
    pressAll({vk::Down, vk::Down, vk::Down});
    EXPECT_EQ(aim->preview(), "") << "the enemy in the fog";
    press(vk::Right);
    EXPECT_EQ(aim->preview(), "") << "an empty cell";
    drawFrame();

    // The gunner's menu is on top again, so chooseItem() is enough to go on from here.
    press(vk::Backspace);
    chooseItem(L"Bombard");
    auto* bombard = top<BombardCursor>();
    ASSERT_NE(bombard, nullptr);
    pressAll({vk::Down, vk::Down, vk::Down, vk::Down});
    EXPECT_EQ(bombard->preview(), "") << "a bombardment may hit it, but does not give it away";
    pressAll({vk::Up, vk::Up, vk::Up, vk::Up, vk::Right});
    // Unlike the attack's preview on the same enemy, this one has no strike back.
    EXPECT_EQ(bombard->preview(), "Trooper 10 -> 9");
}

TEST_F(TargetingCursorsTest, BombardingAnEmptySquareEndsTheUnitsAttack) {
    makeMap(12, 12);
    Unit& mortar = unitAt(1, 2, 2);
    mortar.canBombard = true;
    mortar.minRange = 2;
    mortar.maxRange = 3;
    start();
    chooseFor(2, 2, L"Bombard");
    auto* aim = top<BombardCursor>();
    ASSERT_NE(aim, nullptr);
    pressAll({vk::Right, vk::Enter});  // (3, 2) is too close
    EXPECT_EQ(top<BombardCursor>(), aim);
    // The refused Enter left the cursor at (3, 2), and these moves count from there.
    pressAll({vk::Right, vk::Right, vk::Down, vk::Enter});  // (5, 3): 4 away
    EXPECT_EQ(top<BombardCursor>(), aim);
    // (4, 3) is 2 + 1 = 3 cells away, just within maxRange.
    pressAll({vk::Left, vk::Enter});  // (4, 3)
    EXPECT_NE(top<UnitMenu>(), nullptr);
    EXPECT_TRUE(mortar.hasAttackedThisTurn());
    // The map cursor ends on the cell that was shot at, not on the mortar.
    EXPECT_EQ(mainMapCursor()->column(), 4);
    EXPECT_EQ(mainMapCursor()->row(), 3);
}

TEST_F(TargetingCursorsTest, BombardmentHitsAnEnemyItCannotSee) {
    makeMap(12, 12);
    Unit& mortar = unitAt(1, 2, 2);
    mortar.canBombard = true;
    // More than the 10 health a unit starts with, so one hit destroys the target.
    mortar.attack = 20;
    mortar.maxRange = 5;
    mortar.sight = 1;
    unitAt(2, 2, 6);
    start();
    chooseFor(2, 2, L"Bombard");
    pressAll({vk::Down, vk::Down, vk::Down, vk::Down, vk::Enter});
    // The cell is asked, since the unit should be gone from its layer.
    EXPECT_EQ(cell(2, 6).objectAt(unitLayer), nullptr);
    EXPECT_NE(top<UnitMenu>(), nullptr);
}

TEST_F(TargetingCursorsTest, AmbushFacesTheArrowChosen) {
    makeMap(10, 10);
    forestAt(4, 4);
    Unit& scout = unitAt(1, 4, 4);
    scout.canAmbush = true;
    start();
    chooseFor(4, 4, L"Ambush");
    auto* selector = top<AmbushDirectionSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->cone(), scout.ambushCone(3)) << "facing +x at first";
    pressAll({vk::Control, vk::Shift, vk::Space});
    EXPECT_EQ(top<AmbushDirectionSelector>(), selector) << "it takes every key";
    press(vk::Up);
    EXPECT_EQ(selector->cone(), scout.ambushCone(2));
    drawFrame();
    press(vk::Enter);
    EXPECT_TRUE(scout.ambushing());
    EXPECT_EQ(scout.ambushCells(), scout.ambushCone(2));
    auto* menu = top<UnitMenu>();
    ASSERT_NE(menu, nullptr);
    // "Move" no longer leads the menu: taking up the ambush used the unit's turn.
    EXPECT_EQ(menu->labels().front(), L"End Turn");
}

TEST_F(TargetingCursorsTest, AmbushCancelledAfterTurningLeavesTheUnitFree) {
    makeMap(10, 10);
    forestAt(4, 4);
    Unit& scout = unitAt(1, 4, 4);
    scout.canAmbush = true;
    start();
    chooseFor(4, 4, L"Ambush");
    // Turning alone must not commit anything; the ambush is set by Enter.
    pressAll({vk::Left, vk::Down, vk::Backspace});
    EXPECT_FALSE(scout.ambushing());
    EXPECT_FALSE(scout.isExhausted());
    auto* menu = top<UnitMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->labels().front(), L"Move");
}

TEST_F(TargetingCursorsTest, AmbushSpringsOnAnEnemyWalkingIntoTheCone) {
    makeMap(10, 10);
    forestAt(2, 4);
    Unit& scout = unitAt(1, 2, 4);
    scout.canAmbush = true;
    Unit& walker = unitAt(2, 7, 4);
    walker.movement = 3;
    start();
    chooseFor(2, 4, L"Ambush");
    press(vk::Enter);  // facing +x: (3, 4) to (5, 6)
    chooseItem(L"End Turn");
    // Passes the screen between turns, so that player 2 can use the map.
    press(vk::Space);
    ASSERT_EQ(currentPlayer(), &player(2));

    chooseFor(7, 4, L"Move");
    pressAll({vk::Left, vk::Left, vk::Enter});  // into (5, 4), the cone's far row
    // The walk and the strike play out over several frames, so the result is read after them.
    runFrames(8);
    EXPECT_LT(walker.health, 10) << "struck on entering the cone";
    EXPECT_NE(top<UnitMenu>(), nullptr);
}

}  // namespace
}  // namespace varnholt
