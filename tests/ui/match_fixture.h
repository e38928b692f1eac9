#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "corvane/input_stack.h"
#include "corvane/key_event.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/unit.h"
#include "game/ui/ui_menu.h"

// A match as the game runs it, without a window: the game's interface is
// installed, the pictures load from the data folder, and keys go through the
// input stack as the player's would. Tests build a small map of open ground
// (terrain 0, every move costs 1; terrain 1 is forest and gives cover), put
// pieces on it and start the match.

namespace varnholt::testing_ui {

class MatchTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A map of open ground; the match starts on it with start().
    GameMap& makeMap(int32_t width, int32_t height, int32_t players = 2);
    // Forest (cover for ambushes) on one cell of the map being made.
    void forestAt(int32_t x, int32_t y);
    // A default unit (attack 3, defense 4, health 10, range 1, sight 3,
    // movement 2), ready for its owner's turn.
    Unit& unitAt(int32_t playerId, int32_t x, int32_t y);
    Building& buildingAt(int32_t playerId, int32_t x, int32_t y);
    // Starts the match on the map made and passes the screen between turns:
    // player 1 is on, the map cursor on top.
    void start();

    GameMap& map();
    Player& player(int32_t id);
    Cell& cell(int32_t x, int32_t y);

    // A key as the player presses it: the console, then the stack from the top.
    static void press(int32_t key);
    static void pressAll(const std::vector<int32_t>& keys);
    template <class Catcher>
    static Catcher* top() {
        return dynamic_cast<Catcher*>(corvane::topCatcher());
    }
    // Moves the main map cursor with the arrow keys from where it is.
    void cursorTo(int32_t x, int32_t y);
    // Frames of a tenth of a second, as the game runs them: every cell is
    // updated (animations advance), the top catcher is updated, then the map
    // and the top catcher draw.
    void runFrames(int count);
    // One drawn frame without time passing.
    void drawFrame();

    std::unique_ptr<GameMap> pending_;
    std::filesystem::path previousFolder_;
};

// Labels and enabled flags of a menu, for comparing with a table.
struct MenuItem {
    std::wstring label;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};
std::vector<MenuItem> itemsOf(const UIMenu& menu);
void PrintTo(const MenuItem& item, std::ostream* os);

}  // namespace varnholt::testing_ui
