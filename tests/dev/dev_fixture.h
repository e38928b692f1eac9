#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/app/headless_game.h"
#include "game/definitions/definition_tables.h"
#include "game/dev/console_commands.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"
#include "game/objects/unit.h"
#include "tests/support/headless_device.h"

// A match on a small map of known definitions, for the console commands and
// the map editor: no screens between turns, so the input stack holds only
// what the commands and the editor put there.

namespace varnholt::testing_dev {

// The match without its screens: only what leaves the old match is done,
// and victories are counted.
class QuietView : public MatchObserver {
public:
    void matchEnding() override { corvane::popAllCatchers(); }
    void matchStarted() override {}
    void turnStarted(Player&) override {}
    void matchWon(Player&) override { ++victories; }
    void matchClosed() override {}
    void mapDrawn() override {}
    void unitStepped(Unit&, Cell&, Cell&) override {}
    void unitAttacked(Unit&, Cell&, const Strike&) override {}
    void cardPlayed(Player&, const Card&, Cell&) override {}
    void objectDestroyed(PlayerOwned&) override {}
    void buildingChangedHands(Building&, Player*) override {}
    void playerFell(Player&) override {}
    int victories = 0;
};

class DevFixture : public testing::Test {
protected:
    void SetUp() override {
        // The game runs in its data folder, where the cursors and menus find
        // their pictures (a cursor's cell depends on its picture's size).
        startHeadlessGame(VARNHOLT_DATA_DIR);
        resetProgramState();
        setMatchObserver(&quietView_);
        loadSmallDefinitions();
    }

    void TearDown() override {
        std::filesystem::current_path(startFolder_);
        resetProgramState();
    }

    // Terrain 0 to 2 (every move costs 1; 1 gives cover), units 0 "Trooper"
    // (attack 3, defense 4, health 10, may ambush) and 1 "Scout" (health 1,
    // no defense), buildings 0 "Headquarters" and 1 "Village", cards 0
    // "Rally" and 1 "Spyglass" without effects.
    static void loadSmallDefinitions() {
        const char* terrainNames[] = {"Ground", "Forest", "Hills"};
        for (int32_t id = 0; id < 3; ++id) {
            TerrainInfo terrain;
            terrain.id = id;
            terrain.name = terrainNames[id];
            terrain.movementCosts.fill(1);
            terrain.grantsCover = id == 1;
            terrainDefinitions()[id] = terrain;
        }
        UnitInfo trooper;
        trooper.id = 0;
        trooper.name = "Trooper";
        trooper.attack = 3;
        trooper.defense = 4;
        trooper.health = 10;
        trooper.minRange = trooper.maxRange = 1;
        trooper.movement = 5;
        trooper.sight = 2;
        trooper.ambushes = 1;
        unitDefinitions()[0] = trooper;
        UnitInfo scout = trooper;
        scout.id = 1;
        scout.name = "Scout";
        scout.defense = 0;
        scout.health = 1;
        unitDefinitions()[1] = scout;
        BuildingInfo headquarters;
        headquarters.id = 0;
        headquarters.name = "Headquarters";
        headquarters.health = 20;
        buildingDefinitions()[0] = headquarters;
        BuildingInfo village = headquarters;
        village.id = 1;
        village.name = "Village";
        buildingDefinitions()[1] = village;
        CardInfo rally;
        rally.id = 0;
        rally.name = "Rally";
        rally.purchaseCost = 100;
        cardDefinitions()[0] = rally;
        CardInfo spyglass = rally;
        spyglass.id = 1;
        spyglass.name = "Spyglass";
        cardDefinitions()[1] = spyglass;
    }

    // Starts a match on a map covered with terrain 0; player 1 moves first.
    GameMap& startOn(int32_t width, int32_t height, int32_t players = 2) {
        std::unique_ptr<GameMap> map = GameMap::create(width, height, players);
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y)
                EXPECT_TRUE(map->placeNewTerrain(0, x, y));
        startMatch(std::move(map));
        return *currentMap();
    }

    Cell& cell(int32_t x, int32_t y) { return *currentMap()->cellAt(x, y); }
    Player& player(int32_t id) { return *currentMap()->player(id); }

    // The console lines finished since the last reset, narrow.
    static std::vector<std::string> printed() {
        std::vector<std::string> lines;
        for (const std::wstring& line : corvane::consoleLines())
            lines.push_back(corvane::narrow(line));
        if (!corvane::consoleCurrentLine().empty()) lines.push_back(corvane::narrow(corvane::consoleCurrentLine()));
        return lines;
    }
    // Runs one console line on a fresh console and returns what it printed.
    static std::vector<std::string> run(const std::string& line) {
        corvane::consoleReset();
        runCommand(line);
        return printed();
    }

    static void press(int32_t key) { corvane::dispatchKey(corvane::KeyEvent{key, 1, true}); }

    const std::filesystem::path startFolder_ = std::filesystem::current_path();
    QuietView quietView_;

    // Every owned object on the map stands where it says, is listed by its
    // owner and by nobody else, every listed object stands on the map, and
    // every cell counts exactly the viewers that see it.
    void expectNothingOrphaned() {
        GameMap& map = *currentMap();
        std::vector<std::set<const PlayerOwned*>> onMap(static_cast<size_t>(map.playerCount()) + 1);
        std::vector<std::vector<int32_t>> seen(static_cast<size_t>(map.playerCount()) + 1,
                                               std::vector<int32_t>(static_cast<size_t>(map.width() * map.height())));
        for (int32_t x = 0; x < map.width(); ++x) {
            for (int32_t y = 0; y < map.height(); ++y) {
                for (int32_t layer = 0; layer < layerCount; ++layer) {
                    GameObject* object = map.cellAt(x, y)->objectAt(layer);
                    if (!object) continue;
                    EXPECT_EQ(object->cell(), map.cellAt(x, y)) << x << "," << y << " layer " << layer;
                    auto* owned = dynamic_cast<PlayerOwned*>(object);
                    if (!owned) continue;
                    ASSERT_NE(owned->owner(), nullptr) << x << "," << y << " layer " << layer;
                    onMap[static_cast<size_t>(owned->owner()->id())].insert(owned);
                    for (const CellPathNode* node : owned->seenCells())
                        ++seen[static_cast<size_t>(owned->owner()->id())]
                              [static_cast<size_t>(node->cell->x() * map.height() + node->cell->y())];
                }
            }
        }
        for (int32_t id = 0; id <= map.playerCount(); ++id) {
            const auto& listed = map.player(id)->ownedObjects();
            const std::set<const PlayerOwned*> listedSet(listed.begin(), listed.end());
            EXPECT_EQ(listed.size(), listedSet.size()) << "player " << id << " lists an object twice";
            EXPECT_EQ(listedSet, onMap[static_cast<size_t>(id)]) << "player " << id;
            for (int32_t x = 0; x < map.width(); ++x)
                for (int32_t y = 0; y < map.height(); ++y)
                    EXPECT_EQ(map.cellAt(x, y)->viewerCount(*map.player(id)),
                              seen[static_cast<size_t>(id)][static_cast<size_t>(x * map.height() + y)])
                        << "player " << id << " at " << x << "," << y;
        }
    }
};

}  // namespace varnholt::testing_dev
