/*
 * Drives the map editor through the same console lines and key presses a user would give it, then
 * checks the input stack, the cells, the owners' lists and the match record. Opening the editor
 * stacks up to four catchers: developer cursor, map menu, palette of definitions, stamping cursor.
 * The helpers act on whichever catcher is on top, so each step relies on the one before it having
 * opened or closed its own. A test has to call startOn before using them, since cells and players
 * are looked up on the current map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actions/action.h"
#include "game/dev/dev_cursors.h"
#include "game/dev/editor_menus.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/object_watch.h"
#include "game/objects/terrain.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

using Labels = std::vector<std::wstring>;
namespace vk = corvane::vk;

class EditorTest : public DevFixture {
protected:
    template <class Catcher>
    static Catcher* top() {
        // The cast gives null when another kind of catcher is on top, so callers can use it both
        // to fetch a catcher and to check which one is there.
        return dynamic_cast<Catcher*>(corvane::topCatcher());
    }
    // Opens the developer cursor from the console and walks it to (x, y).
    DevCursor* devCursorAt(int32_t x, int32_t y) {
        runCommand("devcursor");
        auto* cursor = top<DevCursor>();
        EXPECT_NE(cursor, nullptr);
        // moveTo looks the cursor up again through the top of the stack, so this works only while
        // the new cursor is still there.
        moveTo(x, y);
        return cursor;
    }
    // A fatal assertion in here leaves only this helper; the calling test goes on, so callers
    // check the pointers they need themselves.
    static void moveTo(int32_t x, int32_t y) {
        auto* cursor = top<GameCursor>();
        // Asking for the base type lets the same walk serve the developer cursor and the stamping
        // cursor.
        ASSERT_NE(cursor, nullptr);
        // Bounded: a cursor that cannot get there fails the test, not hangs it.
        for (int step = 0; step < 64 && cursor->column() != x; ++step)
            press(cursor->column() < x ? vk::Right : vk::Left);
        for (int step = 0; step < 64 && cursor->row() != y; ++step)
            press(cursor->row() < y ? vk::Down : vk::Up);
        // The loops end either on arrival or after 64 presses; these checks tell the two apart.
        ASSERT_EQ(cursor->column(), x);
        ASSERT_EQ(cursor->row(), y);
    }
    // Chooses the item with that label on the menu on top.
    static void choose(const std::wstring& label) {
        auto* menu = top<UIMenu>();
        ASSERT_NE(menu, nullptr);
        const auto& labels = menu->labels();
        const auto found = std::find(labels.begin(), labels.end(), label);
        ASSERT_NE(found, labels.end()) << corvane::narrow(label);
        // Only Down is pressed, so a label above the current selection is reached by wrapping past
        // the last item: from "Unit" to "Building" in the map menu that is Exit, Terrain,
        // Building.
        for (int step = 0; step < 64 && menu->selectedIndex() != found - labels.begin(); ++step)
            press(vk::Down);
        press(vk::Enter);
    }
    // The stamping cursor for one definition, reached through the menus
    // from the developer cursor at (x, y).
    ForceReplaceCursor* stampCursor(int32_t x, int32_t y, const std::wstring& kind, const std::wstring& name) {
        // (x, y) becomes the anchor cell of the menus opened on the way, not the place of a stamp;
        // stampAt walks to that afterwards.
        devCursorAt(x, y);
        press(vk::Enter);
        choose(kind);
        choose(name);
        auto* cursor = top<ForceReplaceCursor>();
        EXPECT_NE(cursor, nullptr);
        return cursor;
    }
    // The stamping cursor stays open after Enter, so this can be called several times in a row.
    static void stampAt(int32_t x, int32_t y) {
        moveTo(x, y);
        press(vk::Enter);
    }
};

TEST_F(EditorTest, PalettesListTheDefinitionsInIdOrderThenExit) {
    GameMap& map = startOn(3, 3);
    // The ids go in as 3, 1, 2, so the expected labels cannot come from the order of insertion.
    // The terrains rule out sorting by name: Ground (0) stands before Forest (1).
    unitDefinitions().clear();
    for (auto [id, name] : {std::pair{3, "Gamma"}, {1, "Alpha"}, {2, "Beta"}}) {
        UnitInfo unit;
        unit.id = id;
        unit.name = name;
        unitDefinitions()[id] = unit;
    }
    Cell* anchor = map.cellAt(1, 2);
    EXPECT_EQ(openMenu<AllUnitMenu>(anchor).labels(), (Labels{L"Alpha", L"Beta", L"Gamma", L"Exit"}));
    EXPECT_EQ(openMenu<AllTerrainMenu>(anchor).labels(), (Labels{L"Ground", L"Forest", L"Hills", L"Exit"}));
    EXPECT_EQ(openMenu<AllBuildingMenu>(anchor).labels(), (Labels{L"Headquarters", L"Village", L"Exit"}));
    EXPECT_EQ(openMenu<MapMenu>(anchor).labels(), (Labels{L"Terrain", L"Building", L"Unit", L"Exit"}));
    // With no definitions left the palette still opens, holding nothing but its way out.
    buildingDefinitions().clear();
    AllBuildingMenu* empty = &openMenu<AllBuildingMenu>(anchor);
    EXPECT_EQ(empty->labels(), Labels{L"Exit"});
    EXPECT_EQ(empty->anchorCell(), anchor);
}

TEST_F(EditorTest, DefinitionsOfOneNameShowTheirIdsAndStampTheirOwnKind) {
    startOn(4, 4);
    UnitInfo twin = unitDefinitions().at(0);
    // Only the name is shared with unit 0. The id in brackets is shown for the two Troopers alone;
    // Scout, whose name is unique, keeps its plain label.
    twin.id = 5;
    twin.attack = 9;
    unitDefinitions()[5] = twin;
    const ForceReplaceCursor* first = stampCursor(1, 1, L"Unit", L"Trooper (0)");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->prototype().id, 0);
    // Closes the first stamping cursor, which is why its prototype is checked before this and not
    // after.
    press(vk::Backspace);
    ASSERT_NE(top<AllUnitMenu>(), nullptr);
    EXPECT_EQ(top<AllUnitMenu>()->labels(), (Labels{L"Trooper (0)", L"Scout", L"Trooper (5)", L"Exit"}));
    choose(L"Trooper (5)");
    const auto* second = top<ForceReplaceCursor>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->prototype().id, 5);
}

TEST_F(EditorTest, ExitWalksBackOneLevelAtATime) {
    startOn(4, 4);
    DevCursor* devCursor = devCursorAt(2, 1);
    press(vk::Enter);
    auto* mapMenu = top<MapMenu>();
    ASSERT_NE(mapMenu, nullptr);
    EXPECT_EQ(mapMenu->anchorCell(), &cell(2, 1));
    choose(L"Unit");
    auto* palette = top<AllUnitMenu>();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->anchorCell(), &cell(2, 1));
    choose(L"Trooper");
    ASSERT_NE(top<ForceReplaceCursor>(), nullptr);
    // Developer cursor, map menu, palette and stamping cursor. From here Backspace and Exit each
    // take off one, and comparing pointers shows that the very same menu comes back rather than a
    // new one.
    EXPECT_EQ(corvane::catcherCount(), 4u);

    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), palette);
    choose(L"Exit");
    EXPECT_EQ(corvane::topCatcher(), mapMenu);
    choose(L"Building");
    ASSERT_NE(top<AllBuildingMenu>(), nullptr);
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), mapMenu);
    choose(L"Exit");
    EXPECT_EQ(corvane::topCatcher(), devCursor);
    press(vk::Backspace);
    EXPECT_EQ(corvane::catcherCount(), 0u);
}

TEST_F(EditorTest, StampedUnitsBelongToThePlayerWhoseTurnItIs) {
    startOn(4, 4, 3);
    // Player 1 moves first, so one "next" hands the turn to player 2 and a stamp wrongly given to
    // the first player would show.
    runCommand("next");
    ASSERT_EQ(currentPlayer(), &player(2));
    ForceReplaceCursor* cursor = stampCursor(0, 0, L"Unit", L"Scout");
    ASSERT_NE(cursor, nullptr);
    // A cast to a reference throws if the prototype is no unit, so no null check is needed.
    const auto& prototype = dynamic_cast<const Unit&>(cursor->prototype());
    EXPECT_EQ(prototype.owner(), &player(2));
    EXPECT_EQ(prototype.cell(), nullptr);

    stampAt(1, 1);
    stampAt(3, 2);
    EXPECT_EQ(corvane::topCatcher(), cursor) << "the cursor stays for more";
    auto* first = dynamic_cast<Unit*>(cell(1, 1).objectAt(unitLayer));
    auto* second = dynamic_cast<Unit*>(cell(3, 2).objectAt(unitLayer));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, &prototype);
    EXPECT_EQ(first->name, "Scout");
    EXPECT_EQ(second->owner(), &player(2));
    EXPECT_EQ(player(2).ownedObjects(), (std::vector<PlayerOwned*>{first, second}));
    EXPECT_EQ(prototype.cell(), nullptr) << "the prototype itself is never placed";
    // Scouts copy the trooper's sight of 2, and (2, 2) lies one step from the unit at (3, 2).
    EXPECT_TRUE(cell(2, 2).isVisibleTo(player(2))) << "a stamped unit sees";
    expectNothingOrphaned();

    press(vk::Backspace);
    EXPECT_NE(top<AllUnitMenu>(), nullptr);
    EXPECT_EQ(player(2).ownedObjects().size(), 2u) << "closing the cursor keeps what it stamped";

    // Each stamp is on the match's record, as a replay needs it.
    const std::vector<Action>& record = matchRecord().actions;
    // Guards the index below: with fewer than two entries, size() - 2 would wrap around to a huge
    // number.
    ASSERT_GE(record.size(), 2u);
    // The numbers are the kind (2 makes a unit), the definition, the owner, then x and y. Scout is
    // definition 1, so the two lines read "stamp 2 1 2 1 1" and "stamp 2 1 2 3 2".
    const std::string stamp = "stamp 2 " + std::to_string(first->id) + " 2 ";
    EXPECT_EQ(record[record.size() - 2].kind, ActionKind::edit);
    EXPECT_EQ(record[record.size() - 2].text, stamp + "1 1");
    EXPECT_EQ(record.back().text, stamp + "3 2");
}

TEST_F(EditorTest, TheConsolesStampReplacesWhatTheLayerHeldAndRefusesNothingItCannotMake) {
    startOn(4, 4, 3);
    runCommand("mkunit 0 1 1 1");
    Unit* before = dynamic_cast<Unit*>(cell(1, 1).objectAt(unitLayer));
    ASSERT_NE(before, nullptr);
    // The watch has to be set up while the unit still stands. Comparing addresses afterwards would
    // prove nothing, since the new unit may be allocated where the old one was.
    const ObjectWatch watch(*before);
    runCommand("stamp 2 0 2 1 1");
    auto* stamped = dynamic_cast<Unit*>(cell(1, 1).objectAt(unitLayer));
    ASSERT_NE(stamped, nullptr);
    EXPECT_EQ(watch.object(), nullptr) << "what stood there is gone";
    EXPECT_EQ(stamped->owner(), &player(2));
    // Lines that name nothing to make, or no cell, change nothing.
    for (const char* line : {"stamp 2 999 1 2 2", "stamp 7 0 1 2 2", "stamp 2 0 1 40 2", "stamp 2 0", "stamp 2 0 9 2 2",
                             "stamp 1 0 -1 2 2"}) {
        // In turn: no definition 999, no kind 7, column 40 on a map 4 wide, missing numbers, no
        // player 9 among players 0 to 3, and owner -1.
        runCommand(line);
        EXPECT_EQ(cell(2, 2).objectAt(unitLayer), nullptr) << line;
        EXPECT_EQ(cell(2, 2).objectAt(buildingLayer), nullptr) << line;
    }
    expectNothingOrphaned();
}

TEST_F(EditorTest, StampedBuildingsBelongToThePlayerWhoseTurnItIs) {
    startOn(3, 3);
    // Gives the turn to player 0, who is looked up and owns objects like the others.
    runCommand("neutralplayer");
    stampCursor(0, 0, L"Building", L"Village");
    stampAt(2, 2);
    auto* village = dynamic_cast<Building*>(cell(2, 2).objectAt(buildingLayer));
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->owner(), &player(0));
    EXPECT_EQ(player(0).ownedObjects(), std::vector<PlayerOwned*>{village});
    expectNothingOrphaned();
}

TEST_F(EditorTest, StampedTerrainReplacesOnlyTheTerrain) {
    GameMap& map = startOn(3, 3);
    // A building of player 2 and a unit of player 1 share the cell, so the stamp has a neighbour
    // on each of the other two layers to leave alone.
    Building* village = map.placeNewBuilding(1, 2, 1, 1);
    Unit* trooper = map.placeNewUnit(0, 1, 1, 1);
    ASSERT_NE(village, nullptr);
    ASSERT_NE(trooper, nullptr);
    const ObjectWatch oldGround(*cell(1, 1).objectAt(terrainLayer));
    stampCursor(1, 1, L"Terrain", L"Hills");
    stampAt(1, 1);
    const GameObject* terrain = cell(1, 1).objectAt(terrainLayer);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->name, "Hills");
    EXPECT_EQ(oldGround.object(), nullptr) << "the old terrain is destroyed";
    EXPECT_EQ(cell(1, 1).objectAt(buildingLayer), village);
    EXPECT_EQ(cell(1, 1).objectAt(unitLayer), trooper);
    EXPECT_EQ(trooper->cell(), &cell(1, 1));
    EXPECT_EQ(cell(0, 1).objectAt(terrainLayer)->name, "Ground");
    expectNothingOrphaned();
}

TEST_F(EditorTest, StampedUnitReplacesTheUnitThere) {
    GameMap& map = startOn(4, 4);
    Unit* old = map.placeNewUnit(0, 1, 2, 2);
    ASSERT_NE(old, nullptr);
    const ObjectWatch oldWatch(*old);
    runCommand("next");
    stampCursor(0, 0, L"Unit", L"Scout");
    stampAt(2, 2);
    EXPECT_EQ(oldWatch.object(), nullptr);
    EXPECT_TRUE(player(1).ownedObjects().empty()) << "the replaced unit no longer counts for its owner";
    // The old trooper was player 1's only object, so once it is gone nothing is left to see the
    // cell beside it.
    EXPECT_FALSE(cell(2, 3).isVisibleTo(player(1))) << "nor sees for it";
    auto* stamped = dynamic_cast<Unit*>(cell(2, 2).objectAt(unitLayer));
    ASSERT_NE(stamped, nullptr);
    EXPECT_EQ(stamped->owner(), &player(2));
    expectNothingOrphaned();
}

// Player 1's trooper at (1, 0) lies in wait facing down: its cone starts at
// (1, 1). Player 2 stamps a unit there.
TEST_F(EditorTest, StampInsideAnEnemyAmbushConeSpringsIt) {
    // The strike takes 1 of the trooper's 10 health, leaving 9; the scout has 1 health and no
    // defense and dies on the cell it was stamped on.
    for (auto [name, survives] : {std::pair{L"Trooper", true}, {L"Scout", false}}) {
        SCOPED_TRACE(corvane::narrow(name));
        GameMap& map = startOn(3, 4);
        Unit* ambusher = map.placeNewUnit(0, 1, 1, 0);
        ASSERT_NE(ambusher, nullptr);
        ambusher->setAmbush(ambusher->ambushCone(0));
        ASSERT_TRUE(ambusher->ambushing());
        runCommand("next");
        stampCursor(0, 3, L"Unit", name);
        stampAt(1, 1);
        EXPECT_FALSE(ambusher->ambushing()) << "the ambush struck";
        auto* stamped = dynamic_cast<Unit*>(cell(1, 1).objectAt(unitLayer));
        if (survives) {
            ASSERT_NE(stamped, nullptr);
            EXPECT_EQ(stamped->health, 9);
            EXPECT_EQ(player(2).ownedObjects(), std::vector<PlayerOwned*>{stamped});
        } else {
            EXPECT_EQ(stamped, nullptr);
            EXPECT_TRUE(player(2).ownedObjects().empty());
        }
        // The cursor outlives the strike even when the unit it has just placed does not.
        EXPECT_NE(top<ForceReplaceCursor>(), nullptr);
        expectNothingOrphaned();
        corvane::popAllCatchers();
    }
}

// The last enemy's headquarters stamped over: the match is won while the
// stamping cursor is still at work, and the cursor goes on stamping.
TEST_F(EditorTest, StampOverTheLastEnemyHeadquartersWinsTheMatch) {
    GameMap& map = startOn(3, 3);
    // Player 2's only headquarters. Stamping a village over it destroys it, which fells player 2
    // and leaves player 1 as the winner.
    ASSERT_NE(map.placeNewBuilding(0, 2, 2, 2), nullptr);
    ASSERT_NE(map.placeNewUnit(0, 2, 0, 2), nullptr);
    ForceReplaceCursor* cursor = stampCursor(0, 0, L"Building", L"Village");
    stampAt(2, 2);
    EXPECT_EQ(quietView_.victories, 1);
    EXPECT_FALSE(player(2).alive());
    EXPECT_EQ(cell(0, 2).objectAt(unitLayer), nullptr) << "the fallen player's units go";
    auto* village = dynamic_cast<Building*>(cell(2, 2).objectAt(buildingLayer));
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->owner(), &player(1));
    EXPECT_EQ(corvane::topCatcher(), cursor);
    // A second stamp after the victory shows that the cursor and the map both still work.
    stampAt(1, 1);
    EXPECT_NE(cell(1, 1).objectAt(buildingLayer), nullptr);
    expectNothingOrphaned();
}

TEST_F(EditorTest, StampCursorShowsWhatItWillStampUnderItself) {
    startOn(4, 4);
    ForceReplaceCursor* cursor = stampCursor(0, 0, L"Unit", L"Trooper");
    ASSERT_NE(cursor, nullptr);
    moveTo(3, 2);
    // The queue may already hold sprites, so only the growth from each draw is compared.
    const size_t before = corvane::worldQueueSize();
    cursor->draw();
    const size_t afterStamp = corvane::worldQueueSize();
    corvane::openCatcher<DevCursor>().draw();
    // The plain developer cursor serves as the measure: if it queues n sprites, the stamping
    // cursor has to queue n + 1, the extra one being the preview.
    EXPECT_EQ(afterStamp - before, corvane::worldQueueSize() - afterStamp + 1)
        << "the cursor's sprites and the preview";
    EXPECT_EQ(cell(3, 2).objectAt(unitLayer), nullptr) << "showing places nothing";
}

TEST_F(EditorTest, DevCursorIgnoresCellsOffTheMap) {
    startOn(2, 2);
    DevCursor* cursor = devCursorAt(1, 1);
    press(vk::Right);
    press(vk::Down);
    EXPECT_EQ(cursor->column(), 1) << "clamped to the map";
    // The old match's end pops every catcher through QuietView, so the cursor pointer must not be
    // used after this line.
    runCommand("newmap 0 0 1");
    EXPECT_EQ(corvane::catcherCount(), 0u) << "a new match takes the old match's cursors along";
    runCommand("devcursor");
    ASSERT_NE(top<DevCursor>(), nullptr);
    // On a map of 0 by 0 there is no cell under the cursor; had a menu opened, it would be on top
    // instead of the cursor.
    press(vk::Enter);
    EXPECT_NE(top<DevCursor>(), nullptr) << "no cell, no menu";
}

}  // namespace
}  // namespace varnholt::testing_dev
