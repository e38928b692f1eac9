// The computer player on small hand-made positions, one behaviour each, and
// the seats it plays.

#include <algorithm>
#include <vector>

#include "game/ai/computer_player.h"
#include "game/cards/card_effect.h"
#include "game/match/match_state.h"
#include "game/objects/building.h"
#include "game/objects/terrain.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

// Builds small maps by hand, lets computer_ play a turn or more on them, then checks the actions
// it chose and the state they left. Many tests go through playTurn, which asks for one action at a
// time and applies it before asking for the next, so a later choice rests on the outcome of an
// earlier one. The tests set unit and card definitions, glory, movement and health directly, so
// that the numbers leave one right answer. The last two tests do without computer_: they look at
// how a computer's seat affects taking a move back, and at the seat command.
class ComputerPlayerTest : public DevFixture {
protected:
    // Player 1's actions until it ends its turn, each applied; every one must
    // pass the legality check.
    std::vector<Action> playTurn(ComputerLevel level = ComputerLevel::easy) {
        std::vector<Action> actions;
        // Kept before the loop, because an applied action can pass the turn on and currentPlayer()
        // would then be somebody else.
        const int32_t id = currentPlayer()->id();
        // The bound is inclusive: actionsPerTurn actions and one more, which leaves room for the
        // end of turn after a full count. currentPlayer() is tested before its id is read, and
        // playersLeft() stops the loop when an action decides the match, so the list need not
        // finish with endTurn.
        for (int32_t i = 0;
             i <= ComputerPlayer::actionsPerTurn && currentPlayer() && currentPlayer()->id() == id && playersLeft() > 1;
             ++i) {
            const Action action = computer_.nextAction(level);
            // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot stand in a
            // function that returns the list.
            EXPECT_EQ(checkAction(action), Refusal::legal) << describeAction(action);
            actions.push_back(action);
            applyAction(action);
            // Stops here even if the turn were to come straight back to the same player.
            if (action.kind == ActionKind::endTurn) break;
        }
        return actions;
    }
    static bool has(const std::vector<Action>& actions, ActionKind kind) {
        return std::any_of(actions.begin(), actions.end(), [kind](const Action& a) { return a.kind == kind; });
    }
    // For a cell that already has terrain: the old piece is removed first, so the new one does not
    // share the layer with it. A failed ASSERT leaves only this helper, not the test that called
    // it.
    static void forestAt(GameMap& map, int32_t x, int32_t y) {
        map.removeObject(map.cellAt(x, y)->objectAt(terrainLayer));
        ASSERT_TRUE(map.placeNewTerrain(1, x, y));
    }

    // One object plays for whichever player has the turn, and it lives as long as the test, so a
    // second playTurn meets the same computer player as the first.
    ComputerPlayer computer_{7};
};

// The trooper at (1, 2) is 4 steps from the headquarters at (5, 2) and 1 step from the village at
// (2, 2), so a computer that went by distance alone would fail on the first move.
TEST_F(ComputerPlayerTest, TakesAnUndefendedHeadquartersInReach) {
    unitDefinitions()[0].captures = 1;
    std::unique_ptr<GameMap> map = GameMap::create(8, 5, 2);
    for (int32_t x = 0; x < 8; ++x)
        for (int32_t y = 0; y < 5; ++y)
            ASSERT_TRUE(map->placeNewTerrain(0, x, y));
    ASSERT_TRUE(map->placeNewBuilding(0, 1, 0, 0));
    Building* enemyHq = map->placeNewBuilding(0, 2, 5, 2);
    ASSERT_TRUE(enemyHq);
    enemyHq->health = 10;  // one capture takes it
    ASSERT_TRUE(map->placeNewUnit(0, 1, 1, 2));
    // A village nearer by, worth far less.
    ASSERT_TRUE(map->placeNewBuilding(1, 0, 2, 2));
    startMatch(std::move(map));

    const std::vector<Action> actions = playTurn();
    // Two actions are enough: the capture puts player 2 out, playersLeft() falls to 1 and playTurn
    // returns with no end of turn.
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ActionKind::move);
    EXPECT_EQ(actions[0].targetX, 5);
    EXPECT_EQ(actions[0].targetY, 2);
    EXPECT_EQ(actions[1].kind, ActionKind::capture);
    EXPECT_FALSE(player(2).alive());
}

