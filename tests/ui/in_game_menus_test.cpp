/*
 * Plays short matches through the menus of the map and checks what they offer, what their items do
 * and what stays open afterwards. A test lays out a map, places units and buildings, calls start,
 * and then works with key presses from the map cursor, as a player would. What it checks is the
 * stack of input catchers, with the information tab and the map cursor at the bottom, next to the
 * state of the match itself. Menus are compared by pointer, which tells a menu that came back from
 * one opened anew. A walk takes frames, so runFrames has to come between the order to move and the
 * checks on it.
 */
#include "game/ui/in_game_menus.h"

#include <gtest/gtest.h>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/cursors/map_cursor.h"
#include "game/cursors/selection_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/definitions/definition_tables.h"
#include "game/dev/console_commands.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/info_tab.h"
#include "game/ui/menu_placement.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

using testing_ui::itemsOf;
using testing_ui::MenuItem;
namespace vk = corvane::vk;

class InGameMenusTest : public testing_ui::MatchTest {
protected:
    // Opens the menu of what stands at (x, y) with the map cursor.
    template <class Menu>
    Menu* openAt(int32_t x, int32_t y) {
        // Which menu opens depends on what stands on the cell and who owns it. The result is null
        // when the top catcher is of another kind, so callers check it before they use it.
        cursorTo(x, y);
        press(vk::Enter);
        return top<Menu>();
    }
    // Selects the item with that label and chooses it.
    static void choose(const std::wstring& label) {
        // Down stops on grey items too and goes round from the last item to the first. With
        // "Attack" selected at 2 in a menu of eight, six steps lead to "End Turn" at 0. The count
        // of tries ends the search when the label is missing, and the ASSERT after it then keeps
        // Enter from choosing something else. A failed ASSERT leaves this helper but not the test
        // that called it.
        auto* menu = top<UIMenu>();
        ASSERT_NE(menu, nullptr);
        for (int32_t tries = 0; tries < menu->itemCount() && menu->labels()[menu->selectedIndex()] != label; ++tries)
            press(vk::Down);
        ASSERT_EQ(menu->labels()[menu->selectedIndex()], label);
        press(vk::Enter);
    }
    // A unit with these abilities gets the "Ambush", "Capture" and "Bombard" items, grey or not,
    // and can bombard at a distance of 2.
    Unit& versatileUnitAt(int32_t playerId, int32_t x, int32_t y) {
        Unit& unit = unitAt(playerId, x, y);
        unit.canAmbush = unit.canCapture = unit.canBombard = true;
        unit.maxRange = 2;
        return unit;
    }
};

