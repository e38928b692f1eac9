#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "corvane/clock.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/actions/action_layer.h"
#include "game/definitions/definition_tables.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"
#include "tests/rules/rules_test_support.h"

// A map covered with open ground (terrain 0: every move costs 1) and the
// helpers the unit, combat and player tests share to put pieces on it, move
// them as in play and let frames pass.

namespace varnholt::testing_rules {

class Battlefield : public testing::Test {
protected:
    void SetUp() override {
        corvane::popAllCatchers();
        corvane::resetFrameStatistics();  // no time has passed yet
        TerrainInfo ground;
        ground.id = 0;
        ground.movementCosts.fill(1);
        terrainDefinitions()[0] = ground;
        setRuleEvents(&heard_);
    }

    void TearDown() override {
        endMatchForShutdown();
        corvane::setCameraBounds(800, 800);
        corvane::setCameraPosition(0, 0);
        ownedMap_.reset();
        map_ = nullptr;
        corvane::popAllCatchers();
        unitDefinitions().clear();
        terrainDefinitions().clear();
        buildingDefinitions().clear();
        setRuleEvents(nullptr);
        corvane::useFixedStep(0);
        corvane::resetFrameStatistics();
    }

    GameMap& makeMap(int32_t width, int32_t height, int32_t players = 2) {
        ownedMap_ = GameMap::create(width, height, players);
        map_ = ownedMap_.get();
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y)
                EXPECT_TRUE(map_->placeNewTerrain(0, x, y));
        return *map_;
    }

    // The map becomes the match's, in player 1's turn, so that orders go
    // through the action layer as in play. The rules' events still come to
    // heard_.
    void playMatch() {
        startMatch(std::move(ownedMap_));
        ASSERT_EQ(currentMap(), map_);
        ASSERT_EQ(currentPlayer(), &player(1));
        setRuleEvents(&heard_);
    }

    // Orders a move in the match: the whole path is walked before it returns.
    static bool move(const Unit& unit, Cell& to) { return applyAction(moveAction(unit, to)).applied; }

    Player& player(int32_t id) { return *map_->player(id); }
    Cell& cell(int32_t x, int32_t y) { return *map_->cellAt(x, y); }

    // A default unit (attack 3, defense 4, health 10, range 1, sight 3),
    // ready for its owner's turn.
    Unit& unitAt(int32_t playerId, int32_t x, int32_t y) {
        auto unit = std::make_unique<Unit>();
        Unit& placed = *unit;
        EXPECT_TRUE(map_->placeOwned(std::move(unit), playerId, x, y));
        placed.startTurn();
        return placed;
    }

    Building& buildingAt(int32_t playerId, int32_t x, int32_t y, int32_t health = 20) {
        auto building = std::make_unique<Building>();
        building->health = building->maxHealth = health;
        Building& placed = *building;
        EXPECT_TRUE(map_->placeOwned(std::move(building), playerId, x, y));
        return placed;
    }

    // Lets frames of a tenth of a second pass, updating every cell as the
    // match does: a step shown takes one frame.
    void runFrames(int count) {
        corvane::useFixedStep(100);
        for (int frame = 0; frame < count; ++frame) {
            corvane::frameStart();
            corvane::frameEnd();
            map_->updateCells();
        }
    }

    RulesHeard heard_;
    std::unique_ptr<GameMap> ownedMap_;  // until the match takes it
    GameMap* map_ = nullptr;
};

}  // namespace varnholt::testing_rules