TEST_F(ComputerPlayerTest, PrefersTheAttackThatKillsAndRefusesALosingOne) {
    GameMap& map = startOn(6, 5);
    // Player 1's trooper beside a scout (1 health: a kill) and an enemy
    // trooper (1 damage either way, then the counter-attack).
    Unit* attacker = map.placeNewUnit(0, 1, 2, 2);
    ASSERT_TRUE(map.placeNewUnit(1, 2, 3, 2));
    ASSERT_TRUE(map.placeNewUnit(0, 2, 2, 3));
    attacker->startTurn();
    // Cleared after startTurn, so that nothing done there gives the steps back. Held at (2, 2),
    // the trooper can only choose between its two neighbours.
    attacker->movement = 0;
    const std::vector<Action> actions = playTurn();
    std::vector<Action> attacks;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(attacks),
                 [](const Action& a) { return a.kind == ActionKind::attack; });
    // Exactly one: a second attack, on the trooper at (2, 3), would be the losing one. It is an
    // ASSERT because the lines below index the list.
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].targetX, 3);
    EXPECT_EQ(attacks[0].targetY, 2);
}

TEST_F(ComputerPlayerTest, DoesNotAttackIntoALosingExchange) {
    GameMap& map = startOn(6, 5);
    // A scout (attack 3, no defense, 1 health) beside a trooper (defense 4):
    // it would do 1 damage and die to the counter-attack.
    Unit* scout = map.placeNewUnit(1, 1, 2, 2);
    ASSERT_TRUE(map.placeNewUnit(0, 2, 3, 2));
    scout->startTurn();
    scout->movement = 0;
    EXPECT_FALSE(has(playTurn(), ActionKind::attack));
    // A unit that still has a cell is still on the map, so the scout was not lost in some other
    // way during the turn.
    EXPECT_TRUE(scout->cell());
}

TEST_F(ComputerPlayerTest, TurnsBackWhenAnEnemyTakesItsHeadquarters) {
    // Player 1's trooper is nearer the enemy headquarters (6 steps) than its
    // own (9), where an enemy scout stands taking it.
    std::unique_ptr<GameMap> made = GameMap::create(16, 3, 2);
    for (int32_t x = 0; x < 16; ++x)
        for (int32_t y = 0; y < 3; ++y)
            ASSERT_TRUE(made->placeNewTerrain(0, x, y));
    ASSERT_TRUE(made->placeNewBuilding(0, 1, 0, 1));
    ASSERT_TRUE(made->placeNewBuilding(0, 2, 15, 1));
    ASSERT_TRUE(made->placeNewUnit(1, 2, 0, 1));
    Unit* defender = made->placeNewUnit(0, 1, 9, 1);
    // The move hands over ownership and leaves the map object where it is, so defender can still
    // be used below, while made is empty from here on.
    startMatch(std::move(made));
    // The test depends on this: a scout that player 1 could not see would give the computer no
    // cause to turn back.
    ASSERT_TRUE(cell(0, 1).objectAt(unitLayer)->isVisibleTo(player(1)));

    const std::vector<Action> actions = playTurn();
    const auto move =
        std::find_if(actions.begin(), actions.end(), [](const Action& a) { return a.kind == ActionKind::move; });
    ASSERT_NE(move, actions.end());
    EXPECT_LT(move->targetX, 9) << "it went on towards the enemy headquarters";
    // The first move alone could be undone by a later one, so the place where the trooper ends the
    // turn is checked too.
    EXPECT_LT(defender->cell()->x(), 9);
}

