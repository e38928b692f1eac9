/*
 * Checks the search for cells within a cost budget and the paths read back from it. A rule prices
 * each step, the search spreads breadth first, and the result lists nodes in order of discovery,
 * each with its cost and the node before it. The helper search() runs it on a fresh 20 by 20 map
 * and confirms that no cell still points to a node afterwards.
 */
#include "game/map/range_search.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/map/game_map.h"
#include "tests/rules/rules_test_support.h"

namespace varnholt {
namespace {

using testing_rules::CostRule;
using testing_rules::onePerStep;
using Coordinates = std::vector<std::pair<int32_t, int32_t>>;

Coordinates coordinatesOf(const PathNodes& nodes) {
    Coordinates result;
    for (const CellPathNode* node : nodes)
        result.emplace_back(node->cell->x(), node->cell->y());
    return result;
}

Coordinates coordinatesOf(const std::vector<Cell*>& cells) {
    Coordinates result;
    for (const Cell* cell : cells)
        result.emplace_back(cell->x(), cell->y());
    return result;
}

class RangeSearchTest : public testing::Test {
protected:
    void SetUp() override { map_ = GameMap::create(20, 20, 2); }

    PathNodes search(int32_t x, int32_t y, int32_t budget, const TraversalCostHelper& rule) {
        PathNodes result = map_->findReachable(*map_->cellAt(x, y), budget, rule);
        // The search leaves no trace in the cells.
        for (int32_t cx = 0; cx < map_->width(); ++cx)
            for (int32_t cy = 0; cy < map_->height(); ++cy)
                EXPECT_FALSE(map_->cellAt(cx, cy)->pathNode()) << cx << "," << cy;
        return result;
    }