TEST_F(InGameMenusTest, UnitMenuFollowsTheUnitThroughItsTurn) {
    makeMap(10, 10);
    Unit& unit = versatileUnitAt(1, 2, 2);
    Unit& enemy = unitAt(2, 5, 2);
    start();

    auto* menu = openAt<UnitMenu>(2, 2);
    ASSERT_NE(menu, nullptr);
    // "Ambush" is grey on open ground and "Capture" is grey without a building, while "Attack" and
    // "Bombard" are offered before any enemy is in reach.
    EXPECT_EQ(itemsOf(*menu), (std::vector<MenuItem>{{L"Move", true},
                                                     {L"Attack", true},
                                                     {L"Ambush", false},
                                                     {L"Capture", false},
                                                     {L"Bombard", true},
                                                     {L"Exit", true}}));

    choose(L"Move");
    ASSERT_NE(top<SelectionCursor>(), nullptr);
    // From (2, 2) two cells to the right, which puts the unit next to the enemy at (5, 2).
    pressAll({vk::Right, vk::Right, vk::Enter});
    runFrames(6);
    ASSERT_TRUE(unit.standsOn(&cell(4, 2)));
    ASSERT_EQ(top<UnitMenu>(), menu) << "the menu is back when the walk is done";
    EXPECT_EQ(menu->anchorCell(), &cell(4, 2)) << "and stands beside the unit's new cell";
    // The enemy at (5, 2) was three cells away and already in sight before the move, so the move
    // revealed nothing and "Undo Move" is offered. "End" appears now that the unit has acted but
    // is not done.
    EXPECT_EQ(itemsOf(*menu), (std::vector<MenuItem>{{L"Move", false},
                                                     {L"Attack", true},
                                                     {L"Ambush", false},
                                                     {L"Capture", false},
                                                     {L"Bombard", true},
                                                     {L"End", true},
                                                     {L"Undo Move", true},
                                                     {L"Exit", true}}));

    choose(L"Attack");
    ASSERT_NE(top<AttackCursor>(), nullptr);
    pressAll({vk::Right, vk::Enter});
    EXPECT_LT(enemy.health, 10);
    ASSERT_EQ(top<UnitMenu>(), menu);
    // Move and attack are both spent, so the unit is done: "End Turn" comes to the top, "Undo
    // Move" is gone, and the orders stay in the list in grey.
    EXPECT_EQ(itemsOf(*menu), (std::vector<MenuItem>{{L"End Turn", true},
                                                     {L"Move", false},
                                                     {L"Attack", false},
                                                     {L"Ambush", false},
                                                     {L"Capture", false},
                                                     {L"Bombard", false},
                                                     {L"End", false},
                                                     {L"Exit", true}}));
    drawFrame();

    // The only unit of player 1 is done, so the turn passes at once, without the question that
    // comes while a unit could still act.
    choose(L"End Turn");
    EXPECT_EQ(currentPlayer(), &player(2));
    EXPECT_NE(top<AdvanceScreen>(), nullptr);
    EXPECT_FALSE(corvane::isOnStack(menu));
}

// Attacked, then moved: the unit is done and "End Turn" comes first. The
// selection stays on the order just given (grey now), and a click on "End
// Turn" where the pointer was left only selects it.
TEST_F(InGameMenusTest, AfterTheLastOrderNeitherEnterNorAStrayClickEndsTheTurn) {
    makeMap(10, 10);
    Unit& unit = unitAt(1, 2, 2);
    Unit& enemy = unitAt(2, 3, 2);
    start();
    auto* menu = openAt<UnitMenu>(2, 2);
    ASSERT_NE(menu, nullptr);
    choose(L"Attack");
    pressAll({vk::Right, vk::Enter});
    ASSERT_LT(enemy.health, 10);
    ASSERT_EQ(top<UnitMenu>(), menu);
    EXPECT_EQ(menu->labels()[static_cast<size_t>(menu->selectedIndex())], L"Attack");
    choose(L"Move");
    // One cell down, to (2, 3). After the attack the unit could still move, so this is its last
    // order.
    pressAll({vk::Down, vk::Enter});
    runFrames(4);
    ASSERT_TRUE(unit.standsOn(&cell(2, 3)));
    ASSERT_EQ(top<UnitMenu>(), menu);
    ASSERT_EQ(menu->labels().front(), L"End Turn");
    EXPECT_EQ(menu->labels()[static_cast<size_t>(menu->selectedIndex())], L"Move") << "not \"End Turn\"";
    press(vk::Enter);
    EXPECT_EQ(currentPlayer(), &player(1)) << "Enter on the grey item does nothing";

    // The pointer rests on the first item's row, left there by the click
    // that ended the walk; the menu comes back under it.
    const corvane::Vec3 camera = corvane::cameraPosition();  // the small map stands in the middle
    // The menu's edges are in map pixels and the mouse event is in screen pixels, so the camera is
    // taken off. Ten pixels in from the corner lies on the first item's row.
    const int x = menu->left() - static_cast<int>(camera.x) + 10, y = menu->top() - static_cast<int>(camera.y) + 10;
    const auto click = [&] {
        corvane::dispatchMouse(corvane::MouseEvent{corvane::MouseEvent::Kind::LeftClick, x, y, 0});
    };
    // The first click moves the selection from "Move" to "End Turn", and it takes a click on the
    // item already selected to choose it. Without that rule a click left over from the walk would
    // end the turn.
    click();
    EXPECT_EQ(currentPlayer(), &player(1));
    EXPECT_EQ(top<UnitMenu>(), menu);
    EXPECT_EQ(menu->selectedIndex(), 0) << "selected, not chosen";
    click();
    EXPECT_EQ(top<UnitMenu>(), nullptr) << "chosen by the second click";
}