TEST_F(ComputerPlayerTest, DoesNotWalkIntoASeenAmbushCone) {
    // The walker at (4, 8) starts 4 cells from the forest at (4, 4), so a sight of 5 covers the
    // distance.
    unitDefinitions()[0].sight = 5;
    std::unique_ptr<GameMap> made = GameMap::create(9, 10, 2);
    for (int32_t x = 0; x < 9; ++x)
        for (int32_t y = 0; y < 10; ++y)
            ASSERT_TRUE(made->placeNewTerrain(0, x, y));
    // The forest lies in column 4, straight between the walker and the enemy headquarters at (4,
    // 0), so the shortest way north leads in front of the ambusher.
    forestAt(*made, 4, 4);
    ASSERT_TRUE(made->placeNewBuilding(0, 2, 4, 0));
    ASSERT_TRUE(made->placeNewUnit(0, 2, 4, 4));
    Unit* walker = made->placeNewUnit(0, 1, 4, 8);
    startMatch(std::move(made));
    GameMap& map = *currentMap();
    // Turn 1: player 1 sees the enemy in the forest and cannot move yet.
    walker->movement = 0;
    playTurn();
    // Player 2 lies in wait facing player 1 (south); it vanishes from sight.
    Unit& ambusher = *dynamic_cast<Unit*>(map.cellAt(4, 4)->objectAt(unitLayer));
    ASSERT_TRUE(applyAction(ambushAction(ambusher, 0)).applied);
    const std::vector<Cell*> cone = ambusher.ambushCone(0);
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    // Were the ambusher still in sight, the turn below would only show that a visible enemy is
    // avoided, not one that was seen a turn ago.
    ASSERT_FALSE(ambusher.isVisibleTo(player(1)));

    // Undoes the zero of turn 1, so that keeping out of the cone is a choice and not a lack of
    // steps.
    walker->movement = 5;
    const int32_t health = walker->health;
    for (const Action& action : playTurn())
        if (action.kind == ActionKind::move) {
            // Compares only the cells where moves end. The health check after the loop is for a
            // path that crosses the cone on its way.
            for (const Cell* watched : cone)
                EXPECT_FALSE(watched->x() == action.targetX && watched->y() == action.targetY);
        }
    EXPECT_EQ(walker->health, health) << "the ambush struck";
}

TEST_F(ComputerPlayerTest, BuysNothingItCannotAfford) {
    unitDefinitions()[0].cost = 300;
    unitDefinitions()[1].cost = 200;
    GameMap& map = startOn(5, 5);
    Building* hq = map.placeNewBuilding(0, 1, 1, 1);
    ASSERT_TRUE(map.placeNewBuilding(0, 2, 4, 4));
    hq->production = {0, 1};
    // Below the cheaper of the two prices, 200, so neither unit can be bought.
    player(1).glory = 150;
    EXPECT_FALSE(has(playTurn(), ActionKind::produce));
    EXPECT_EQ(player(1).glory, 150);

    // Player 1's turn was ended inside playTurn, so this ends player 2's and brings the turn back
    // to player 1.
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    // Set once the turn is player 1's again, so the change of turn cannot alter the sum: 250 pays
    // for unit 1 at 200 and not for unit 0 at 300.
    player(1).glory = 250;  // the scout only
    const std::vector<Action> actions = playTurn();
    ASSERT_TRUE(has(actions, ActionKind::produce));
    const auto bought =
        std::find_if(actions.begin(), actions.end(), [](const Action& a) { return a.kind == ActionKind::produce; });
    EXPECT_EQ(bought->value, 1);
    EXPECT_GE(player(1).glory, 0);
}

