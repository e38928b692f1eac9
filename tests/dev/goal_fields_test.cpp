// The computer player's distances to its goals against a plain best-first
// search of the same rules, and the reach a move's check shares with whoever
// chose the move.

#include <algorithm>
#include <functional>
#include <queue>
#include <span>
#include <string>
#include <vector>

#include "game/ai/battle_view.h"
#include "game/ai/field_sweep.h"
#include "game/ai/goal_fields.h"
#include "game/map/range_search.h"
#include "game/objects/building.h"
#include "game/objects/terrain.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

class GoalFieldsTest : public DevFixture {
protected:
    // Terrain 0 costs 1 to enter, 1 costs 3, 2 cannot be entered by
    // movement type 0 and costs 200 (a step of at most 64 here) for type 1.
    // Scouts move as type 1 and capture, so that a player with troopers and
    // scouts asks for fields of two kinds.
    void SetUp() override {
        DevFixture::SetUp();
        unitDefinitions()[1].movementType = 1;
        unitDefinitions()[1].captures = 1;
        terrainDefinitions()[1].movementCosts[0] = 3;
        terrainDefinitions()[2].movementCosts[0] = impassableCost;
        terrainDefinitions()[2].movementCosts[1] = 200;
    }

    // Every cell's distance by the rules the fields follow, worked out slowly:
    // goals start at their head start; leaving a cell costs its own terrain
    // (1 to 64), into cells the unit can enter; a goal on ground it cannot
    // enter counts, but is left only with a head start of 0, as the dearest
    // step.
    static std::vector<int32_t> expected(const BattleView& view, int32_t type, bool captures) {
        GameMap& map = *currentMap();
        const int32_t w = map.width(), h = map.height();
        auto cost = [&](int32_t x, int32_t y) {
            const auto* terrain = dynamic_cast<const Terrain*>(map.cellAt(x, y)->objectAt(terrainLayer));
            return terrain ? terrain->movementCost(type) : impassableCost;
        };
        std::vector<int32_t> d(static_cast<size_t>(w * h), GoalFields::far);
        using Entry = std::pair<int32_t, int32_t>;  // distance, cell
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        auto seed = [&](const Cell* at, int32_t start) {
            const int32_t i = at->x() * h + at->y();
            if (start < d[static_cast<size_t>(i)]) {
                d[static_cast<size_t>(i)] = start;
                open.emplace(start, i);
            }
        };
        // An enemy on the headquarters puts every other goal 24 farther.
        const int32_t calm = view.headquartersOccupied() ? 24 : 0;
        for (Building* hq : view.enemyHeadquarters())
            seed(hq->cell(), calm);
        for (Unit* raider : view.raiders())
            seed(raider->cell(), 0);
        for (Unit* enemy : view.enemies())
            seed(enemy->cell(), calm + (captures ? 8 : 2));
        if (captures)
            for (Building* building : view.otherBuildings())
                seed(building->cell(), calm + (building->owner() && building->owner()->id() != 0 ? 2 : 4));
        while (!open.empty()) {
            const auto [at, i] = open.top();
            open.pop();
            if (at != d[static_cast<size_t>(i)]) continue;
            const int32_t x = i / h, y = i % h, enter = cost(x, y);
            if (enter >= impassableCost && at > 0) continue;
            const int32_t next = at + std::clamp(enter, 1, 64);
            const int32_t nx[4] = {x, x - 1, x, x + 1}, ny[4] = {y + 1, y, y - 1, y};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || nx[k] >= w || ny[k] < 0 || ny[k] >= h || cost(nx[k], ny[k]) >= impassableCost)
                    continue;
                const auto n = static_cast<size_t>(nx[k] * h + ny[k]);
                if (next < d[n]) {
                    d[n] = next;
                    open.emplace(next, nx[k] * h + ny[k]);
                }
            }
        }
        return d;
    }

    // Lays the ground row by row ('0' to '2': the terrain) and compares every
    // cell of every field with the slow search, for player 1's view.
    void expectFieldsOn(const std::vector<std::string>& rows, const std::function<void(GameMap&)>& place,
                        size_t enemiesSeen) {
        const auto width = static_cast<int32_t>(rows[0].size()), height = static_cast<int32_t>(rows.size());
        GameMap& map = startOn(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '0') {
                    map.removeObject(map.cellAt(x, y)->objectAt(terrainLayer));
                    ASSERT_TRUE(map.placeNewTerrain(rows[static_cast<size_t>(y)][static_cast<size_t>(x)] - '0', x, y));
                }
        place(map);
        toggleFog();
        BattleView view(map, player(1));
        ASSERT_EQ(view.enemies().size(), enemiesSeen);
        GoalFields fields(map);
        for (const int32_t type : {0, 1})
            for (const bool captures : {false, true}) {
                const std::vector<int32_t> want = expected(view, type, captures);
                for (int32_t x = 0; x < width; ++x)
                    for (int32_t y = 0; y < height; ++y)
                        EXPECT_EQ(fields.distance(view, *map.cellAt(x, y), type, captures),
                                  want[static_cast<size_t>(x * height + y)])
                            << "type " << type << (captures ? " capturing" : "") << " at " << x << "," << y;
            }
    }
};