TEST_F(InGameMenusTest, EndStopsTheUnitAfterItsMove) {
    makeMap(10, 10);
    Unit& unit = unitAt(1, 2, 2);
    start();
    openAt<UnitMenu>(2, 2);
    choose(L"Move");
    pressAll({vk::Down, vk::Enter});
    runFrames(4);
    // choose compares whole labels, so this cannot stop at "End Turn". "End" finishes the unit
    // without an attack and closes the menu.
    choose(L"End");
    EXPECT_TRUE(unit.turnOver());
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    // The unit walked one cell down, so its menu is now opened at (2, 3).
    auto* again = openAt<UnitMenu>(2, 3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->labels().front(), L"End Turn");
}

TEST_F(InGameMenusTest, AMoveThatRevealedNothingCanBeUndoneFromTheMenuOrWithU) {
    makeMap(10, 10);
    Unit& unit = unitAt(1, 2, 2);
    start();
    // The length is compared with this count and not with zero, so whatever start may have
    // recorded does not matter.
    const size_t recorded = matchRecord().actions.size();
    auto* menu = openAt<UnitMenu>(2, 2);
    choose(L"Move");
    pressAll({vk::Down, vk::Down, vk::Enter});
    runFrames(6);
    ASSERT_TRUE(unit.standsOn(&cell(2, 4)));
    EXPECT_EQ(matchRecord().actions.size(), recorded + 1);
    choose(L"Undo Move");
    EXPECT_TRUE(unit.standsOn(&cell(2, 2)));
    EXPECT_FALSE(unit.hasMoved());
    EXPECT_EQ(matchRecord().actions.size(), recorded) << "the move left the record";
    // The menu stays open through the undo and moves back with the unit; it is the same object
    // with a new anchor cell.
    EXPECT_EQ(top<UnitMenu>(), menu);
    EXPECT_EQ(menu->anchorCell(), &cell(2, 2));
    EXPECT_EQ(itemsOf(*menu), (std::vector<MenuItem>{{L"Move", true}, {L"Attack", true}, {L"Exit", true}}));

    // The same with the map cursor's U; an attack cannot be taken back.
    choose(L"Move");
    pressAll({vk::Right, vk::Enter});
    runFrames(4);
    // Closing the menu does not take the move back, so U on the map cursor still has something to
    // undo.
    press(vk::Backspace);
    ASSERT_EQ(corvane::topCatcher(), mainMapCursor());
    press(vk::letter('U'));
    EXPECT_TRUE(unit.standsOn(&cell(2, 2)));
    // The unit sees three cells along the row: from (2, 2) it reaches (5, 2), and from (3, 2) it
    // reached (6, 2). A count of 1 at (5, 2) shows that its view was not added twice, and 0 at (6,
    // 2) that the view from the cell it left was taken away.
    EXPECT_EQ(cell(2, 2).viewerCount(player(1)), 1) << "it sees from its cell again";
    EXPECT_EQ(cell(5, 2).viewerCount(player(1)), 1);
    EXPECT_EQ(cell(6, 2).viewerCount(player(1)), 0);
    press(vk::letter('U'));
    EXPECT_TRUE(unit.standsOn(&cell(2, 2))) << "nothing more to undo";
}