    std::unique_ptr<GameMap> map_;
};

TEST_F(RangeSearchTest, BudgetFiveFromTheMiddleReachesSixtyOneCellsBreadthFirst) {
    const PathNodes nodes = search(10, 10, 5, onePerStep());
    ASSERT_EQ(nodes.size(), 61u);
    // Neighbours are tried in the order y + 1, x - 1, y - 1, x + 1. In the open, budget 5 gives 2
    // * 5 * 6 + 1 = 61 cells.
    const Coordinates order = coordinatesOf(nodes);
    EXPECT_EQ(Coordinates(order.begin(), order.begin() + 5),
              (Coordinates{{10, 10}, {10, 11}, {9, 10}, {10, 9}, {11, 10}}));
    EXPECT_EQ(nodes[0]->cost, 0u);
    EXPECT_FALSE(nodes[0]->previous);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(nodes[i]->cost, 1u);
    for (const CellPathNode* node : nodes) {
        const uint32_t distance =
            static_cast<uint32_t>(std::abs(node->cell->x() - 10) + std::abs(node->cell->y() - 10));
        EXPECT_EQ(node->cost, distance);
    }
}

TEST_F(RangeSearchTest, BudgetTwoFromTheCornerInDiscoveryOrder) {
    EXPECT_EQ(coordinatesOf(search(0, 0, 2, onePerStep())),
              (Coordinates{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}}));
}

TEST_F(RangeSearchTest, NoBudgetReachesOnlyTheStart) {
    // Costs are unsigned, so a negative budget converted as it stands would turn huge; the lowest
    // int32_t cannot even be negated.
    for (int32_t budget : {0, -1, -2147483647 - 1}) {
        const PathNodes nodes = search(3, 3, budget, onePerStep());
        EXPECT_EQ(coordinatesOf(nodes), (Coordinates{{3, 3}})) << budget;
    }
}

TEST_F(RangeSearchTest, ImpassableCellsKeepOutWhatLiesOnlyBehindThem) {
    // A wall across row 3: nothing beyond it is reached.
    const CostRule wall([](const Cell&, const Cell& to) { return to.y() == 3 ? impassableCost : 1; });
    const PathNodes walledIn = search(5, 0, 8, wall);
    for (const CellPathNode* node : walledIn)
        EXPECT_LT(node->cell->y(), 3);
    // The left edge cuts row 0 to x from 0 to 13, which is 14 cells. Each row further down costs
    // one more step and loses a cell on the right.
    EXPECT_EQ(walledIn.size(), 14u + 13u + 12u);  // rows 0, 1 and 2 within 8 steps

    // A single blocked cell: it is missing, and what lies behind it costs the detour.
    const CostRule rock([this](const Cell&, const Cell& to) { return &to == map_->cellAt(10, 11) ? 5000 : 1; });
    const PathNodes around = search(10, 10, 8, rock);
    // The detour runs over (9, 10), (9, 11) and (9, 12), 4 steps instead of 2. If the cell were
    // not reached, this would stay 0.
    uint32_t behind = 0;
    for (const CellPathNode* node : around) {
        EXPECT_NE(node->cell, map_->cellAt(10, 11));
        if (node->cell == map_->cellAt(10, 12)) behind = node->cost;
    }
    EXPECT_EQ(behind, 4u);
}

// (0, 2) is first found through (0, 1) at 5 + 1 = 6, just within the budget, and becomes the
// fourth node. The way over (1, 0), (1, 1) and (1, 2) later lowers it to 4: cost and previous
// change, its place in the list does not.
TEST_F(RangeSearchTest, CheaperRouteFoundLaterReplacesTheFirstButKeepsItsPlace) {
    const CostRule rule([](const Cell&, const Cell& to) { return to.x() == 0 && to.y() == 1 ? 5 : 1; });
    const PathNodes nodes = search(0, 0, 6, rule);
    const Coordinates order = coordinatesOf(nodes);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(Coordinates(order.begin(), order.begin() + 4), (Coordinates{{0, 0}, {0, 1}, {1, 0}, {0, 2}}));
    EXPECT_EQ(std::count(order.begin(), order.end(), std::pair{0, 2}), 1);
    EXPECT_EQ(nodes[3]->cost, 4u);
    EXPECT_EQ(coordinatesOf(pathTo(*nodes[3])), (Coordinates{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}));
}

TEST_F(RangeSearchTest, PathToRunsFromTheStartToTheNode) {
    const PathNodes nodes = search(10, 10, 2, onePerStep());
    const CellPathNode* twoDown = nullptr;
    for (const CellPathNode* node : nodes)
        if (node->cell == map_->cellAt(10, 12)) twoDown = node;
    ASSERT_TRUE(twoDown);
    EXPECT_EQ(twoDown->cost, 2u);
    EXPECT_EQ(coordinatesOf(pathTo(*twoDown)), (Coordinates{{10, 10}, {10, 11}, {10, 12}}));
    EXPECT_EQ(coordinatesOf(pathTo(*nodes[0])), (Coordinates{{10, 10}}));
}

TEST_F(RangeSearchTest, TheListCanDropNodesAndKeepsTheRestInOrder) {
    PathNodes nodes = search(0, 0, 2, onePerStep());
    // The copy has a list of its own and keeps its nodes usable after the first list is thinned
    // out and cleared.
    PathNodes copy = nodes;
    nodes.removeIf([](const CellPathNode* node) { return node->cost == 1; });
    EXPECT_EQ(coordinatesOf(nodes), (Coordinates{{0, 0}, {0, 2}, {1, 1}, {2, 0}}));
    EXPECT_EQ(copy.size(), 6u);
    nodes.clear();
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(copy[5]->cost, 2u);
}

TEST_F(RangeSearchTest, NegativeStepsCountAsFreeSoTheSearchEnds) {
    // Taken as they are, negative steps would make every round trip cheaper and the search would
    // never settle. Counted as 0, they let a budget of 0 cover all 20 * 20 cells.
    const CostRule rule([](const Cell&, const Cell&) { return -1; });
    const PathNodes nodes = search(0, 0, 0, rule);
    EXPECT_EQ(nodes.size(), 400u);
    for (const CellPathNode* node : nodes)
        EXPECT_EQ(node->cost, 0u);
}

TEST_F(RangeSearchTest, ACostRuleCannotStartASearchOfItsOwn) {
    // Starts at 99 so that a 0 afterwards proves the inner search was tried and found nothing,
    // while the outer one still gets its 5 cells.
    size_t innerResult = 99;
    const CostRule nested([&](const Cell& from, const Cell&) {
        innerResult = map_->findReachable(*map_->cellAt(from.x(), from.y()), 3, onePerStep()).size();
        return 1;
    });
    EXPECT_EQ(search(1, 1, 1, nested).size(), 5u);
    EXPECT_EQ(innerResult, 0u);
}

TEST_F(RangeSearchTest, AStartCellOfAnotherMapFindsNothing) {
    // Both maps have a cell (1, 1), so the refusal goes by the cell itself, not its coordinates,
    // and not even the start is returned.
    auto other = GameMap::create(3, 3, 1);
    EXPECT_TRUE(map_->findReachable(*other->cellAt(1, 1), 3, onePerStep()).empty());
}

}  // namespace
}  // namespace varnholt
