// The computer player's distances to its goals against a plain best-first
// search of the same rules, and the reach a move's check shares with whoever
// chose the move.

#include <algorithm>
#include <functional>
#include <queue>
#include <vector>

#include "game/ai/battle_view.h"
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
    void SetUp() override {
        DevFixture::SetUp();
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
};

TEST_F(GoalFieldsTest, DistancesAreThoseOfAPlainSearchOfTheSameRules) {
    // Mixed ground with walls, goals also on ground a unit cannot enter, and
    // a corner no goal can be reached from.
    GameMap& map = startOn(11, 9);
    const char* rows[] = {
        "00010002000", "01110202000", "00000202110", "22222200010", "00001000010",
        "01111110222", "00000000200", "00222000200", "00202000222",
    };
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 11; ++x)
            if (rows[y][x] != '0') {
                map.removeObject(map.cellAt(x, y)->objectAt(terrainLayer));
                ASSERT_TRUE(map.placeNewTerrain(rows[y][x] - '0', x, y));
            }
    ASSERT_TRUE(map.placeNewBuilding(0, 1, 0, 0));
    ASSERT_TRUE(map.placeNewBuilding(0, 2, 10, 0));
    ASSERT_TRUE(map.placeNewBuilding(1, 0, 4, 6));
    ASSERT_TRUE(map.placeNewUnit(0, 1, 1, 0));
    ASSERT_TRUE(map.placeNewUnit(0, 2, 7, 1));  // on a wall, far from player 1
    ASSERT_TRUE(map.placeNewUnit(0, 2, 2, 3));  // on a wall, near its headquarters
    ASSERT_TRUE(map.placeNewUnit(1, 2, 0, 2));  // near player 1's headquarters
    toggleFog();
    BattleView view(map, player(1));
    ASSERT_EQ(view.enemies().size(), 3u);

    GoalFields fields(map);
    for (const int32_t type : {0, 1})
        for (const bool captures : {false, true}) {
            const std::vector<int32_t> want = expected(view, type, captures);
            for (int32_t x = 0; x < map.width(); ++x)
                for (int32_t y = 0; y < map.height(); ++y)
                    EXPECT_EQ(fields.distance(view, *map.cellAt(x, y), type, captures),
                              want[static_cast<size_t>(x * map.height() + y)])
                        << "type " << type << (captures ? " capturing" : "") << " at " << x << "," << y;
        }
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
