/*
 * Checks units from making to production: their default and defined values, their information
 * lines, drawing, movement, vision, ambush, new turns and cloning. Tests on a map build on the
 * Battlefield fixture, where makeMap comes before any piece is placed and playMatch before any
 * move. A move is settled by the rules at once and told step by step to heard_; the steps are then
 * played back by an animation that sits on the input stack and holds the keys while runFrames lets
 * time pass. Tests therefore check the unit's cell straight after the move and its sprite frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/objects/cell_lerp_animation.h"
#include "game/objects/object_watch.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"
#include "tests/rules/battlefield.h"

namespace varnholt {
namespace {

using testing_rules::Battlefield;
using Spot = std::pair<int32_t, int32_t>;

// The object must stand on a cell, since the cell is used without a check.
Spot spotOf(const GameObject& object) { return {object.cell()->x(), object.cell()->y()}; }

// Lists the cells the player has a viewer on, column by column: x is the outer loop. Expected
// lists must be written in that order, for example (1, 0), (1, 1), (2, 0).
std::vector<Spot> seenBy(GameMap& map, const Player& player) {
    std::vector<Spot> seen;
    for (int32_t x = 0; x < map.width(); ++x)
        for (int32_t y = 0; y < map.height(); ++y)
            if (map.cellAt(x, y)->viewerCount(player) > 0) seen.push_back({x, y});
    return seen;
}

// Gives the map tests a suite name of their own. The UnitMaking tests need no map and do without
// the fixture.
class UnitTest : public Battlefield {};

TEST(UnitMaking, ADefaultUnitIsATrooperThatMayMoveButNotYetAttack) {
    const Unit unit;
    EXPECT_EQ(unit.name, "trooper");
    EXPECT_EQ(unit.description, "this guy is a default");
    // Compared as one list so that a failure prints all the values together. The two lists must
    // keep the same order.
    EXPECT_EQ(std::vector<int32_t>({unit.attack, unit.defense, unit.minRange, unit.maxRange, unit.health, unit.movement,
                                    unit.movementType, unit.cost, unit.sight, unit.id, unit.kills}),
              std::vector<int32_t>({3, 4, 1, 1, 10, 210, 0, 500, 3, 0, 0}));
    EXPECT_EQ(unit.layer(), unitLayer);
    EXPECT_FALSE(unit.hasMoved());
    // A new unit counts as having attacked although its turn is not over. The start of its owner's
    // turn clears this, as a later test checks.
    EXPECT_TRUE(unit.hasAttackedThisTurn());
    EXPECT_FALSE(unit.turnOver() || unit.ambushing() || unit.isExhausted());
    EXPECT_TRUE(unit.visionEnabled);
    EXPECT_FALSE(unit.owner() || unit.cell());
}

TEST(UnitMaking, CreateUnitCopiesTheDefinition) {
    UnitInfo info;
    info.id = 7;
    info.name = "Mortar";
    info.description = "lobs shells";
    info.attack = 6;
    info.defense = 1;
    info.minRange = 2;
    info.maxRange = 4;
    info.health = 12;
    info.movement = 3;
    info.movementType = 2;
    info.cost = 350;
    info.sight = 2;
    // A number in the definition becomes a plain yes on the unit: 5 here gives canBombard. The
    // ambush and capture abilities are left unset and must come out false.
    info.bombards = 5;
    unitDefinitions()[7] = info;
    const std::unique_ptr<Unit> unit = createUnit(7);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->name, "Mortar");
    EXPECT_EQ(unit->description, "lobs shells");
    // The defined health of 12 is expected twice, as the current and as the greatest health.
    EXPECT_EQ(std::vector<int32_t>({unit->id, unit->attack, unit->defense, unit->minRange, unit->maxRange, unit->health,
                                    unit->maxHealth, unit->movement, unit->movementType, unit->cost, unit->sight}),
              std::vector<int32_t>({7, 6, 1, 2, 4, 12, 12, 3, 2, 350, 2}));
    EXPECT_TRUE(unit->canBombard);
    EXPECT_FALSE(unit->canAmbush || unit->canCapture);
    EXPECT_FALSE(unit->owner() || unit->cell());
    // An id without a definition gives a null pointer, so callers must check the result.
    EXPECT_FALSE(createUnit(8));
    // The table outlives the test, so the entry is taken out again before other tests look at it.
    unitDefinitions().clear();
}

TEST(UnitMaking, InformationLinesNameWhatTheUnitCanDo) {
    Unit unit;
    // Below the full 10, so the line must show both numbers, "7/10".
    unit.health = 7;
    std::vector<std::string> lines{"kept"};
    unit.describe(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"kept", "Unit", "trooper", "Attack: 3", "Defense: 4", "Range: 1",
                                               "Movement: 210", "Sight: 3", "Health: 7/10"}))
        << "appended to what was there";
    lines.clear();
    // With the least and greatest range apart, the line reads "2-4"; when both are 1 it is just
    // "1".
    unit.minRange = 2;
    unit.maxRange = 4;
    unit.canAmbush = unit.canCapture = unit.canBombard = true;
    unit.describeFully(lines);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Unit", "trooper", "Attack: 3", "Defense: 4", "Range: 2-4", "Movement: 210",
                                        "Sight: 3", "Health: 7/10", "this guy is a default", "Cost: 500 glory",
                                        "Can lie in ambush", "Can bombard squares", "Can capture buildings"}));
}

TEST_F(UnitTest, ASeenUnitIsDrawnInItsOwnersColourWithItsHealth) {
    makeMap(2, 1);
    Unit& unit = unitAt(2, 1, 0);
    // Taken as a baseline, since the check at the end counts what the two draws add together: two
    // entries in all.
    const size_t queued = corvane::worldQueueSize();
    unit.draw(player(1));  // unseen: untinted
    EXPECT_FLOAT_EQ(unit.sprite.color.g, 1.0f);
    // Sets every bit of the mask, so the cell is revealed whichever bit belongs to player 1.
    cell(1, 0).setRevealMask(~0u);
    unit.draw(player(1));
    EXPECT_FLOAT_EQ(unit.sprite.color.r, playerColour(2).r);
    EXPECT_FLOAT_EQ(unit.sprite.color.g, playerColour(2).g);
    EXPECT_EQ(corvane::worldQueueSize(), queued + 2);
}

TEST_F(UnitTest, AMoveToItsOwnCellDoesNothing) {
    makeMap(3, 3);
    playMatch();
    Unit& unit = unitAt(1, 1, 1);
    // The move succeeds yet costs the unit nothing: no step is told, hasMoved stays false and no
    // animation takes the keys.
    EXPECT_TRUE(move(unit, cell(1, 1)));
    runFrames(3);
    EXPECT_EQ(unit.pathIndex(), 0);
    EXPECT_FALSE(unit.hasMoved());
    EXPECT_TRUE(heard_.steps.empty());
    EXPECT_EQ(corvane::catcherCount(), 0u);
}

TEST_F(UnitTest, EachStepEntersOneCellAndIsShownForATenthOfASecond) {
    makeMap(4, 1);
    playMatch();
    Unit& unit = unitAt(1, 0, 0);
    ASSERT_TRUE(move(unit, cell(3, 0)));
    // The rules walked the whole path at once...
    EXPECT_EQ(spotOf(unit), Spot(3, 0));
    // Three steps were taken along the path, from (0, 0) to (3, 0).
    EXPECT_EQ(unit.pathIndex(), 3);
    EXPECT_TRUE(unit.hasMoved());
    EXPECT_FALSE(unit.turnOver());
    using Step = std::pair<const Cell*, const Cell*>;
    EXPECT_EQ(heard_.steps,
              (std::vector<Step>{{&cell(0, 0), &cell(1, 0)}, {&cell(1, 0), &cell(2, 0)}, {&cell(2, 0), &cell(3, 0)}}));

    // ...and the steps are shown afterwards, one cell a tenth of a second,
    // holding the keys until the last.
    ASSERT_EQ(corvane::catcherCount(), 1u);
    auto* shown = dynamic_cast<CellLerpAnimation*>(corvane::topCatcher());
    ASSERT_TRUE(shown);
    EXPECT_EQ(unit.animation(), shown);
    // Three steps of a tenth of a second each.
    EXPECT_FLOAT_EQ(shown->duration(), 0.3f);
    // The playback begins on the first cell entered, not on the starting cell, so (1, 0) is shown
    // before any time passes.
    unit.update();  // no time has passed: on the first cell
    EXPECT_FLOAT_EQ(unit.sprite.position.x, cell(1, 0).pixelX());
    // One frame of the test moves the sprite one cell: the first shows (2, 0), the second (3, 0).
    // The keys are still held on the last cell, which gets its full tenth of a second too.
    for (int32_t x = 2; x <= 3; ++x) {
        runFrames(1);
        EXPECT_FLOAT_EQ(unit.sprite.position.x, cell(x, 0).pixelX());
        EXPECT_EQ(corvane::catcherCount(), 1u) << "on cell " << x;
    }
    runFrames(1);
    EXPECT_EQ(corvane::catcherCount(), 0u);
    EXPECT_FALSE(unit.animation());
    EXPECT_FLOAT_EQ(unit.sprite.position.x, cell(3, 0).pixelX());
}

TEST_F(UnitTest, EveryDirectionIsShownAtTheSamePace) {
    makeMap(7, 7);
    playMatch();
    Unit& east = unitAt(1, 3, 0);
    Unit& west = unitAt(1, 3, 1);
    Unit& south = unitAt(1, 0, 3);
    Unit& north = unitAt(1, 1, 6);
    // Four walks of three cells along tracks that do not cross, all ordered before the first
    // frame, so their playbacks run side by side.
    ASSERT_TRUE(move(east, cell(6, 0)));
    ASSERT_TRUE(move(west, cell(0, 1)));
    ASSERT_TRUE(move(south, cell(0, 6)));
    ASSERT_TRUE(move(north, cell(1, 3)));
    // How many cells along its way each one is shown: wherever a unit
    // stands in the map's order of updates, its steps take the same frames.
    const auto shownCells = [](const Unit& unit, const Cell& start) {
        // The walks are straight, so one of the two differences is zero and the sum is the
        // distance in pixels. Dividing by the tile size gives cells.
        const corvane::Vec3 at = unit.sprite.position;
        return static_cast<int32_t>(std::abs(at.x - start.pixelX()) + std::abs(at.y - start.pixelY())) /
               corvane::tileSize;
    };
    for (int frames = 1; frames <= 3; ++frames) {
        runFrames(1);
        const int32_t cells = shownCells(west, cell(3, 1));
        // The first cell is shown before any frame, hence the plus one: frames 1, 2 and 3 give 2,
        // 3 and 3 cells, the walk being three cells long.
        EXPECT_EQ(cells, std::min(frames + 1, 3)) << "frame " << frames;
        EXPECT_EQ(shownCells(east, cell(3, 0)), cells) << "frame " << frames;
        EXPECT_EQ(shownCells(south, cell(0, 3)), cells) << "frame " << frames;
        EXPECT_EQ(shownCells(north, cell(1, 6)), cells) << "frame " << frames;
    }
    EXPECT_EQ(corvane::catcherCount(), 0u);
    EXPECT_EQ(spotOf(east), Spot(6, 0));
    EXPECT_EQ(spotOf(south), Spot(0, 6));
}

TEST_F(UnitTest, AFriendInTheWayIsSteppedOverAndATakenDestinationStopsShort) {
    makeMap(5, 1);
    playMatch();
    Unit& unit = unitAt(1, 0, 0);
    unitAt(1, 2, 0);
    ASSERT_TRUE(move(unit, cell(3, 0)));
    // (2, 0) is taken: the unit stays on (1, 0) for that step, which counts.
    using Step = std::pair<const Cell*, const Cell*>;
    EXPECT_EQ(heard_.steps,
              (std::vector<Step>{{&cell(0, 0), &cell(1, 0)}, {&cell(1, 0), &cell(1, 0)}, {&cell(1, 0), &cell(3, 0)}}));
    EXPECT_EQ(spotOf(unit), Spot(3, 0));
    // The step that left the unit in place is counted as well, so the index is 3 although it
    // entered two cells.
    EXPECT_EQ(unit.pathIndex(), 3);

    // Its destination is now held by the unit that has just arrived. The move still returns true
    // and counts as moved, though the unit has not left its cell.
    Unit& other = unitAt(1, 4, 0);
    ASSERT_TRUE(move(other, cell(3, 0)));
    EXPECT_EQ(spotOf(other), Spot(4, 0));
    EXPECT_TRUE(other.hasMoved());
    EXPECT_FALSE(other.turnOver());
}

TEST_F(UnitTest, BumpingIntoAHiddenEnemyEndsTheTurnAndRevealsIt) {
    makeMap(5, 3);
    playMatch();
    Unit& walker = unitAt(1, 0, 0);
    walker.sight = 1;
    // The sight was changed after the unit was placed, so the cells it sees must be counted again.
    walker.refreshVision();
    Unit& hidden = unitAt(2, 2, 0);
    // Direction 0 looks toward greater y, as the clone test shows, so the walker coming along the
    // top row bumps into the unit itself and does not spring the ambush.
    hidden.setAmbush(hidden.ambushCone(0));
    ASSERT_TRUE(hidden.ambushing());
    // With the cell fully revealed, the ambush is what keeps the unit out of player 1's sight.
    cell(2, 0).setRevealMask(~0u);
    EXPECT_FALSE(hidden.isVisibleTo(player(1)));
    EXPECT_TRUE(hidden.isVisibleTo(player(2)));

    // Hidden, it does not block the search.
    EXPECT_EQ(walker.moveCost(cell(1, 0), cell(2, 0)), 1);
    ASSERT_TRUE(move(walker, cell(4, 0)));
    EXPECT_EQ(spotOf(walker), Spot(1, 0));
    EXPECT_TRUE(walker.turnOver());
    EXPECT_TRUE(walker.path().empty());
    // The index counts the step onto (1, 0) and the failed one onto (2, 0). It keeps its value
    // even though the path has been emptied.
    EXPECT_EQ(walker.pathIndex(), 2);
    EXPECT_TRUE(walker.hasMoved());
    EXPECT_FALSE(hidden.ambushing());
    EXPECT_TRUE(hidden.isVisibleTo(player(1)));
    EXPECT_EQ(hidden.health, 10);  // revealed, not sprung
    // Sight 1 from (1, 0) takes in the cell itself and its neighbours on the map; the one above
    // would lie outside.
    EXPECT_EQ(seenBy(*map_, player(1)), (std::vector<Spot>{{0, 0}, {1, 0}, {1, 1}, {2, 0}}));
}

TEST_F(UnitTest, VisionStaysAtTheStartUntilTheUnitArrives) {
    makeMap(6, 1);
    playMatch();
    Unit& unit = unitAt(1, 0, 0);
    unit.sight = 1;
    unit.refreshVision();
    // What player 1 sees as each step is told, and whether the unit sees.
    std::vector<std::vector<Spot>> seenAtStep;
    std::vector<bool> seeingAtStep;
    heard_.onStepped = [&](Unit& stepped) {
        seenAtStep.push_back(seenBy(*map_, player(1)));
        seeingAtStep.push_back(stepped.visionEnabled);
    };
    ASSERT_TRUE(move(unit, cell(4, 0)));
    // Sight 1 from (0, 0) covers x 0 to 1, and from (4, 0) x 3 to 5. The first three steps are
    // told with the old view and the last with the new one, so vision must be back before the last
    // step is told.
    const std::vector<Spot> start{{0, 0}, {1, 0}}, end{{3, 0}, {4, 0}, {5, 0}};
    EXPECT_EQ(seenAtStep, (std::vector<std::vector<Spot>>{start, start, start, end}));
    EXPECT_EQ(seeingAtStep, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(spotOf(unit), Spot(4, 0));
    EXPECT_TRUE(unit.visionEnabled);
    EXPECT_EQ(seenBy(*map_, player(1)), end);
}

TEST_F(UnitTest, HoweverAWalkEndsTheWalkerSeesFromItsOwnCell) {
    // Player 1's walker (sight 1) sets out from (0, 0) along the top row to
    // (4, 0); what stands in its way decides where and how the walk ends.
    struct Case {
        int line;
        const char* ending;
        std::function<void()> setUp;
        Spot end;
    };
    const Case cases[] = {
        {__LINE__, "arrival", [] {}, {4, 0}},
        {__LINE__,
         "a taken destination",
         [this] {
             Unit& friendly = unitAt(1, 4, 0);
             friendly.sight = 0;
             friendly.refreshVision();
         },
         {3, 0}},
        {__LINE__,
         "a bump into a hidden enemy",
         [this] {
             Unit& hidden = unitAt(2, 2, 0);
             hidden.setAmbush(hidden.ambushCone(0));
         },
         {1, 0}},
        {__LINE__, "an ambush it survives", [this] { unitAt(2, 2, 1).setAmbush({&cell(2, 0)}); }, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ": " << c.ending);
        // A new map for each case, so pieces and viewer counts from the one before cannot leak in.
        makeMap(5, 3);
        playMatch();
        c.setUp();
        Unit& walker = unitAt(1, 0, 0);
        walker.sight = 1;
        walker.refreshVision();
        ASSERT_TRUE(move(walker, cell(4, 0)));
        ASSERT_EQ(spotOf(walker), c.end);
        EXPECT_TRUE(walker.visionEnabled);
        // Every count of player 1 comes from the walker's new cell, but for
        // the cell of a friend (sight 0), which sees itself.
        const auto [x, y] = c.end;
        for (int32_t cx = 0; cx < 5; ++cx) {
            for (int32_t cy = 0; cy < 3; ++cy) {
                const auto* other = dynamic_cast<const Unit*>(cell(cx, cy).objectAt(unitLayer));
                const int32_t friendHere = other && other != &walker && other->owner() == &player(1) ? 1 : 0;
                // Sight 1 reaches cells whose x and y distances add up to at most 1. In the
                // taken-destination case the walker ends on (3, 0), so the friend's cell (4, 0)
                // must count 2: once for the walker and once for the friend itself.
                const int32_t walkerSees = std::abs(cx - x) + std::abs(cy - y) <= 1 ? 1 : 0;
                EXPECT_EQ(cell(cx, cy).viewerCount(player(1)), walkerSees + friendHere) << "cell " << cx << " " << cy;
            }
        }
        EXPECT_TRUE(walker.isVisibleTo(player(1)));
    }
}

TEST_F(UnitTest, MoveCostsFollowTerrainEnemiesAndMissingGround) {
    makeMap(4, 2);
    TerrainInfo swamp;
    swamp.id = 1;
    // The unit's movementType picks the entry: type 0 pays 3 to enter, type 2 pays 4.
    swamp.movementCosts = {3, 99, 4, 1, 1, 99};
    terrainDefinitions()[1] = swamp;
    Unit& unit = unitAt(1, 0, 0);
    ASSERT_TRUE(map_->removeObject(cell(1, 0).objectAt(terrainLayer)));
    ASSERT_TRUE(map_->placeNewTerrain(1, 1, 0));
    EXPECT_EQ(unit.moveCost(cell(0, 0), cell(1, 0)), 3);
    unit.movementType = 2;
    EXPECT_EQ(unit.moveCost(cell(0, 0), cell(1, 0)), 4);
    // Back to type 0 for the reach below. With type 2 the swamp would cost 4 and (2, 0) beyond it
    // 5, more than the movement of 4.
    unit.movementType = 0;

    unitAt(1, 0, 1);
    unitAt(2, 1, 1);                                         // an enemy
    EXPECT_EQ(unit.moveCost(cell(0, 0), cell(0, 1)), 1);     // a friend
    EXPECT_EQ(unit.moveCost(cell(0, 0), cell(1, 1)), 5000);  // a seen enemy
    ASSERT_TRUE(map_->removeObject(cell(3, 0).objectAt(terrainLayer)));
    EXPECT_EQ(unit.moveCost(cell(2, 0), cell(3, 0)), 5000);  // no ground

    // The reachable cells cost 0 for (0, 0), 1 for (0, 1), 3 for the swamp at (1, 0) and 3 + 1 = 4
    // for (2, 0), so a cost equal to the movement is still in reach. The friend's cell is listed
    // too; the enemy's is not.
    unit.movement = 4;
    std::vector<Spot> reach;
    for (const CellPathNode* node : unit.reachableCells())
        reach.push_back({node->cell->x(), node->cell->y()});
    EXPECT_EQ(reach, (std::vector<Spot>{{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
    // A unit that stands on no cell reaches nothing, not even a starting cell.
    EXPECT_TRUE(Unit().reachableCells().empty());
}

TEST_F(UnitTest, TheOwnersTurnMakesTheUnitFreshAgain) {
    makeMap(5, 5);
    playMatch();
    Unit& unit = unitAt(1, 2, 2);
    ASSERT_TRUE(move(unit, cell(2, 3)));
    unit.setAmbush(unit.ambushCone(2));
    ASSERT_TRUE(unit.isExhausted());
    // Makes sure the unit really listens on the cell first; otherwise the check after the new turn
    // would prove nothing.
    ASSERT_TRUE(cell(2, 1).hasListener(unit));
    player(1).startTurn();
    EXPECT_FALSE(unit.turnOver() || unit.ambushing() || unit.hasAttackedThisTurn() || unit.hasMoved());
    EXPECT_TRUE(unit.path().empty());
    EXPECT_TRUE(unit.ambushCells().empty());
    EXPECT_FALSE(cell(2, 1).hasListener(unit));
}

TEST_F(UnitTest, ACloneKeepsValuesAndTurnButNoCells) {
    makeMap(5, 5);
    Unit& unit = unitAt(1, 2, 2);
    unit.kills = 2;
    unit.canBombard = true;
    unit.setAmbush(unit.ambushCone(0));
    std::unique_ptr<GameObject> copy = unit.clone();
    auto& twin = dynamic_cast<Unit&>(*copy);
    EXPECT_EQ(twin.kills, 2);
    EXPECT_TRUE(twin.canBombard && twin.turnOver());
    EXPECT_EQ(twin.owner(), &player(1));
    EXPECT_FALSE(twin.cell() || twin.ambushing());
    EXPECT_TRUE(twin.ambushCells().empty());
    // Destroying the copy must not take the original off the cells it watches.
    copy.reset();
    EXPECT_TRUE(cell(2, 3).hasListener(unit));
}

TEST_F(UnitTest, ProductionChargesOnlyForAUnitPlaced) {
    makeMap(3, 3);
    UnitInfo rifle;
    rifle.id = 1;
    rifle.cost = 300;
    rifle.health = 8;
    unitDefinitions()[1] = rifle;
    Building& barracks = buildingAt(1, 1, 1);
    // The building may produce both ids, but 9 has no definition, so its refusal below comes from
    // the missing unit.
    barracks.production = {1, 9};

    ASSERT_TRUE(barracks.produceUnit(1));
    // The price of 300 is taken from 500.
    EXPECT_EQ(player(1).glory, 200);
    auto* made = dynamic_cast<Unit*>(cell(1, 1).objectAt(unitLayer));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->owner(), &player(1));
    EXPECT_TRUE(made->turnOver());

    // Enough for another unit, so lack of glory cannot be the reason for the refusals.
    player(1).glory = 500;
    EXPECT_FALSE(barracks.produceUnit(1));  // the building's cell is taken
    EXPECT_FALSE(barracks.produceUnit(9));  // no such unit
    EXPECT_EQ(player(1).glory, 500);
    // Asking for unit 9 must not add an empty definition to the table.
    EXPECT_EQ(unitDefinitions().size(), 1u);
    // The building and the one unit made; the refused attempts leave nothing behind with the
    // owner.
    EXPECT_EQ(player(1).ownedObjects().size(), 2u);
}

}  // namespace
}  // namespace varnholt