TEST_F(GoalFieldsTest, DistancesAreThoseOfAPlainSearchOfTheSameRules) {
    // Mixed ground with walls, goals also on ground a unit cannot enter, and
    // a corner no goal can be reached from.
    expectFieldsOn(
        {"00010002002", "01110202000", "00000202110", "22222200010", "00001000010", "01111110222", "00000000200",
         "00222000200", "00202000222"},
        [](GameMap& map) {
            ASSERT_TRUE(map.placeNewBuilding(0, 1, 0, 0));
            ASSERT_TRUE(map.placeNewBuilding(0, 2, 10, 0));  // on a wall
            ASSERT_TRUE(map.placeNewBuilding(1, 0, 4, 6));
            ASSERT_TRUE(map.placeNewUnit(0, 1, 1, 0));
            ASSERT_TRUE(map.placeNewUnit(1, 1, 0, 1));
            ASSERT_TRUE(map.placeNewUnit(0, 2, 7, 1));  // on a wall, far from player 1
            ASSERT_TRUE(map.placeNewUnit(0, 2, 2, 3));  // on a wall, near its headquarters
            ASSERT_TRUE(map.placeNewUnit(1, 2, 0, 2));  // near player 1's headquarters
        },
        3);
}

TEST_F(GoalFieldsTest, WindingGroundGivesTheSameDistances) {
    // A corridor that turns at every wall: more turns than the sweeps settle,
    // so the fields are searched instead, to the same answer.
    std::vector<std::string> rows(5, std::string(41, '0'));
    for (size_t x = 1; x < 41; x += 2)
        for (size_t y = 0; y < 4; ++y)
            rows[x % 4 == 1 ? y : y + 1][x] = '2';
    expectFieldsOn(
        rows,
        [](GameMap& map) {
            ASSERT_TRUE(map.placeNewBuilding(0, 1, 0, 0));
            ASSERT_TRUE(map.placeNewBuilding(0, 2, 40, 4));
            ASSERT_TRUE(map.placeNewUnit(0, 1, 0, 1));
        },
        0);
}

TEST(FieldSweep, LeavesClosedGoalsByTheRulesAndRefusesWhatItCannotBeSureOf) {
#if !defined(__SSE2__)
    GTEST_SKIP() << "no vector instructions: the fields are always searched";
#endif
    // Open ground of 6 x 4 cells (padded: 8 x 6), a goal in a corner, every
    // step costing 2.
    std::vector<uint8_t> cheap(8 * 6, 0);
    for (size_t x = 1; x <= 6; ++x)
        for (size_t y = 1; y <= 4; ++y)
            cheap[x * 6 + y] = 2;
    const SweepLane open{&cheap, {{1 * 6 + 1, 0}}};
    auto swept = sweepFields(6, 4, std::span(&open, 1), 64, GoalFields::far, 16);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->distance(0, 6 * 6 + 4), 2 * (5 + 3));
    EXPECT_EQ(swept->distance(0, 0), GoalFields::far);  // the border
    // A goal on a cell the unit cannot enter, side by side in two lanes: left
    // as the dearest step from a head start of 0, not at all from 5.
    std::vector<uint8_t> walled = cheap;
    walled[1 * 6 + 1] = 0;
    const SweepLane closed[] = {{&walled, {{1 * 6 + 1, 0}}}, {&walled, {{1 * 6 + 1, 5}}}};
    swept = sweepFields(6, 4, closed, 64, GoalFields::far, 16);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->distance(0, 1 * 6 + 1), 0);
    EXPECT_EQ(swept->distance(0, 2 * 6 + 1), 64);
    EXPECT_EQ(swept->distance(0, 6 * 6 + 4), 64 + 2 * (5 + 3 - 1));
    EXPECT_EQ(swept->distance(1, 1 * 6 + 1), 5);
    EXPECT_EQ(swept->distance(1, 2 * 6 + 1), GoalFields::far);
    // Not settled within the sweeps allowed.
    EXPECT_FALSE(sweepFields(6, 4, std::span(&open, 1), 64, GoalFields::far, 1));
    // Distances that could outgrow its numbers, however few: a map of
    // 600 cells at the dearest price.
    std::vector<uint8_t> wide(32 * 27, 0);
    for (size_t x = 1; x <= 30; ++x)
        for (size_t y = 1; y <= 25; ++y)
            wide[x * 27 + y] = 64;
    const SweepLane costly{&wide, {{28, 0}}};
    EXPECT_FALSE(sweepFields(30, 25, std::span(&costly, 1), 64, GoalFields::far, 16));
}

TEST_F(GoalFieldsTest, AMoveReachIsSearchedAgainWhenTheMapChanges) {
    GameMap& map = startOn(7, 3);
    Unit* mover = map.placeNewUnit(0, 1, 0, 1);
    ASSERT_TRUE(mover);
    mover->startTurn();
    auto reaches = [&](int32_t x) {
        const PathNodes reach = moveReach(*mover);
        return std::any_of(reach.begin(), reach.end(), [&](const CellPathNode* n) { return n->cell->x() == x; });
    };
    ASSERT_TRUE(reaches(5));
    // A wall of enemies it sees: the cells behind are out of reach at once.
    for (int32_t y = 0; y < 3; ++y)
        ASSERT_TRUE(map.placeNewUnit(0, 2, 2, y));
    EXPECT_FALSE(reaches(5));
    EXPECT_EQ(checkAction(moveAction(*mover, cell(5, 1))), Refusal::notReachable);
    // One of them hides: it no longer blocks the search (the walk would
    // bump into it).
    Unit* hider = dynamic_cast<Unit*>(cell(2, 1).objectAt(unitLayer));
    hider->setAmbush(hider->ambushCone(3));
    ASSERT_TRUE(hider->ambushing());
    EXPECT_TRUE(reaches(5));
    EXPECT_EQ(checkAction(moveAction(*mover, cell(5, 1))), Refusal::legal);
}

}  // namespace
}  // namespace varnholt::testing_dev
