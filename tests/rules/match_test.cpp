#include "game/match/match.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/definitions/definition_tables.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/cell_lerp_animation.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {
namespace {

// Stands in for the screens and cursors the interface puts on the input
// stack; says when it goes.
class StandIn : public corvane::InputCatcher {
public:
    explicit StandIn(std::string name, std::function<void()> onGone = nullptr)
        : name(std::move(name)), onGone_(std::move(onGone)) {}
    // Runs while the catcher is being destroyed, so whatever the callback captured by reference
    // must outlive the catcher's stay on the stack.
    ~StandIn() override {
        if (onGone_) onGone_();
    }
    bool handleKey(corvane::KeyEvent) override { return true; }
    void draw() override {}
    void onActivate() override {}
    std::string name;

private:
    std::function<void()> onGone_;
};

std::string topName() {
    auto* top = dynamic_cast<StandIn*>(corvane::topCatcher());
    return top ? top->name : "(none)";
}

// A match played with stand-ins for its screens, which record what they are
// asked to show.
class MatchTest : public testing::Test, public MatchObserver {
public:
    void matchEnding() override { corvane::popAllCatchers(); }
    void matchStarted() override {
        corvane::openCatcher<StandIn>("info tab");
        corvane::openCatcher<StandIn>("map cursor");
    }
    // Glory is copied at the moment of the call, because a later look could not tell whether
    // income came before the turn screen.
    void turnStarted(Player& player) override {
        turnScreens.push_back(player.id());
        glorySeenAtTurnScreen.push_back(player.glory);
    }
    void matchWon(Player& winner) override {
        winners.push_back(winner.id());
        heard.push_back("player " + std::to_string(winner.id()) + " wins");
    }
    void matchClosed() override { corvane::openCatcher<StandIn>("title"); }
    void mapDrawn() override { ++infoTabDrawn; }
    void unitStepped(Unit& unit, Cell& from, Cell&) override {
        if (onStepped) onStepped(unit);
        showStep(unit, from);
    }
    void unitAttacked(Unit&, Cell&, const Strike&) override {}
    void cardPlayed(Player&, const Card&, Cell&) override {}
    void objectDestroyed(PlayerOwned&) override {}
    void buildingChangedHands(Building& building, Player* from) override {
        heard.push_back("player " + std::to_string(building.owner()->id()) + " takes it from player " +
                        std::to_string(from ? from->id() : 0));
    }
    void playerFell(Player& player) override { heard.push_back("player " + std::to_string(player.id()) + " falls"); }

protected:
protected:
    // Fills just enough of the tables for a map: ground that costs 1 to cross, a headquarters with
    // 10 health and a mill that pays 50 glory. The observer must be set before startMatch, or the
    // first turn goes unrecorded.
    void SetUp() override {
        corvane::popAllCatchers();
        corvane::consoleReset();
        corvane::resetFrameStatistics();
        terrainDefinitions()[0].movementCosts.fill(1);
        BuildingInfo headquarters;
        headquarters.id = 0;
        headquarters.health = 10;
        buildingDefinitions()[0] = headquarters;
        BuildingInfo mill;
        mill.id = 1;
        mill.health = 10;
        mill.gloryMod = 50;
        buildingDefinitions()[1] = mill;

        setMatchObserver(this);
    }

    // The match ends first, while its observer and the definitions are still there. The observer
    // is then unset, because the fixture is destroyed after the test and the global pointer would
    // dangle.
    void TearDown() override {
        endMatchForShutdown();
        setMatchObserver(nullptr);
        corvane::setCameraBounds(800, 800);
        corvane::setCameraPosition(0, 0);
        unitDefinitions().clear();
        terrainDefinitions().clear();
        buildingDefinitions().clear();
        corvane::useFixedStep(0);
        corvane::resetFrameStatistics();
        corvane::consoleReset();
    }

    // A map of open ground with players 1 to `players`, the headquarters of
    // each at (id, 0).
    static std::unique_ptr<GameMap> openGround(int32_t width, int32_t height, int32_t players) {
        // Column 0 gets no headquarters and player n's stands in column n, so the width must
        // exceed the number of players: three need four columns.
        auto map = GameMap::create(width, height, players);
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y)
                EXPECT_TRUE(map->placeNewTerrain(0, x, y));
        for (int32_t id = 1; id <= players; ++id)
            EXPECT_TRUE(map->placeNewBuilding(0, id, id, 0));
        return map;
    }

    // Both helpers dereference the current map unchecked, so they work only after a successful
    // startMatch.
    static Player& player(int32_t id) { return *currentMap()->player(id); }
    static Cell& cell(int32_t x, int32_t y) { return *currentMap()->cellAt(x, y); }