TEST_F(InGameMenusTest, AMoveThatBringsAnEnemyIntoSightCannotBeUndone) {
    // The enemy at (7, 2) is five cells from the start and out of sight. Two cells further on it
    // is three away, just within sight.
    makeMap(12, 10);
    Unit& unit = unitAt(1, 2, 2);
    unitAt(2, 7, 2);
    start();
    auto* menu = openAt<UnitMenu>(2, 2);
    choose(L"Move");
    pressAll({vk::Right, vk::Right, vk::Enter});
    runFrames(6);
    ASSERT_TRUE(unit.standsOn(&cell(4, 2)));
    // idOf answers with exitId for a label the menu does not have, so this says that the item is
    // missing and not merely grey.
    EXPECT_EQ(menu->idOf(L"Undo Move"), UIMenu::exitId) << "the enemy at (7, 2) came into sight";
    press(vk::Backspace);
    // The key on the map cursor has to keep the same rule as the menu, or it would be a way round
    // it.
    press(vk::letter('U'));
    EXPECT_TRUE(unit.standsOn(&cell(4, 2)));
}

TEST_F(InGameMenusTest, ABumpIntoAHiddenEnemyLeavesTheMenuWithNothingButEndTurn) {
    // The walker heads east along the only row; a hidden (ambushing) enemy
    // stands in the way one or two cells out, so the walk ends before the
    // first step or after it.
    for (const int32_t enemyX : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "enemy at " << enemyX);
        // A map of a single row leaves the walker no way round the hidden unit.
        makeMap(8, 1);
        Unit& unit = unitAt(1, 1, 0);
        unit.movement = 4;
        Unit& hidden = unitAt(2, enemyX, 0);
        hidden.setAmbush(hidden.ambushCone(3));  // facing away: unseen, and never sprung
        start();
        ASSERT_FALSE(hidden.isVisibleTo(player(1)));
        auto* menu = openAt<UnitMenu>(1, 0);
        ASSERT_NE(menu, nullptr);
        choose(L"Move");
        // The cursor goes to (4, 0), past the hidden unit. With the enemy at 2 the walker at 1
        // cannot take a step, and with the enemy at 3 it gets as far as 2.
        pressAll({vk::Right, vk::Right, vk::Right, vk::Enter});
        runFrames(8);
        ASSERT_TRUE(unit.turnOver());
        ASSERT_EQ(top<UnitMenu>(), menu);
        // The bump ends the unit's turn although it never attacked, and there is no "Undo Move",
        // since the walk gave the enemy away.
        EXPECT_EQ(itemsOf(*menu),
                  (std::vector<MenuItem>{
                      {L"End Turn", true}, {L"Move", false}, {L"Attack", false}, {L"End", false}, {L"Exit", true}}));
        choose(L"Move");  // grey: nothing happens
        choose(L"Attack");
        EXPECT_EQ(top<UnitMenu>(), menu);
        EXPECT_EQ(hidden.health, 10);
        // The unit menu is still open on a unit of this match. The match ends and the stack is
        // emptied before the next pass builds another map.
        endMatchForShutdown();
        corvane::popAllCatchers();
    }
}

TEST_F(InGameMenusTest, AnOrderIsCheckedAgainWhenItIsChosen) {
    makeMap(6, 6);
    Unit& unit = unitAt(1, 2, 2);
    unitAt(2, 3, 2);
    start();
    auto* menu = openAt<UnitMenu>(2, 2);
    ASSERT_NE(menu, nullptr);
    // The unit's turn ends behind the menu's back, before it draws again.
    unit.stop();
    // The item still reads as open because the list was made before stop. That is the state the
    // check at choosing time is for.
    ASSERT_EQ(itemsOf(*menu).front(), (MenuItem{L"Move", true}));
    // Chosen by id straight on the menu. The order must be refused, and the refusal also brings
    // the list up to date.
    menu->choose(menu->idOf(L"Move"));
    EXPECT_EQ(top<UnitMenu>(), menu) << "no cursor opens";
    EXPECT_EQ(itemsOf(*menu).front(), (MenuItem{L"End Turn", true})) << "and the menu shows the unit as it is";
}

