/*
 * Checks what map objects do for their owners: seeing cells, paying income, and describing,
 * colouring and cloning themselves. The vision tests place an object through the map, change its
 * cell, its owner or its existence, and then read the viewer counts back from the cells. A count
 * left behind or taken away twice shows up there. Objects that need no map are plain locals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/definitions/definition_tables.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "tests/rules/rules_test_support.h"

namespace varnholt {
namespace {

using testing_rules::Piece;
using Coordinates = std::set<std::pair<int32_t, int32_t>>;

// The cells where `player` counts as a viewer, with their counts.
std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> viewersOf(const GameMap& map, const Player& player) {
    std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> seen;
    // Any count but zero is kept, so one that had dropped below zero would show up too instead of
    // passing as unseen.
    for (int32_t x = 0; x < map.width(); ++x)
        for (int32_t y = 0; y < map.height(); ++y)
            if (int32_t count = map.cellAt(x, y)->viewerCount(player); count != 0) seen.push_back({{x, y}, count});
    return seen;
}

// Meant for a player with a single viewer: overlapping sights give counts above 1 and fail the
// expectation here.
Coordinates seenBy(const GameMap& map, const Player& player) {
    Coordinates cells;
    for (const auto& [cell, count] : viewersOf(map, player)) {
        EXPECT_EQ(count, 1);
        cells.insert(cell);
    }
    return cells;
}

Piece& placePiece(GameMap& map, int32_t sight, int32_t playerIndex, int32_t x, int32_t y) {
    auto piece = std::make_unique<Piece>();
    piece->sight = sight;
    Piece& placed = *piece;
    EXPECT_TRUE(map.placeOwned(std::move(piece), playerIndex, x, y));
    return placed;
}

TEST(Vision, ABuildingSeesOnlyItsOwnCell) {
    auto map = GameMap::create(5, 5, 2);
    ASSERT_TRUE(map->placeOwned(std::make_unique<Building>(), 1, 2, 2));
    EXPECT_EQ(seenBy(*map, *map->player(1)), (Coordinates{{2, 2}}));
    EXPECT_TRUE(viewersOf(*map, *map->player(2)).empty());
}

// From the corner, distances 0, 1 and 2 hold 1 + 2 + 3 = 6 cells. In the open sight 2 covers 13;
// the rest lies off the map here.
TEST(Vision, SightTwoInTheCornerSeesSixCells) {
    auto map = GameMap::create(10, 10, 2);
    Piece& piece = placePiece(*map, 2, 1, 0, 0);
    EXPECT_EQ(seenBy(*map, *map->player(1)), (Coordinates{{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}}));
    EXPECT_EQ(piece.seenCells().size(), 6u);
}

TEST(Vision, MovingAndChangingOwnerMoveTheCounts) {
    auto map = GameMap::create(10, 10, 2);
    Piece& piece = placePiece(*map, 1, 1, 0, 0);
    // Placing a piece that already stands somewhere moves it. Its three counts around (0, 0) must
    // be withdrawn, since the expected set has only the five cells around (5, 5).
    ASSERT_TRUE(map->cellAt(5, 5)->place(piece));
    EXPECT_EQ(seenBy(*map, *map->player(1)), (Coordinates{{5, 5}, {5, 6}, {4, 5}, {5, 4}, {6, 5}}));

    // addOwned alone completes the change: it takes the piece off player 1's list and moves the
    // counts to player 2.
    map->player(2)->addOwned(piece);
    EXPECT_TRUE(viewersOf(*map, *map->player(1)).empty());
    EXPECT_EQ(seenBy(*map, *map->player(2)).size(), 5u);
    EXPECT_TRUE(map->player(1)->ownedObjects().empty());
    EXPECT_EQ(map->player(2)->ownedObjects(), std::vector<PlayerOwned*>{&piece});
}

TEST(Vision, LeavingTheMapClearsTheCountsEvenWhileVisionIsHeld) {
    auto map = GameMap::create(10, 10, 2);
    // The flag changes only after placing, so in both passes the piece already has counts in the
    // cells, which removal must take back.
    for (bool held : {false, true}) {
        Piece& piece = placePiece(*map, 2, 1, 4, 4);
        // A walking unit holds its vision; being destroyed mid-walk must
        // still take its sight away.
        piece.visionEnabled = !held;
        const ObjectWatch watch(piece);
        ASSERT_TRUE(map->removeObject(&piece));
        EXPECT_FALSE(watch.object());
        EXPECT_TRUE(viewersOf(*map, *map->player(1)).empty()) << held;
        EXPECT_TRUE(map->player(1)->ownedObjects().empty());
        EXPECT_FALSE(map->cellAt(4, 4)->objectAt(unitLayer));
    }
}

TEST(Vision, HeldVisionStaysWhereItWasUntilReleased) {
    auto map = GameMap::create(10, 10, 2);
    Piece& piece = placePiece(*map, 1, 1, 0, 0);
    piece.visionEnabled = false;
    ASSERT_TRUE(map->cellAt(5, 0)->place(piece));
    EXPECT_EQ(seenBy(*map, *map->player(1)), (Coordinates{{0, 0}, {0, 1}, {1, 0}}));
    piece.visionEnabled = true;
    // Recounts from the cell the piece stands on now. Row 0 is the map's edge, so sight 1 gives
    // four cells here and not five.
    piece.refreshVision();
    EXPECT_EQ(seenBy(*map, *map->player(1)), (Coordinates{{5, 0}, {5, 1}, {4, 0}, {6, 0}}));
}

TEST(Enemies, NoOwnerOrDifferentOwnersMakeEnemies) {
    auto map = GameMap::create(3, 1, 2);
    Piece& one = placePiece(*map, 0, 1, 0, 0);
    Piece& alsoOne = placePiece(*map, 0, 1, 1, 0);
    Piece& two = placePiece(*map, 0, 2, 2, 0);
    // Never placed and never given an owner, so it is an enemy whichever side asks.
    Piece nobody;
    EXPECT_FALSE(one.isEnemyOf(alsoOne));
    EXPECT_TRUE(one.isEnemyOf(two));
    EXPECT_TRUE(one.isEnemyOf(nobody));
    EXPECT_TRUE(nobody.isEnemyOf(one));
}

TEST(BuildingIncome, OwnersGloryGrowsByTheGloryModAtTurnStart) {
    // Glory stays a whole number: 10.5 becomes 10 and -0.5 becomes 0. At the largest int32_t it
    // stays where it is instead of overflowing.
    const struct {
        float gloryMod;
        int32_t before, after;
    } cases[] = {{3, 10, 13}, {-2, 10, 8}, {0.5f, 10, 10}, {-0.5f, 0, 0}, {1, 2147483647, 2147483647}};
    for (const auto& c : cases) {
        Player owner(1);
        Building building;
        building.gloryMod = c.gloryMod;
        owner.addOwned(building);
        owner.glory = c.before;
        building.startTurn();
        EXPECT_EQ(owner.glory, c.after) << c.gloryMod << " on " << c.before;
        // Both are locals of this pass, so the tie between them is undone before either is
        // destroyed.
        owner.removeOwned(building);
    }
    Building unowned;
    unowned.startTurn();  // nobody to pay
}

class DescribeTest : public testing::Test {
protected:
    // Production lines are looked up in the global unit table, so entries left in it would reach
    // later tests.
    void TearDown() override { unitDefinitions().clear(); }

    static std::vector<std::string> describeFully(const GameObject& object) {
        std::vector<std::string> lines;
        object.describeFully(lines);
        return lines;
    }
};

TEST_F(DescribeTest, BuildingAndTerrainLines) {
    Building fort;
    fort.name = "Fort";
    fort.defense = 2;
    fort.health = 15;
    fort.maxHealth = 20;
    std::vector<std::string> lines;
    fort.describe(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Building", "Fort", "Defense: 2", "Health: 15/20"}));
    EXPECT_EQ(describeFully(fort), (std::vector<std::string>{"Building", "Fort", "Defense: 2", "Health: 15/20", ""}));

    Terrain plains;
    plains.name = "Plains";
    plains.defense = -1;
    EXPECT_EQ(describeFully(plains), (std::vector<std::string>{"Terrain", "Plains", "Defense: -1", ""}));
}

TEST_F(DescribeTest, ProductionListsEachKnownUnit) {
    UnitInfo& rifle = unitDefinitions()[1];
    rifle.name = "Rifle";
    rifle.attack = 5;
    rifle.defense = 2;
    rifle.minRange = 1;
    rifle.maxRange = 1;
    rifle.cost = 300;
    rifle.ambushes = 1;
    rifle.captures = 1;
    UnitInfo& cart = unitDefinitions()[2];
    cart.name = "Cart";
    cart.bombards = 1;
    cart.minRange = 2;
    cart.maxRange = 4;
    UnitInfo& tank = unitDefinitions()[3];
    tank.name = "Tank";
    tank.attack = 8;
    tank.minRange = tank.maxRange = 1;

    Building barracks;
    barracks.name = "Barracks";
    barracks.production = {1, 7, 2, 3};  // 7 has no definition
    const std::vector<std::string> lines = describeFully(barracks);
    // The first five lines are the building's own four and the empty line that describeFully adds;
    // production starts with the sixth.
    const std::vector<std::string> production(lines.begin() + 5, lines.end());
    // A range of one number is that number; a list of abilities has no
    // comma after its last; a unit without any has no such line.
    EXPECT_EQ(production,
              (std::vector<std::string>{"Production: ", "   Rifle (attack 5, defense 2) range 1", "      Cost: 300",
                                        "      Can: ambush, capture", "", "   Cart (attack 0, defense 0) range 2-4",
                                        "      Cost: 0", "      Can: bombard", "",
                                        "   Tank (attack 8, defense 0) range 1", "      Cost: 0", ""}));
}

TEST(Drawing, VisibleOwnedObjectsWearTheirOwnersColour) {
    auto map = GameMap::create(2, 1, 2);
    Piece& piece = placePiece(*map, 0, 2, 0, 0);
    // The viewer passed in is player 1, yet the colour has to be that of the owner, player 2.
    piece.draw(*map->player(1));
    EXPECT_FLOAT_EQ(piece.sprite.color.r, playerColour(2).r);
    EXPECT_FLOAT_EQ(piece.sprite.color.g, playerColour(2).g);
    // The neutral player's colour leaves green and blue at 1, so the second draw has to replace
    // the earlier tint, not add to it.
    map->player(0)->addOwned(piece);
    piece.draw(*map->player(1));
    EXPECT_FLOAT_EQ(piece.sprite.color.g, 1.0f);
    EXPECT_FLOAT_EQ(piece.sprite.color.b, 1.0f);
}

// A clone points to its owner but is not on the owner's list, which still holds one object. Having
// no cell and no seen cells, it adds nothing to the viewer counts.
TEST(Cloning, ACloneCopiesValuesButNoPlaceCellOrAnimation) {
    auto map = GameMap::create(3, 3, 2);
    ASSERT_TRUE(map->placeOwned(std::make_unique<Building>(), 1, 1, 1));
    auto& original = static_cast<Building&>(*map->cellAt(1, 1)->objectAt(buildingLayer));
    original.name = "Mill";
    original.production = {3, 4};
    original.health = 7;
    std::unique_ptr<GameObject> copy = original.clone();
    auto& building = static_cast<Building&>(*copy);
    EXPECT_EQ(building.name, "Mill");
    EXPECT_EQ(building.production, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(building.health, 7);
    EXPECT_EQ(building.owner(), map->player(1));
    EXPECT_FALSE(building.cell());
    EXPECT_TRUE(building.seenCells().empty());
    EXPECT_EQ(map->player(1)->ownedObjects().size(), 1u);
}

}  // namespace
}  // namespace varnholt