    static Unit& unitAt(GameMap& map, int32_t playerId, int32_t x, int32_t y, int32_t sight = 3) {
        auto unit = std::make_unique<Unit>();
        unit->sight = sight;
        // Taken before the move empties the pointer. It stays good when the map goes into
        // startMatch, since that hands over the map and does not relocate its objects.
        Unit& placed = *unit;
        EXPECT_TRUE(map.placeOwned(std::move(unit), playerId, x, y));
        placed.startTurn();
        return placed;
    }

    static int visibleCells(const Player& viewer) {
        int count = 0;
        for (int32_t x = 0; x < currentMap()->width(); ++x)
            for (int32_t y = 0; y < currentMap()->height(); ++y)
                count += cell(x, y).isVisibleTo(viewer);
        return count;
    }

    std::vector<int32_t> turnScreens;
    std::vector<int32_t> glorySeenAtTurnScreen;
    std::vector<int32_t> winners;
    std::vector<std::string> heard;  // the captures, falls and victories, in order
    int infoTabDrawn = 0;
    std::function<void(Unit&)> onStepped;  // asked at each step a unit takes
};

// Each player starts with 500 glory, and its mill adds 50 when its own turn begins. Player 1
// therefore has 550 before its first turn screen and 600 on its second turn, while player 2 stays
// at 500 until its turn comes.
TEST_F(MatchTest, PlayerOneBeginsWithItsIncomeAlreadyPaid) {
    auto map = openGround(4, 4, 2);
    ASSERT_TRUE(map->placeNewBuilding(1, 1, 0, 3));
    ASSERT_TRUE(map->placeNewBuilding(1, 2, 3, 3));
    startMatch(std::move(map));
    ASSERT_TRUE(currentMap());
    EXPECT_EQ(currentPlayer(), &player(1));
    EXPECT_EQ(turnScreens, std::vector<int32_t>{1});
    EXPECT_EQ(glorySeenAtTurnScreen, std::vector<int32_t>{550});
    EXPECT_EQ(player(2).glory, 500);
    EXPECT_EQ(playersLeft(), 2);
    EXPECT_FALSE(fogLifted());
    // The information tab and the map cursor are on the stack, the cursor on top.
    EXPECT_EQ(corvane::catcherCount(), 2u);
    EXPECT_EQ(topName(), "map cursor");

    advanceTurn();
    EXPECT_EQ(currentPlayer(), &player(2));
    EXPECT_EQ(player(2).glory, 550);
    advanceTurn();
    EXPECT_EQ(currentPlayer(), &player(1));
    EXPECT_EQ(player(1).glory, 600);
    EXPECT_EQ(turnScreens, (std::vector<int32_t>{1, 2, 1}));
}

// Two players remain after the defeat, so nobody has won. The turn passes from 1 over 2 to 3 and
// then wraps round to 1.
TEST_F(MatchTest, TurnsSkipADefeatedPlayer) {
    startMatch(openGround(4, 2, 3));
    player(2).defeat();
    EXPECT_EQ(playersLeft(), 2);
    EXPECT_TRUE(winners.empty());
    ASSERT_EQ(currentPlayer(), &player(1));
    advanceTurn();
    EXPECT_EQ(currentPlayer(), &player(3));
    advanceTurn();
    EXPECT_EQ(currentPlayer(), &player(1));
}

TEST_F(MatchTest, WithNobodyLeftToPlayTheTurnStaysAsItIs) {
    startMatch(openGround(2, 1, 1));
    player(1).defeat();
    // There is no living player to pass to, so the current one stays and no second turn is
    // announced.
    advanceTurn();
    EXPECT_EQ(currentPlayer(), &player(1));
    EXPECT_EQ(turnScreens, std::vector<int32_t>{1});

    // The neutral player may be made current; the turn order carries on
    // from where it was.
    startMatch(openGround(3, 1, 2));
    // Player 1 had the turn before this call, so player 2 follows; counting on from the neutral
    // player's 0 would give player 1 again.
    makeNeutralCurrent();
    EXPECT_EQ(currentPlayer(), &player(0));
    advanceTurn();
    EXPECT_EQ(currentPlayer(), &player(2));
}

TEST_F(MatchTest, WithoutAMapNothingHappens) {
    advanceTurn();
    toggleFog();
    makeNeutralCurrent();
    matchFrame();
    startMatch(nullptr);
    EXPECT_EQ(corvane::narrow(corvane::consoleLines().back()), "Invalid map.");
    EXPECT_FALSE(currentMap());
    EXPECT_FALSE(currentPlayer());
    EXPECT_EQ(corvane::catcherCount(), 0u);
    EXPECT_TRUE(turnScreens.empty());

    // Nor does a missing map end the match being played.
    startMatch(openGround(2, 1, 1));
    GameMap* playing = currentMap();
    startMatch(nullptr);
    EXPECT_EQ(currentMap(), playing);
    EXPECT_EQ(corvane::catcherCount(), 2u);
}