TEST_F(InGameMenusTest, TheConsolesNextClosesWhatThePreviousPlayerHadOpen) {
    struct Case {
        int line;
        std::vector<int32_t> keys;  // from the map cursor on the unit
    };
    const Case cases[] = {
        {__LINE__, {vk::Enter}},                       // the unit menu
        {__LINE__, {vk::Enter, vk::Enter}},            // its move cursor
        {__LINE__, {vk::Enter, vk::Down, vk::Enter}},  // its attack cursor
        {__LINE__, {vk::Control}},                     // the card menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        makeMap(6, 6);
        unitAt(1, 2, 2);
        unitAt(2, 4, 4);
        start();
        cursorTo(2, 2);
        pressAll(c.keys);
        // The tab and the map cursor make two, so more than two proves that the keys opened
        // something for the command to close.
        ASSERT_GT(corvane::catcherCount(), 2u);
        runCommand("next");
        EXPECT_EQ(currentPlayer(), &player(2));
        // Counted from the bottom: the tab is 0, the map cursor 1 and the screen between turns 2.
        // A leftover menu or cursor of player 1 would make it four or more.
        ASSERT_EQ(corvane::catcherCount(), 3u) << "the tab, the map cursor and the screen between turns";
        EXPECT_EQ(corvane::catcherAt(1), mainMapCursor());
        EXPECT_NE(top<AdvanceScreen>(), nullptr);
        // The screen between turns takes the keys until Space closes it, so Enter can reach the
        // map cursor after that.
        press(vk::Space);
        EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
        press(vk::Enter);  // player 2 on player 1's unit: only the terrain's menu
        EXPECT_NE(top<TerrainMenu>(), nullptr);
        endMatchForShutdown();
    }
}

TEST_F(InGameMenusTest, UnitWithoutAbilitiesShowsOnlyMoveAndAttack) {
    makeMap(10, 10);
    // The forest would allow an ambush and the enemy building a capture. The two items are missing
    // because the unit lacks the abilities, not because of the ground, and they are left out
    // instead of being shown in grey.
    forestAt(2, 2);
    unitAt(1, 2, 2);
    buildingAt(2, 2, 2);
    start();
    auto* menu = openAt<UnitMenu>(2, 2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemsOf(*menu), (std::vector<MenuItem>{{L"Move", true}, {L"Attack", true}, {L"Exit", true}}));
}

TEST_F(InGameMenusTest, AmbushNeedsCoverAndCaptureAnotherPlayersBuilding) {
    struct Case {
        const char* where;
        bool forest;
        // 0 is neutral, which can be captured like an enemy's building. The last case puts a
        // building of the unit's own player on forest, so it can ambush there but not capture.
        int32_t buildingOwner;  // -1: no building
        bool ambushEnabled, captureEnabled;
    };
    const Case cases[] = {
        {"open ground", false, -1, false, false},    {"forest", true, -1, true, false},
        {"neutral building", false, 0, false, true}, {"enemy building", false, 2, false, true},
        {"own building", true, 1, true, false},
    };
    makeMap(12, 4);
    // Case i stands at (2 * i, 1), that is at x = 0, 2, 4, 6 and 8, with a free cell between
    // neighbours. The 5 here and in the loop below is the number of cases and has to change with
    // them.
    for (int32_t i = 0; i < 5; ++i) {
        if (cases[i].forest) forestAt(2 * i, 1);
        if (cases[i].buildingOwner >= 0) buildingAt(cases[i].buildingOwner, 2 * i, 1);
        versatileUnitAt(1, 2 * i, 1);
    }
    start();
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].where);
        auto* menu = openAt<UnitMenu>(2 * i, 1);
        ASSERT_NE(menu, nullptr);
        const auto items = itemsOf(*menu);
        // With all abilities present and nothing done yet, "Ambush" is item 2 and "Capture" item
        // 3, after "Move" and "Attack".
        EXPECT_EQ(items[2], (MenuItem{L"Ambush", cases[i].ambushEnabled}));
        EXPECT_EQ(items[3], (MenuItem{L"Capture", cases[i].captureEnabled}));
        press(vk::Backspace);
        ASSERT_EQ(corvane::topCatcher(), mainMapCursor());
    }
}