TEST_F(ComputerPlayerTest, PlaysACardThatMakesAUnitWithTheGloryItsBuildingsDoNotNeed) {
    // The headquarters makes a scout for 100; the card makes a unit for 200,
    // which is worth it only when the unit costs more than that.
    struct Case {
        int32_t glory, madeCost;
        bool played, bought;
    };
    // With 250 glory the scout leaves 150, too little for the card, whose unit is worth only 100
    // anyway. With 400 both fit: 400 - 100 - 200 leaves 100. In the last case the card's 200
    // brings a unit worth 300, and the 50 left over does not pay for a scout.
    for (const Case& c : {Case{250, 100, false, true}, Case{400, 100, true, true}, Case{250, 300, true, false}}) {
        unitDefinitions()[1].cost = 100;
        unitDefinitions()[0].cost = c.madeCost;
        CardInfo reinforcements;
        // The id, the key in cardDefinitions() and the number given to addCardToDeck must agree.
        reinforcements.id = 2;
        reinforcements.name = "Reinforcements";
        reinforcements.playCost = 200;
        // Produces unit 0, which is why madeCost is written to that definition and the scout's
        // price to definition 1.
        reinforcements.effects.push_back(std::make_shared<ObjectProducer>(unitLayer, 0));
        cardDefinitions()[2] = reinforcements;
        GameMap& map = startOn(6, 5);
        map.placeNewBuilding(0, 1, 1, 1)->production = {1};
        ASSERT_TRUE(map.placeNewBuilding(0, 2, 5, 4));
        player(1).addCardToDeck(2);
        player(1).glory = c.glory;
        const std::vector<Action> actions = playTurn();
        EXPECT_EQ(has(actions, ActionKind::playCard), c.played) << c.glory << " glory, a unit of " << c.madeCost;
        EXPECT_EQ(has(actions, ActionKind::produce), c.bought) << c.glory << " glory, a unit of " << c.madeCost;
    }
}

// The tutorial's opponent: with an enemy unit next to its own, a building to
// take and glory to spend, its whole turn is the end of it.
TEST_F(ComputerPlayerTest, APassiveSeatOnlyEndsItsTurn) {
    unitDefinitions()[0].captures = 1;
    unitDefinitions()[0].cost = 100;
    GameMap& map = startOn(6, 3);
    map.placeNewBuilding(0, 1, 0, 1)->production = {0};
    ASSERT_TRUE(map.placeNewBuilding(1, 0, 2, 1));
    map.placeNewUnit(0, 1, 2, 1)->startTurn();
    map.placeNewUnit(0, 1, 3, 1)->startTurn();
    ASSERT_TRUE(map.placeNewUnit(0, 2, 4, 1));
    player(1).addCardToDeck(0);
    // Compares the whole list, so one extra action of whatever kind fails, before or after the end
    // of turn.
    EXPECT_EQ(playTurn(ComputerLevel::passive), (std::vector<Action>{endTurnAction()}));
    EXPECT_EQ(matchRecord().actions.size(), 1u);
    // Player 0 stands for no owner here: the village stays neutral although a unit able to capture
    // it stands on it.
    EXPECT_EQ(static_cast<Building*>(map.cellAt(2, 1)->objectAt(buildingLayer))->owner(), map.player(0));
}

TEST_F(ComputerPlayerTest, TheUnitNearestTheFrontActsFirstWhateverTheMapsOrder) {
    for (const bool rearListedFirst : {true, false}) {
        GameMap& map = startOn(12, 3);
        ASSERT_TRUE(map.placeNewBuilding(0, 1, 0, 1));
        ASSERT_TRUE(map.placeNewBuilding(0, 2, 11, 1));
        const int32_t rear = 1, front = 4;
        // Only the order of placing differs between the two passes. The front unit is 7 steps from
        // the enemy headquarters at x = 11, the rear one 10.
        for (const int32_t x : rearListedFirst ? std::vector{rear, front} : std::vector{front, rear})
            map.placeNewUnit(0, 1, x, 1)->startTurn();
        const std::vector<Action> actions = playTurn();
        const auto move =
            std::find_if(actions.begin(), actions.end(), [](const Action& a) { return a.kind == ActionKind::move; });
        ASSERT_NE(move, actions.end());
        // Looks at where the first move starts, not where it goes, since that tells which unit
        // acted.
        EXPECT_EQ(move->x, front) << (rearListedFirst ? "rear" : "front") << " unit listed first";
    }
}

