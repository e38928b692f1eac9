// The normal computer level on small hand-made positions with the game's own
// definitions: one row per rule of its play.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/ai/computer_player.h"
#include "game/content/definitions_loader.h"
#include "game/objects/building.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

// The shipped definitions' ids.
constexpr int32_t militia = 0, outrider = 2, tank = 3, airship = 10;
// Ids are counted separately for units, terrains, buildings and cards, which is why militia,
// plains, headquarters and rally can all be 0.
constexpr int32_t plains = 0, forest = 1;
constexpr int32_t headquarters = 0;
constexpr int32_t rally = 0, sowRumours = 9;

// A row's position goes through start(), which builds the map and begins the match. playTurn()
// then lets the computer play player 1 and returns its actions, and the row's check reads those
// actions and the board they left.
class ComputerDecisionsTest : public DevFixture {
protected:
    void SetUp() override {
        DevFixture::SetUp();
        ASSERT_TRUE(loadDefinitions("info.xml"));
    }

    // A map of plains with the two headquarters; the match starts with
    // player 1 to move.
    struct Position {
        int32_t width, height;
        // Both are (x, y) cells: player 1's headquarters, then player 2's.
        std::pair<int32_t, int32_t> home, enemyHome;
        std::function<void(GameMap&)> place;
    };
    // The order matters to place(): it finds plains on every cell and both headquarters standing,
    // and the match has not begun. Moving the pointer does not move the map, so unit pointers kept
    // by place() still hold afterwards.
    void start(const Position& position) {
        std::unique_ptr<GameMap> map = GameMap::create(position.width, position.height, 2);
        for (int32_t x = 0; x < position.width; ++x)
            for (int32_t y = 0; y < position.height; ++y)
                ASSERT_TRUE(map->placeNewTerrain(plains, x, y));
        ASSERT_TRUE(map->placeNewBuilding(headquarters, 1, position.home.first, position.home.second));
        ASSERT_TRUE(map->placeNewBuilding(headquarters, 2, position.enemyHome.first, position.enemyHome.second));
        position.place(*map);
        startMatch(std::move(map));
    }

    // Player 1's turn at the normal level, each action checked and applied.
    std::vector<Action> playTurn() {
        std::vector<Action> actions;
        // The count allows one action more than actionsPerTurn, so a computer that never ends its
        // turn cannot loop forever. The loop also stops when the turn passes on or one player is
        // left, as an action may end the match.
        for (int32_t i = 0;
             i <= ComputerPlayer::actionsPerTurn && currentPlayer() && currentPlayer()->id() == 1 && playersLeft() > 1;
             ++i) {
            const Action action = computer_.nextAction(ComputerLevel::normal);
            EXPECT_EQ(checkAction(action), Refusal::legal) << describeAction(action);
            actions.push_back(action);
            applyAction(action);
            if (action.kind == ActionKind::endTurn) break;
        }
        return actions;
    }

    static int32_t count(const std::vector<Action>& actions, ActionKind kind) {
        return static_cast<int32_t>(
            std::count_if(actions.begin(), actions.end(), [kind](const Action& a) { return a.kind == kind; }));
    }
    // Tells only that a blow was aimed at the cell, not that it hit or killed.
    static bool struck(const std::vector<Action>& actions, int32_t x, int32_t y) {
        return std::any_of(actions.begin(), actions.end(), [&](const Action& a) {
            return (a.kind == ActionKind::attack || a.kind == ActionKind::bombard) && a.targetX == x && a.targetY == y;
        });
    }
    static void terrainAt(GameMap& map, int32_t id, int32_t x, int32_t y) {
        // start() has already laid plains here, so the old terrain is taken off before the new one
        // is placed.
        map.removeObject(map.cellAt(x, y)->objectAt(terrainLayer));
        ASSERT_TRUE(map.placeNewTerrain(id, x, y));
    }

    ComputerPlayer computer_{7};
};