TEST_F(InGameMenusTest, CaptureClosesTheMenuAndWearsTheBuildingDown) {
    makeMap(6, 6);
    Building& depot = buildingAt(2, 2, 2);
    versatileUnitAt(1, 2, 2);
    start();
    openAt<UnitMenu>(2, 2);
    choose(L"Capture");
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    // The capture takes 15 of the depot's 20 health and leaves 5, so it still belongs to player 2
    // and is worth another capture. The grey item below therefore comes from the unit having used
    // its capture this turn.
    EXPECT_EQ(depot.health, 20 - 5 * 3);
    auto* menu = openAt<UnitMenu>(2, 2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemsOf(*menu)[3], (MenuItem{L"Capture", false})) << "one capture a turn";
}

TEST_F(InGameMenusTest, MenusOpenClearOfTheFightAndOfTheBuildingsInformation) {
    makeMap(20, 15);
    // Enemies to the right, below and left of a unit that bombards up to 2
    // cells away: its menu keeps clear of them all and of the unit.
    Unit& gunner = versatileUnitAt(1, 6, 6);
    // Nobody stands above the unit, so the menu has a free side to go to.
    const std::vector<std::pair<int32_t, int32_t>> enemies{{7, 6}, {6, 7}, {8, 7}, {4, 6}, {7, 8}};
    for (const auto& [x, y] : enemies)
        unitAt(2, x, y);
    Building& depot = buildingAt(1, 3, 12);
    // Gives the building something to produce, so that its production menu has a unit to offer.
    depot.production = {0};
    start();
    auto* menu = openAt<UnitMenu>(6, 6);
    ASSERT_NE(menu, nullptr);
    // The box and its pointer's column, in map pixels.
    auto boxOf = [](const UIMenu& m) {
        // The pointer sticks out 20 pixels to the left, so the rectangle starts 20 earlier and is
        // 20 wider, which keeps its right edge in place. A box from 100 to 200 becomes one that
        // starts at 80 and is 120 wide.
        return PixelRect{m.left() - 20, m.top(), m.right() - m.left() + 20, m.bottom() - m.top()};
    };
    // A cell is 32 pixels square, so the 15 rows make the 480 pixels that the menu's bottom may
    // not pass.
    auto cellRect = [](int32_t x, int32_t y) { return PixelRect{x * 32, y * 32, 32, 32}; };
    EXPECT_EQ(overlapArea(boxOf(*menu), cellRect(6, 6)), 0) << "the unit";
    for (const auto& [x, y] : enemies)
        EXPECT_EQ(overlapArea(boxOf(*menu), cellRect(x, y)), 0) << "the enemy at " << x << ", " << y;
    EXPECT_GE(menu->left() - 20, 0);
    EXPECT_LE(menu->bottom(), 480);
    (void)gunner;
    press(vk::Backspace);

    // The production menu keeps clear of the tab that describes the building.
    openAt<BuildingMenu>(3, 12);
    choose(L"Build");
    auto* production = top<UnitProductionMenu>();
    ASSERT_NE(production, nullptr);
    const corvane::GameSprite& panel = activeInfoTab()->panelSprite();
    const corvane::Vec3 camera = corvane::cameraPosition();
    // The tab's sprite is placed in screen pixels while the menu's box is in map pixels, so the
    // camera is added before the two are compared. The sprite's scale serves as its size in
    // pixels.
    const PixelRect tab{static_cast<int32_t>(panel.position.x + camera.x),
                        static_cast<int32_t>(panel.position.y + camera.y), static_cast<int32_t>(panel.scaleX),
                        static_cast<int32_t>(panel.scaleY)};
    EXPECT_EQ(overlapArea(boxOf(*production), tab), 0);
    EXPECT_EQ(overlapArea(boxOf(*production), cellRect(3, 12)), 0);
    drawFrame();
}

