#include "game/actions/action_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/definitions/definition_tables.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/match_attachment.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {
namespace {

// Matches on open ground where every step costs 1, with no interface: the
// action layer alone, and what it keeps from one match to the next.
class ActionLayerTest : public testing::Test {
protected:
    void SetUp() override { terrainDefinitions()[0].movementCosts.fill(1); }

    void TearDown() override {
        endMatchForShutdown();
        setEditRunner(nullptr);
        terrainDefinitions().clear();
    }

    // Open ground with two players and a unit of player 1's (movement 2) at (x, y).
    static std::unique_ptr<GameMap> groundWithUnitAt(int32_t x, int32_t y) {
        auto map = GameMap::create(6, 6, 2);
        for (int32_t cx = 0; cx < 6; ++cx)
            for (int32_t cy = 0; cy < 6; ++cy)
                EXPECT_TRUE(map->placeNewTerrain(0, cx, cy));
        auto unit = std::make_unique<Unit>();
        unit->movement = 2;
        EXPECT_TRUE(map->placeOwned(std::move(unit), 1, x, y));
        return map;
    }

    // The same match as a save would bring it back, player 1 on turn.
    static MatchSnapshot loadedAt(int32_t x, int32_t y, std::vector<Action> record) {
        MatchSnapshot snapshot;
        snapshot.map = groundWithUnitAt(x, y);
        snapshot.playerIndex = 1;
        snapshot.currentPlayerId = 1;
        snapshot.playersLeft = 2;
        snapshot.turn = 1;
        snapshot.record.actions = std::move(record);
        return snapshot;
    }

    static Unit& unitOn(int32_t x, int32_t y) { return *dynamic_cast<Unit*>(cellOn(x, y).objectAt(unitLayer)); }
    static Cell& cellOn(int32_t x, int32_t y) { return *currentMap()->cellAt(x, y); }
};

bool answersEdits(const std::string&, bool) { return true; }

TEST_F(ActionLayerTest, EveryMatchPutInPlaceStartsTheLayerAfreshButKeepsTheEditRunner) {
    const std::vector<std::pair<const char*, std::function<void()>>> replacements = {
        {"started", [] { startMatch(groundWithUnitAt(2, 2)); }},
        {"loaded", [] { resumeMatch(loadedAt(2, 2, {})); }},
        {"ended", [] { returnToTitle(); }},
    };
    setEditRunner(answersEdits);
    for (const auto& [how, replace] : replacements) {
        SCOPED_TRACE(how);
        startMatch(groundWithUnitAt(2, 2));
        Unit& mover = unitOn(2, 2);
        EXPECT_EQ(moveReach(mover).size(), 13u);
        ASSERT_TRUE(applyAction(moveAction(mover, cellOn(2, 4))).applied);
        ASSERT_TRUE(canUndoMove());
        ASSERT_NE(matchAttachment(), nullptr);

        replace();
        EXPECT_EQ(matchAttachment(), nullptr) << "the old match's undo and search went with it";
        EXPECT_FALSE(canUndoMove());
        if (!currentMap()) continue;
        // Searched anew on the new map, not taken from the old one.
        const PathNodes reach = moveReach(unitOn(2, 2));
        EXPECT_EQ(reach.size(), 13u);
        for (const CellPathNode* node : reach)
            EXPECT_EQ(&node->cell->map(), currentMap());
        EXPECT_TRUE(isLegal(editAction("poke"))) << "the edit runner is the program's, not the match's";
    }
}

TEST_F(ActionLayerTest, ASaveEndingInTheSameMoveDoesNotUndoTheMoveMadeBeforeItWasLoaded) {
    startMatch(groundWithUnitAt(2, 2));
    const Action move = moveAction(unitOn(2, 2), cellOn(2, 4));
    ASSERT_TRUE(applyAction(move).applied);
    ASSERT_TRUE(canUndoMove());

    // The loaded match looks like the one left: the same record, the unit
    // where the move ended.
    resumeMatch(loadedAt(2, 4, {move}));
    EXPECT_EQ(undoableUnit(), nullptr);
    EXPECT_FALSE(undoMove());
    EXPECT_TRUE(unitOn(2, 4).standsOn(&cellOn(2, 4)));
    EXPECT_EQ(matchRecord().actions.size(), 1u);
}

TEST_F(ActionLayerTest, AKindOutsideTheTableIsRefusedAndChangesNothing) {
    startMatch(groundWithUnitAt(2, 2));
    Action unknown = endTurnAction();
    unknown.kind = static_cast<ActionKind>(actionKindCount);
    EXPECT_EQ(checkAction(unknown), Refusal::notAnAction);
    EXPECT_FALSE(applyAction(unknown).applied);
    EXPECT_TRUE(matchRecord().actions.empty());
    EXPECT_EQ(turnNumber(), 1);
}

}  // namespace
}  // namespace varnholt