TEST_F(ComputerDecisionsTest, OneRowPerRule) {
    // Set by a row's place() and read by its check. A row that does not set it must not read it,
    // as it would still hold an earlier row's unit.
    Unit* mine = nullptr;
    struct Row {
        const char* rule;
        Position position;
        std::function<void(const std::vector<Action>&)> check;
    };
    const Row rows[] = {
        {"a tank beside a lone militia strikes or holds, never runs",
         {10,
          10,
          {0, 0},
          {9, 9},
          [&](GameMap& map) {
              mine = map.placeNewUnit(tank, 1, 4, 4);
              map.placeNewUnit(militia, 2, 5, 4);
          }},
         [&](const std::vector<Action>& actions) {
             // Without a strike, the tank must end at most one step from (5, 4): staying on (4, 4)
             // gives 1 and passes, falling back to (3, 4) gives 2 and fails.
             EXPECT_TRUE(struck(actions, 5, 4) ||
                         (mine->cell() && std::abs(mine->cell()->x() - 5) + std::abs(mine->cell()->y() - 4) <= 1));
         }},
        {"a kill the target cannot answer is taken",
         {10,
          10,
          {0, 0},
          {9, 9},
          [&](GameMap& map) {
              mine = map.placeNewUnit(airship, 1, 2, 5);
              map.placeNewUnit(militia, 2, 6, 5);
          }},
         [&](const std::vector<Action>& actions) {
             EXPECT_TRUE(struck(actions, 6, 5));
             // The cell must hold no unit at all, so the airship may not end there either.
             EXPECT_FALSE(currentMap()->cellAt(6, 5)->objectAt(unitLayer)) << "the militia still stands";
         }},
        {"a retreat ends where the enemy cannot reach once the unit has left",
         // A corridor: the enemy militia (3 moves) from x = 2 reaches x = 5
         // and strikes x = 6 once the hurt militia has left x = 5; counted
         // with that cell blocked, x = 6 would look safe.
         {14,
          1,
          {13, 0},
          {0, 0},
          [&](GameMap& map) {
              map.placeNewUnit(militia, 2, 2, 0);
              mine = map.placeNewUnit(militia, 1, 5, 0);
              mine->health = 2;
          }},
         [&](const std::vector<Action>&) {
             ASSERT_TRUE(mine->cell());
             // The enemy's reach ends at 2 + 3 = 5 and its blow at 6, so 7 is the first cell out
             // of danger, on the way to the headquarters at 13.
             EXPECT_GE(mine->cell()->x(), 7);
         }},
        {"a planned ambush is laid by the turn's end",
         {12,
          5,
          {0, 2},
          {11, 2},
          [&](GameMap& map) {
              terrainAt(map, forest, 5, 2);
              mine = map.placeNewUnit(militia, 1, 4, 2);
              map.placeNewUnit(tank, 2, 7, 2);
          }},
         [&](const std::vector<Action>& actions) {
             EXPECT_EQ(count(actions, ActionKind::ambush), 1);
             // Read after the end of the turn was applied, so the ambush must also outlast it.
             EXPECT_TRUE(mine->ambushing());
         }},
        {"a raider on the headquarters is attacked",
         {10,
          10,
          {1, 1},
          {8, 8},
          [&](GameMap& map) {
              // The raider shares the cell with player 1's headquarters, since units and buildings
              // lie on separate layers.
              map.placeNewUnit(militia, 2, 1, 1);
              map.placeNewUnit(outrider, 1, 3, 2);
          }},
         [&](const std::vector<Action>& actions) { EXPECT_TRUE(struck(actions, 1, 1)); }},
        {"a card that helps is played: rally beside an enemy",
         {10,
          10,
          {0, 0},
          {9, 9},
          [&](GameMap& map) {
              map.placeNewUnit(tank, 1, 4, 4);
              map.placeNewUnit(tank, 2, 5, 4);
              map.player(1)->addCardToDeck(rally);
              map.player(1)->glory = 1000;
          }},
         [&](const std::vector<Action>& actions) { EXPECT_EQ(count(actions, ActionKind::playCard), 1); }},
        {"a card that does not help is kept: rally with no enemy in sight, rumours on a hand nobody sees",
         {10,
          10,
          {0, 0},
          {9, 9},
          [&](GameMap& map) {
              map.placeNewUnit(militia, 1, 1, 1);
              // The row above shows that a rally added this way gets played, so keeping it here is
              // the computer's choice.
              map.player(1)->addCardToDeck(rally);
              map.player(1)->addCardToDeck(sowRumours);
              map.player(1)->glory = 1000;
          }},
         [&](const std::vector<Action>& actions) { EXPECT_EQ(count(actions, ActionKind::playCard), 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // A fresh player with the same argument for each row, so nothing it kept from one position
        // can sway the next.
        computer_ = ComputerPlayer(7);
        start(row.position);
        row.check(playTurn());
    }
}

}  // namespace
}  // namespace varnholt::testing_dev
