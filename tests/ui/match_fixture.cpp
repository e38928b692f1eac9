/*
 * Sets up a headless game for the interface tests and gives them short ways to build a map, start
 * the match, press keys and run frames. A test calls makeMap, places its objects and then calls
 * start(), which hands the map over to the match; map() finds it before and after. Keys go through
 * the real input stack, so whatever is on top may take them.
 */
#include "tests/ui/match_fixture.h"

#include <ostream>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/app/headless_game.h"
#include "game/cursors/map_cursor.h"
#include "game/definitions/definition_tables.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/ui/ui_menu.h"

namespace varnholt::testing_ui {

using corvane::KeyEvent;

void MatchTest::SetUp() {
    previousFolder_ = std::filesystem::current_path();
    startHeadlessGame(VARNHOLT_DATA_DIR);
    resetProgramState();
    TerrainInfo ground;
    ground.id = 0;
    ground.name = "Plains";
    ground.movementCosts.fill(1);
    // Written after the reset, so the reset cannot undo it. Forest is a copy of this ground with
    // cover added, and costs the same 1 to enter.
    terrainDefinitions()[0] = ground;
    TerrainInfo forest = ground;
    forest.id = 1;
    forest.name = "Forest";
    forest.grantsCover = true;
    terrainDefinitions()[1] = forest;
}

void MatchTest::TearDown() {
    resetProgramState();
    pending_.reset();
    std::filesystem::current_path(previousFolder_);
}

GameMap& MatchTest::makeMap(int32_t width, int32_t height, int32_t players) {
    pending_ = GameMap::create(width, height, players);
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            EXPECT_TRUE(pending_->placeNewTerrain(0, x, y));
    return *pending_;
}

void MatchTest::forestAt(int32_t x, int32_t y) {
    GameMap& m = map();
    // The old terrain goes first, so that the cell's terrain layer is free for the forest.
    m.removeObject(m.cellAt(x, y)->objectAt(terrainLayer));
    EXPECT_TRUE(m.placeNewTerrain(1, x, y));
}

Unit& MatchTest::unitAt(int32_t playerId, int32_t x, int32_t y) {
    auto unit = std::make_unique<Unit>();
    unit->name = "Trooper";
    unit->movement = 2;
    unit->health = unit->maxHealth = 10;
    unit->sight = 3;
    // Taken before the move: ownership passes to the map, but the object stays where it is, so the
    // reference remains good.
    Unit& placed = *unit;
    EXPECT_TRUE(map().placeOwned(std::move(unit), playerId, x, y));
    placed.startTurn();
    return placed;
}

Building& MatchTest::buildingAt(int32_t playerId, int32_t x, int32_t y) {
    auto building = std::make_unique<Building>();
    building->name = "Depot";
    building->health = building->maxHealth = 20;
    Building& placed = *building;
    EXPECT_TRUE(map().placeOwned(std::move(building), playerId, x, y));
    return placed;
}

void MatchTest::start() {
    ASSERT_TRUE(pending_);
    startMatch(std::move(pending_));
    // Dismisses what the start of the match puts above the cursor; the checks below make sure that
    // keys now reach the map.
    press(corvane::vk::Space);
    ASSERT_NE(mainMapCursor(), nullptr);
    ASSERT_EQ(corvane::topCatcher(), mainMapCursor());
}

GameMap& MatchTest::map() { return pending_ ? *pending_ : *currentMap(); }
Player& MatchTest::player(int32_t id) { return *map().player(id); }
Cell& MatchTest::cell(int32_t x, int32_t y) { return *map().cellAt(x, y); }

void MatchTest::press(int32_t key) { corvane::dispatchKey(KeyEvent{key, 1, true}); }

void MatchTest::pressAll(const std::vector<int32_t>& keys) {
    for (int32_t key : keys)
        press(key);
}

// Walks with arrow keys, so the tab and the camera follow as in play. The target must be on the
// map and no menu may hold the keys, as each loop ends only when the cursor gets there.
void MatchTest::cursorTo(int32_t x, int32_t y) {
    GameCursor* cursor = mainMapCursor();
    ASSERT_NE(cursor, nullptr);
    while (cursor->column() < x)
        press(corvane::vk::Right);
    while (cursor->column() > x)
        press(corvane::vk::Left);
    while (cursor->row() < y)
        press(corvane::vk::Down);
    while (cursor->row() > y)
        press(corvane::vk::Up);
}

void MatchTest::runFrames(int count) {
    corvane::useFixedStep(100);
    for (int frame = 0; frame < count; ++frame) {
        corvane::frameStart();
        // Draws what the frame before has queued; the sprites of the last frame stay in the queue.
        corvane::drawQueuedSprites();
        matchFrame();
        corvane::updateTopCatcher();
        corvane::drawTopCatcher();
        corvane::frameEnd();
    }
}

void MatchTest::drawFrame() {
    // Clears sprites left over from earlier, then draws the frame's own at the end, without moving
    // the clock.
    corvane::drawQueuedSprites();
    matchFrame();
    corvane::updateTopCatcher();
    corvane::drawTopCatcher();
    corvane::drawQueuedSprites();
}

std::vector<MenuItem> itemsOf(const UIMenu& menu) {
    std::vector<MenuItem> items;
    for (const varnholt::MenuItem& item : menu.items())
        items.push_back({item.label, item.enabled});
    return items;
}

// GoogleTest finds this by its name and the item's namespace and uses it in failure messages: a
// disabled Move prints as "Move" (grey). Each wide character is cut to a char, which suits plain
// ASCII labels.
void PrintTo(const MenuItem& item, std::ostream* os) {
    *os << '"';
    for (wchar_t c : item.label)
        *os << static_cast<char>(c);
    *os << (item.enabled ? "\"" : "\" (grey)");
}

}  // namespace varnholt::testing_ui