// The captor already stands on player 2's headquarters when the match starts. One capture is
// enough for its 10 health: the building passes to player 1 at full health, player 2 falls, and
// one player left means victory.
TEST_F(MatchTest, CapturingTheLastOpponentsHeadquartersNamesTheCurrentPlayerWinner) {
    auto map = openGround(4, 1, 2);
    Unit& captor = unitAt(*map, 1, 2, 0);
    startMatch(std::move(map));
    captor.startTurn();
    auto& headquarters = dynamic_cast<Building&>(*cell(2, 0).objectAt(buildingLayer));
    captor.capture(headquarters);
    EXPECT_FALSE(player(2).alive());
    EXPECT_EQ(playersLeft(), 1);
    EXPECT_EQ(winners, std::vector<int32_t>{1});
    EXPECT_EQ(headquarters.owner(), &player(1));
    EXPECT_EQ(headquarters.health, headquarters.maxHealth);
    // The capture is what happened; the fall and the victory follow from it.
    EXPECT_EQ(heard, (std::vector<std::string>{"player 1 takes it from player 2", "player 2 falls", "player 1 wins"}));
}

TEST_F(MatchTest, WithThreePlayersOneFallingIsNoVictory) {
    auto map = openGround(4, 1, 3);
    Unit& captor = unitAt(*map, 1, 2, 0);
    startMatch(std::move(map));
    captor.capture(dynamic_cast<Building&>(*cell(2, 0).objectAt(buildingLayer)));
    EXPECT_FALSE(player(2).alive());
    EXPECT_EQ(playersLeft(), 2);
    EXPECT_TRUE(winners.empty());
}

// matchEnding empties the stack and matchClosed then opens the title. In the other order the title
// would be popped too and the count would be 0.
TEST_F(MatchTest, ReturningToTitleLeavesOnlyTheTitle) {
    startMatch(openGround(40, 30, 2));
    setMapDrawing(true);
    returnToTitle();
    EXPECT_FALSE(currentMap());
    EXPECT_FALSE(currentPlayer());
    EXPECT_FALSE(mapDrawing());
    ASSERT_EQ(corvane::catcherCount(), 1u);
    EXPECT_EQ(topName(), "title");
    EXPECT_EQ(corvane::cameraBounds().x, 800.0f);
    EXPECT_EQ(corvane::cameraBounds().y, 800.0f);
}

// A cell measures 32 units each way: 40 * 32 = 1280 and 30 * 32 = 960.
TEST_F(MatchTest, TheCameraCoversTheWholeMap) {
    startMatch(openGround(40, 30, 2));
    EXPECT_EQ(corvane::worldSize(), (corvane::Size{1280, 960}));
    EXPECT_EQ(corvane::cameraBounds().x, 1280.0f);
    EXPECT_EQ(corvane::cameraBounds().y, 960.0f);
    // The view can reach the map's far corner.
    corvane::setCameraPosition(5000, 5000);
    corvane::clampCamera();
    const corvane::Size screen = corvane::screenSize();
    // The position is the view's near corner, so its largest value is the bound less the screen:
    // with a screen 640 wide, 1280 - 640 = 640.
    EXPECT_EQ(corvane::cameraPosition().x, 1280.0f - static_cast<float>(screen.width));
    EXPECT_EQ(corvane::cameraPosition().y, 960.0f - static_cast<float>(screen.height));
}

TEST_F(MatchTest, ANewMatchClearsTheOldCatchersWhileTheirObjectsStillExist) {
    auto map = openGround(3, 1, 2);
    Unit& unit = unitAt(*map, 1, 2, 0);
    startMatch(std::move(map));
    const ObjectWatch watch(unit);
    bool unitThereWhenMenuWent = false;
    corvane::openCatcher<StandIn>("unit menu", [&] { unitThereWhenMenuWent = watch.object() != nullptr; });
    // Catchers may refer to objects of the old map, so they must be popped before it is destroyed.
    // The menu's callback runs inside this call and records whether the unit was still there.
    startMatch(openGround(2, 1, 1));
    EXPECT_TRUE(unitThereWhenMenuWent);
    EXPECT_FALSE(watch.object());
    EXPECT_EQ(corvane::catcherCount(), 2u);
    EXPECT_EQ(playersLeft(), 1);
    EXPECT_EQ(currentPlayer(), &player(1));
}