TEST_F(InGameMenusTest, EnemyUnitOpensTheTerrainMenuOfItsCell) {
    makeMap(6, 6);
    unitAt(1, 1, 1);
    unitAt(2, 2, 1);
    start();
    // Player 1 cannot give orders to player 2's unit, so the cell answers with the menu of its
    // ground.
    auto* menu = openAt<TerrainMenu>(2, 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->anchorCell(), &cell(2, 1));
    EXPECT_EQ(itemsOf(*menu), (std::vector<MenuItem>{{L"End Turn", true}, {L"Options", true}, {L"Exit", true}}));
    choose(L"End Turn");
    // Player 1's unit could still move: the game asks first.
    ASSERT_NE(top<ConfirmDialog>(), nullptr);
    // The dialog is itself a menu on top of the stack, so choose works on it as on the others.
    choose(L"Yes");
    EXPECT_EQ(currentPlayer(), &player(2));
    EXPECT_NE(top<AdvanceScreen>(), nullptr);
}

TEST_F(InGameMenusTest, ProductionGreysWhatCostsAllTheGloryAndBuildsTheRest) {
    UnitInfo dear;
    dear.id = 7;
    dear.name = "Dear";
    dear.cost = 500;
    dear.health = 10;
    UnitInfo cheap = dear;
    // A copy of the dear unit that costs one glory less, so the price alone decides which of the
    // two can be built.
    cheap.id = 8;
    cheap.name = "Cheap";
    cheap.cost = 499;
    unitDefinitions()[7] = dear;
    unitDefinitions()[8] = cheap;
    makeMap(6, 6);
    Building& depot = buildingAt(1, 3, 3);
    depot.production = {7, 42, 8};  // 42 has no definition
    start();
    // Set after start, so that the player has exactly this much whatever start gives. A price
    // equal to all the glory is refused: 500 stays grey, while 499 can be paid and leaves 1.
    player(1).glory = 500;

    auto* buildingMenu = openAt<BuildingMenu>(3, 3);
    ASSERT_NE(buildingMenu, nullptr);
    EXPECT_EQ(itemsOf(*buildingMenu), (std::vector<MenuItem>{{L"Build", true}, {L"Exit", true}}));
    choose(L"Build");
    auto* production = top<UnitProductionMenu>();
    ASSERT_NE(production, nullptr);
    EXPECT_EQ(itemsOf(*production),
              (std::vector<MenuItem>{{L"Dear   500", false}, {L"Cheap  499", true}, {L"Exit", true}}))
        << "the prices in one column";
    // The id without a definition is skipped in the list, and looking it up must not add an empty
    // entry to the table, as operator[] of a map would.
    EXPECT_EQ(unitDefinitions().count(42), 0u);

    press(vk::Enter);  // on the grey "Dear"
    EXPECT_EQ(top<UnitProductionMenu>(), production);
    EXPECT_EQ(player(1).glory, 500);

    // The label is matched with its padding: two spaces here and three after "Dear" bring both
    // prices to the same column.
    choose(L"Cheap  499");
    EXPECT_EQ(player(1).glory, 1);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor()) << "both menus closed";
    // The cast also gives null when the layer is empty, so the ASSERT covers a unit that was never
    // placed.
    auto* made = dynamic_cast<Unit*>(cell(3, 3).objectAt(unitLayer));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner(), &player(1));
    EXPECT_TRUE(made->isExhausted()) << "a new unit waits for the next turn";
}

TEST_F(InGameMenusTest, ProductionExitReturnsToTheBuildingMenu) {
    makeMap(6, 6);
    buildingAt(1, 3, 3);
    start();
    auto* buildingMenu = openAt<BuildingMenu>(3, 3);
    choose(L"Build");
    // Leaving without building goes back one step to the same building menu, unlike a purchase,
    // which closes both menus.
    choose(L"Exit");
    EXPECT_EQ(corvane::topCatcher(), buildingMenu);
}