TEST_F(ComputerPlayerTest, EveryLevelChoosesOnlyLegalActions) {
    for (ComputerLevel level : {ComputerLevel::random, ComputerLevel::easy, ComputerLevel::normal}) {
        unitDefinitions()[0].captures = 1;
        unitDefinitions()[0].cost = 100;
        std::unique_ptr<GameMap> map = GameMap::create(10, 8, 2);
        for (int32_t x = 0; x < 10; ++x)
            for (int32_t y = 0; y < 8; ++y)
                ASSERT_TRUE(map->placeNewTerrain(x == 5 && y % 3 == 0 ? 1 : 0, x, y));
        map->placeNewBuilding(0, 1, 0, 3)->production = {0, 1};
        map->placeNewBuilding(0, 2, 9, 4)->production = {0, 1};
        ASSERT_TRUE(map->placeNewBuilding(1, 0, 5, 4));
        for (int32_t y = 1; y < 7; y += 2) {
            ASSERT_TRUE(map->placeNewUnit(y % 2, 1, 2, y));
            ASSERT_TRUE(map->placeNewUnit(0, 2, 7, y));
        }
        for (int32_t id = 1; id <= 2; ++id)
            for (int32_t card : {0, 1, 0, 1, 1, 0, 1})
                map->player(id)->addCardToDeck(card);
        // The fixed seed, 11, gives each level the same match setup and makes a failure
        // repeatable.
        startMatch(std::move(map), 11);
        // playTurn checks every action; both players play the level.
        for (int32_t turn = 0; turn < 30 && playersLeft() > 1; ++turn)
            playTurn(level);
    }
}

TEST_F(ComputerPlayerTest, OnlyAPersonsMoveCanBeTakenBack) {
    // The same quiet move, by a person and by a computer seat: the computer
    // never takes a move back, so none is kept for it.
    for (const bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "computer" : "person");
        GameMap& map = startOn(6, 3);
        Unit* mover = map.placeNewUnit(0, 1, 0, 1);
        ASSERT_TRUE(mover);
        mover->startTurn();
        // Set before the move is applied, as that is when it is settled whether the move is kept.
        // The person's pass shows that this very move can be taken back; without it, a false for
        // the computer would prove little.
        player(1).seat.computer = computer;
        ASSERT_TRUE(applyAction(moveAction(*mover, cell(1, 1))).applied);
        EXPECT_EQ(canUndoMove(), !computer);
    }
}

TEST_F(ComputerPlayerTest, SeatCommandSwitchesASeatAndSavesKeepIt) {
    // Three players, so that seat 3 is the last valid one and 4 the first beyond it.
    startOn(4, 4, 3);
    EXPECT_EQ(run("seat 2 computer"), (std::vector<std::string>{"Player 2 is now a computer."}));
    EXPECT_TRUE(player(2).seat.computer);
    // The command named no level, so this is the default.
    EXPECT_EQ(player(2).seat.level, ComputerLevel::normal);
    EXPECT_EQ(run("seat 3 computer random"), (std::vector<std::string>{"Player 3 is now a computer."}));
    EXPECT_EQ(player(3).seat.level, ComputerLevel::random);
    EXPECT_EQ(run("seat 2 computer passive"), (std::vector<std::string>{"Player 2 is now a computer."}));
    EXPECT_EQ(player(2).seat.level, ComputerLevel::passive);
    EXPECT_NE(matchStateText().find("computer=\"passive\""), std::string::npos);
    EXPECT_EQ(run("seat 2 human"), (std::vector<std::string>{"Player 2 is now a human."}));
    EXPECT_FALSE(player(2).seat.computer);
    // Taken after the accepted commands, so that the comparison below shows the refused ones
    // changed nothing.
    const std::string hash = stateHashLine();
    // A level after human is refused as well as an unknown one: only a computer's seat takes a
    // level.
    for (const char* bad : {"seat", "seat 2", "seat 2 robot", "seat 2 human normal", "seat 3 computer clever"})
        EXPECT_EQ(run(bad), (std::vector<std::string>{"Usage: seat N human|computer [random|easy|normal|passive]"}))
            << bad;
    EXPECT_EQ(run("seat 4 human"), (std::vector<std::string>{"No player 4 on this map."}));
    // Player 0 exists on a map as the owner of neutral things, but it has no seat to switch.
    EXPECT_EQ(run("seat 0 human"), (std::vector<std::string>{"No player 0 on this map."}));
    EXPECT_EQ(stateHashLine(), hash);
    // Seat 3 is still at random after the refused "clever", and the match text that carries it
    // names the level, not just that a computer plays.
    EXPECT_NE(matchStateText().find("computer=\"random\""), std::string::npos);
}

}  // namespace
}  // namespace varnholt::testing_dev