// Sight counts steps along rows and columns. Sight 3 is a diamond with rows of 1, 3, 5, 7, 5, 3
// and 1 cells, 25 in all: (6, 3) is 1 + 2 = 3 steps from (5, 5), (6, 2) is 4 and stays hidden.
TEST_F(MatchTest, AUnitWithSightThreeSeesTwentyFiveCellsAndKeepsThemWhileWalking) {
    auto map = openGround(11, 11, 2);
    Unit& unit = unitAt(*map, 1, 5, 5);
    startMatch(std::move(map));
    // The headquarters of player 1 (sight 0) sees its own cell, (1, 0).
    EXPECT_EQ(visibleCells(player(1)), 26);
    EXPECT_EQ(cell(5, 2).viewerCount(player(1)), 1);
    EXPECT_EQ(cell(6, 3).viewerCount(player(1)), 1);
    EXPECT_FALSE(cell(6, 2).isVisibleTo(player(1)));
    EXPECT_FALSE(cell(5, 5).isVisibleTo(player(2)));

    // Half way, on (3, 5), it still sees from where it set out.
    int stepsSeenFromTheStart = 0;
    onStepped = [&](Unit& stepped) {
        // From (3, 5) the cell (8, 5) is 5 steps off and (0, 5) only 3, so both checks would fail
        // if vision moved along with each step. The counter proves that they ran exactly once.
        if (stepped.cell() != &cell(3, 5)) return;
        EXPECT_EQ(cell(8, 5).viewerCount(player(1)), 1);
        EXPECT_FALSE(cell(0, 5).isVisibleTo(player(1)));
        ++stepsSeenFromTheStart;
    };
    ASSERT_TRUE(applyAction(moveAction(unit, cell(2, 5))).applied);
    EXPECT_EQ(stepsSeenFromTheStart, 1);
    EXPECT_EQ(unit.cell(), &cell(2, 5));
    EXPECT_FALSE(cell(8, 5).isVisibleTo(player(1)));
    EXPECT_EQ(cell(0, 5).viewerCount(player(1)), 1);
    EXPECT_EQ(visibleCells(player(1)), 25);  // the diamond less one cell beyond the edge, and the headquarters
}

// With sight 1 both units reach (3, 1) between them. Cells hold a count per player, so one removal
// takes 2 down to 1; (5, 1) was seen by the removed unit alone.
TEST_F(MatchTest, TwoViewersCountTwiceAndTheCellStaysSeenWhenOneGoes) {
    auto map = openGround(6, 3, 2);
    unitAt(*map, 1, 2, 1, 1);
    Unit& other = unitAt(*map, 1, 4, 1, 1);
    startMatch(std::move(map));
    EXPECT_EQ(cell(3, 1).viewerCount(player(1)), 2);
    currentMap()->removeObject(&other);
    EXPECT_EQ(cell(3, 1).viewerCount(player(1)), 1);
    EXPECT_TRUE(cell(3, 1).isVisibleTo(player(1)));
    EXPECT_FALSE(cell(5, 1).isVisibleTo(player(1)));
}

// Lifting the fog shows all 5 * 4 = 20 cells to each player, the neutral one included. Once the
// masks are zero again, only cells with real viewers stay visible.
TEST_F(MatchTest, TogglingTheFogTwiceRestoresEveryMask) {
    auto map = openGround(5, 4, 2);
    unitAt(*map, 2, 4, 3, 1);
    startMatch(std::move(map));
    toggleFog();
    EXPECT_TRUE(fogLifted());
    for (int32_t id : {0, 1, 2})
        EXPECT_EQ(visibleCells(player(id)), 20) << "player " << id;
    toggleFog();
    EXPECT_FALSE(fogLifted());
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t y = 0; y < 4; ++y)
            EXPECT_EQ(cell(x, y).revealMask(), 0u) << x << " " << y;
    EXPECT_EQ(visibleCells(player(1)), 1);
    EXPECT_EQ(visibleCells(player(2)), 4);  // its headquarters, its unit and the unit's two neighbours
}

TEST_F(MatchTest, TheMapIsDrawnOnlyWhileDrawingIsOn) {
    const corvane::Size picture = corvane::screenSize();
    // Large enough for the whole map, 3 by 3 cells of 32 units. The old size is put back at the
    // end of the test because TearDown leaves it alone.
    corvane::setScreenSize(640, 480);
    startMatch(openGround(3, 3, 2));
    const size_t queued = corvane::worldQueueSize();
    matchFrame();
    EXPECT_EQ(corvane::worldQueueSize(), queued);
    EXPECT_EQ(infoTabDrawn, 0);
    setMapDrawing(true);
    matchFrame();
    // Every cell's terrain, the two headquarters, and fog over the eight
    // cells player 1 cannot see.
    EXPECT_EQ(corvane::worldQueueSize(), queued + 9 + 2 + 8);
    EXPECT_EQ(infoTabDrawn, 1);
    corvane::setScreenSize(picture.width, picture.height);
}

}  // namespace
}  // namespace varnholt