TEST_F(InGameMenusTest, OptionsReplaceTheTerrainMenuAndBackReturnsToTheMap) {
    makeMap(6, 6);
    start();
    openAt<TerrainMenu>(4, 2);
    choose(L"Options");
    auto* options = top<InGameOptions>();
    ASSERT_NE(options, nullptr);
    // The options take over the cell of the menu they replace, so they open in the same place on
    // the map.
    EXPECT_EQ(options->anchorCell(), &cell(4, 2));
    EXPECT_EQ(
        itemsOf(*options),
        (std::vector<MenuItem>{{L"Back", true}, {L"Quit Game", true}, {L"Settings", true}, {L"Battle Log", true}}));
    EXPECT_EQ(top<TerrainMenu>(), nullptr);
    // Since the terrain menu was closed and not covered, "Back" leads straight to the map cursor.
    choose(L"Back");
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
}

TEST_F(InGameMenusTest, QuitGameEndsTheMatchAtTheTitle) {
    makeMap(6, 6);
    unitAt(1, 1, 1);
    start();
    openAt<TerrainMenu>(4, 2);
    choose(L"Options");
    choose(L"Quit Game");
    ASSERT_NE(top<ConfirmDialog>(), nullptr) << "it asks first";
    choose(L"Yes");
    // The map and its cursor are gone after "Yes", so cell and player must not be used from here
    // on. The title is the single catcher left.
    EXPECT_EQ(currentMap(), nullptr);
    EXPECT_EQ(mainMapCursor(), nullptr);
    ASSERT_EQ(corvane::catcherCount(), 1u);
    EXPECT_NE(top<TitleMenu>(), nullptr);
}

// A unit that dies while something serves it takes its menus and cursors off
// the stack; nothing is left that could read it.
TEST_F(InGameMenusTest, UnitKilledByTheCounterAttackTakesItsMenuAlong) {
    makeMap(6, 6);
    Unit& unit = unitAt(1, 2, 2);
    // With 1 health any blow struck back kills the attacker. The unit dies while its attack cursor
    // and menu are serving it, and the reference must not be read after the attack.
    unit.health = 1;
    unitAt(2, 3, 2);
    start();
    openAt<UnitMenu>(2, 2);
    choose(L"Attack");
    pressAll({vk::Right, vk::Enter});
    EXPECT_EQ(cell(2, 2).objectAt(unitLayer), nullptr);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    EXPECT_EQ(corvane::catcherCount(), 2u) << "the information tab and the map cursor";
    drawFrame();
    // The map cursor still stands on (2, 2), where nothing is left, so Enter must find the ground
    // and no trace of the dead unit.
    press(vk::Enter);  // the terrain's menu now
    EXPECT_NE(top<TerrainMenu>(), nullptr);
}

TEST_F(InGameMenusTest, UnitKilledByAnAmbushOnItsWayTakesItsMenuAlong) {
    makeMap(8, 6);
    Unit& unit = unitAt(1, 1, 2);
    unit.health = 1;
    unit.movement = 4;
    Unit& ambusher = unitAt(2, 6, 2);
    // The ambusher at (6, 2) covers (5, 2), which is four cells from the walker's start and so the
    // last one its movement of 4 can reach.
    ambusher.setAmbush(ambusher.ambushCone(1));  // facing -x: (5, 2) first
    start();
    openAt<UnitMenu>(1, 2);
    choose(L"Move");
    pressAll({vk::Right, vk::Right, vk::Right, vk::Right, vk::Enter});
    runFrames(12);
    // Asked through the player's list, because the reference to the unit is no longer valid once
    // it has fallen.
    EXPECT_EQ(map().player(1)->ownedObjects().size(), 0u) << "the unit fell in the ambush";
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());
    EXPECT_EQ(corvane::catcherCount(), 2u);
    // A frame is drawn to show that nothing still on the screen reads the unit that is gone.
    drawFrame();
}

}  // namespace
}  // namespace varnholt
