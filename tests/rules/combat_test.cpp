/*
 * Checks the rules of fighting on small maps: the damage formula, direct attacks with their
 * counter-blows, bombardment, the capture of buildings, attack ranges and ambushes. Tests of
 * single blows call attackUnit, bombard or capture directly. The ambush tests go the longer way:
 * move sends a walker along a row, entering a watched cell calls the ambusher as that cell's
 * listener, and the strike can stop or destroy the walker while its move is still running. Units
 * that may die are followed through an ObjectWatch, since a plain reference must not be read once
 * its unit is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "corvane/input_stack.h"
#include "game/map/cell.h"
#include "game/objects/combat.h"
#include "game/objects/object_watch.h"
#include "game/objects/unit.h"
#include "tests/rules/battlefield.h"

namespace varnholt {
namespace {

using testing_rules::Battlefield;
using Spot = std::pair<int32_t, int32_t>;

// Keeps the order of the cells, because the cone tests compare order as well as content. Pairs
// compare by value, so the expected lists can be written as plain coordinates.
std::vector<Spot> spotsOf(const std::vector<Cell*>& cells) {
    std::vector<Spot> spots;
    for (const Cell* cell : cells)
        spots.push_back({cell->x(), cell->y()});
    return spots;
}

class Combat : public Battlefield {};

TEST(Damage, AttackMinusDefenseAndNeverLessThanOne) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    // 3 against 4 would give -1 and is raised to 1. In the last row the difference is twice the
    // int32_t maximum, which the type cannot hold: the result has to stop at the maximum, not wrap
    // round to a negative number and end up as 1.
    const struct {
        int32_t attack, defense, damage;
    } cases[] = {{3, 4, 1}, {6, 4, 2}, {5, 1, 4}, {4, 4, 1}, {-5, 0, 1}, {most, -most, most}};
    for (const auto& c : cases) {
        Unit attacker, target;
        attacker.attack = c.attack;
        target.defense = c.defense;
        EXPECT_EQ(computeDamage(attacker, target), c.damage) << c.attack << " against " << c.defense;
    }
}

TEST_F(Combat, TheTargetStrikesBackOnlyFromWithinItsOwnRange) {
    // The range here is the target's own. At distance 1 a range of 2-3 is too long to answer, at
    // distance 2 a range of 1-1 is too short, and both ends of the range count as inside it.
    const struct {
        int32_t minRange, maxRange, distance;
        bool strikesBack;
    } cases[] = {{1, 1, 1, true}, {2, 3, 1, false}, {2, 3, 2, true}, {1, 1, 2, false}, {0, 3, 3, true}};
    for (const auto& c : cases) {
        // Each case needs a new map, as the attacker takes the unit slot of (0, 0) every time.
        makeMap(5, 1);
        Unit& attacker = unitAt(1, 0, 0);
        attacker.maxRange = 3;
        Unit& target = unitAt(2, c.distance, 0);
        target.minRange = c.minRange;
        target.maxRange = c.maxRange;
        attacker.attackUnit(target);
        EXPECT_EQ(attacker.health, c.strikesBack ? 9 : 10)
            << "range " << c.minRange << "-" << c.maxRange << " at " << c.distance;
        EXPECT_EQ(target.health, 9);
        EXPECT_TRUE(attacker.hasAttackedThisTurn());
    }
}

TEST_F(Combat, TheCounterAttackUsesTheDefendersAttackAgainstTheAttackersDefense) {
    makeMap(2, 1);
    Unit& attacker = unitAt(1, 0, 0);
    attacker.attack = 5;
    attacker.defense = 2;
    Unit& defender = unitAt(2, 1, 0);
    defender.attack = 3;
    defender.defense = 1;
    attacker.attackUnit(defender);
    // 5 - 1 takes the defender from 10 to 6, and 3 - 2 takes the attacker from 10 to 9. The four
    // stats all differ, so a blow that mixed up the two sides would miss these numbers.
    EXPECT_EQ(defender.health, 6);
    EXPECT_EQ(attacker.health, 9);
    EXPECT_EQ(attacker.kills, 0);
}

TEST_F(Combat, EveryBlowIsToldWithItsKindAndTheHealthBeforeAndAfter) {
    using Heard = testing_rules::RulesHeard::HeardStrike;
    makeMap(6, 1);
    Unit& attacker = unitAt(1, 0, 0);
    attacker.attack = 5;
    attacker.defense = 2;
    Unit& defender = unitAt(2, 1, 0);
    defender.attack = 3;
    defender.defense = 1;
    attacker.attackUnit(defender);
    // The gun fires twice without a startTurn between. The shot at the empty cell is reported too,
    // and the second still lands, so bombard itself does not hold a unit to one shot a turn.
    Unit& gun = unitAt(1, 3, 0);
    gun.bombard(*map_->cellAt(5, 0));  // nobody there
    gun.bombard(*map_->cellAt(1, 0));
    // Each row gives the kind, the x of the struck cell, whether anyone stood there, and the
    // health before and after. The bombardment starts from 6, what the attack left of the
    // defender, and the empty cell reports 0 and 0.
    EXPECT_EQ(heard_.strikes, (std::vector<Heard>{{StrikeKind::attack, 1, true, 10, 6},
                                                  {StrikeKind::counterAttack, 0, true, 10, 9},
                                                  {StrikeKind::bombardment, 5, false, 0, 0},
                                                  {StrikeKind::bombardment, 1, true, 6, 4}}));
}

TEST_F(Combat, AnAttackToExactlyZeroDestroysAndCountsAKill) {
    makeMap(3, 1);
    Unit& attacker = unitAt(1, 1, 0);
    attacker.attack = 5;
    Unit& target = unitAt(2, 0, 0);
    target.health = 1;
    // Taken while the target lives: after the attack the reference is dead, and only the watch can
    // tell that the object is gone.
    const ObjectWatch gone(target);
    attacker.attackUnit(target);
    EXPECT_FALSE(gone.object());
    EXPECT_FALSE(cell(0, 0).objectAt(unitLayer));
    EXPECT_EQ(attacker.kills, 1);
    EXPECT_EQ(attacker.health, 10);  // the dead strike no one back

    // A counter-attack that destroys the attacker counts no kill.
    Unit& strong = unitAt(2, 2, 0);
    strong.attack = 20;
    attacker.startTurn();
    const ObjectWatch attackerWatch(attacker);
    attacker.attackUnit(strong);
    EXPECT_FALSE(attackerWatch.object());
    EXPECT_EQ(strong.kills, 0);
    // The attacker's own blow landed before the counter-attack destroyed it, so the survivor is
    // down to 9.
    EXPECT_EQ(strong.health, 9);
    EXPECT_TRUE(player(1).ownedObjects().empty());
}

TEST_F(Combat, BombardmentDestroysAtZeroOrBelowWithoutAKill) {
    // A shot takes 1 here: 2 health leaves 1, 1 leaves exactly 0, and a unit already at 0 goes
    // below it. The last two must both end in destruction.
    for (const auto& [health, destroyed] : {std::pair{2, false}, {1, true}, {0, true}}) {
        makeMap(3, 1);
        Unit& gunner = unitAt(1, 0, 0);
        Unit& target = unitAt(2, 2, 0);
        target.health = health;
        const ObjectWatch watch(target);
        gunner.bombard(cell(2, 0));
        EXPECT_EQ(!watch.object(), destroyed) << health;
        // The target may only be read while the watch still finds it.
        if (watch.object()) {
            EXPECT_EQ(target.health, health - 1);
        }
        EXPECT_EQ(gunner.kills, 0);
        EXPECT_EQ(gunner.health, 10);  // nothing strikes back
        EXPECT_TRUE(gunner.hasAttackedThisTurn());
    }
    // Neither a unit of the gunner's own side nor an empty cell comes to harm, yet the shot still
    // uses up the attack.
    makeMap(3, 1);
    Unit& gunner = unitAt(1, 0, 0);
    Unit& friendly = unitAt(1, 2, 0);
    gunner.bombard(cell(2, 0));
    gunner.bombard(cell(1, 0));
    EXPECT_EQ(friendly.health, 10);
    EXPECT_TRUE(gunner.hasAttackedThisTurn());
}

TEST_F(Combat, CaptureTakesTwoStepsAndReturnsTheBuildingToFullHealth) {
    makeMap(2, 2);
    Building& fort = buildingAt(2, 0, 0, 20);
    fort.defense = 50;  // plays no part
    Unit& captor = unitAt(1, 0, 0);
    captor.capture(fort);
    // The first step takes 15 of the 20 health and leaves the owner as he was. The second wears
    // out the remaining 5, and only then does the fort change hands and get its 20 back.
    EXPECT_EQ(fort.health, 5);
    EXPECT_EQ(fort.owner(), &player(2));
    EXPECT_TRUE(captor.hasAttackedThisTurn());
    captor.capture(fort);
    EXPECT_EQ(fort.owner(), &player(1));
    EXPECT_EQ(fort.health, 20);
    // The old owner must also lose the sight the fort gave him, or he would go on seeing a cell he
    // no longer holds.
    EXPECT_EQ(cell(0, 0).viewerCount(player(2)), 0);
}

TEST_F(Combat, AttackRangeIsTheRingFromMinimumToMaximumDistance) {
    makeMap(7, 7);
    Unit& unit = unitAt(1, 3, 3);
    unit.minRange = 2;
    unit.maxRange = 3;
    const PathNodes cells = unit.attackableCells();
    // Distance counts steps along the axes: 8 cells lie at distance 2 and 12 at distance 3, and
    // from (3, 3) all 20 fit on the 7 by 7 map.
    EXPECT_EQ(cells.size(), 20u);
    for (const CellPathNode* node : cells) {
        const int32_t distance = std::abs(node->cell->x() - 3) + std::abs(node->cell->y() - 3);
        EXPECT_TRUE(distance >= 2 && distance <= 3);
    }
    unit.minRange = 0;
    unit.maxRange = 1;
    // With a minimum of 0 the unit's own cell belongs to the range and comes first, followed by
    // its 4 neighbours. A unit that stands on no cell has no range at all.
    EXPECT_EQ(unit.attackableCells().size(), 5u);
    EXPECT_EQ(unit.attackableCells()[0]->cell, &cell(3, 3));
    EXPECT_TRUE(Unit().attackableCells().empty());
}

TEST_F(Combat, AnAmbushConeWidensRowByRowInOrder) {
    makeMap(12, 12);
    Unit& scout = unitAt(1, 5, 5);
    // Direction 3 runs towards higher x. Row n has 2n - 1 cells, 1 + 3 + 5 = 9 here, each row
    // listed as its front cell, then the side of higher y outwards, then the side of lower y.
    EXPECT_EQ(spotsOf(scout.ambushCone(3)),
              (std::vector<Spot>{{6, 5}, {7, 5}, {7, 6}, {7, 4}, {8, 5}, {8, 6}, {8, 7}, {8, 4}, {8, 3}}));
    EXPECT_EQ(spotsOf(scout.ambushCone(0)).front(), Spot(5, 6));

    // Cut off by the edges: sides stop at the border, the cone at the first
    // front cell off the map.
    Unit& corner = unitAt(1, 0, 11);
    EXPECT_EQ(spotsOf(corner.ambushCone(3)), (std::vector<Spot>{{1, 11}, {2, 11}, {2, 10}, {3, 11}, {3, 10}, {3, 9}}));
    EXPECT_EQ(spotsOf(unitAt(1, 10, 5).ambushCone(3)), (std::vector<Spot>{{11, 5}}));
    // From (0, 11) directions 0 and 1 leave the map at the first step, while 4 and -1 are no
    // directions. All four give an empty cone.
    for (int32_t direction : {0, 1, 4, -1})
        EXPECT_TRUE(corner.ambushCone(direction).empty()) << direction;
}

TEST_F(Combat, AnAmbushFacingTheEdgeSetsNothingAndLeavesTheUnitFree) {
    makeMap(3, 3);
    Unit& scout = unitAt(1, 0, 0);
    // Direction 1 points off the map from x = 0, so the cone is empty. Setting it must not cost
    // the unit its turn, unlike the real cone set next.
    scout.setAmbush(scout.ambushCone(1));
    EXPECT_FALSE(scout.ambushing());
    EXPECT_FALSE(scout.turnOver());
    scout.setAmbush(scout.ambushCone(3));
    EXPECT_TRUE(scout.ambushing() && scout.turnOver());
    EXPECT_TRUE(cell(1, 0).hasListener(scout));
    // Removal has to take the unit off every cell it watched, otherwise a later arrival would call
    // a listener that no longer exists.
    map_->removeObject(&scout);
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
            EXPECT_FALSE(cell(x, y).hasListener(scout));
}

class AmbushTest : public Battlefield {
protected:
    // Player 2's ambushers watch (2, 0) from above; player 1's walker comes
    // along the top row.
    void SetUp() override {
        Battlefield::SetUp();
        makeMap(5, 3);
        playMatch();
    }
    // Takes the watched cells as given, not from a cone, so a test can let several ambushers share
    // a cell or one watch cells of its choice.
    Unit& ambusherAt(int32_t x, int32_t y, std::vector<Cell*> watched) {
        Unit& unit = unitAt(2, x, y);
        unit.setAmbush(std::move(watched));
        return unit;
    }
    // Player 1's walker, at (0, 0); walkAlongTheTop sends it to (4, 0), the
    // one shortest way.
    Unit& walkerAtTheStart() { return unitAt(1, 0, 0); }
    // move reports success even when an ambush cuts the walk short or destroys the walker on the
    // way, so where it ended has to be checked apart.
    void walkAlongTheTop(Unit& walker) { EXPECT_TRUE(move(walker, cell(4, 0))); }
};

TEST_F(AmbushTest, TheFirstEnemyEnteringIsStruckAndStopped) {
    Unit& ambusher = unitAt(2, 2, 1);
    ambusher.setAmbush(ambusher.ambushCone(2));  // (2, 0) only
    ASSERT_EQ(ambusher.ambushCells(), std::vector<Cell*>{&cell(2, 0)});
    ambusher.attack = 6;
    // A friend entering is let be.
    Unit& friendly = unitAt(2, 2, 0);
    EXPECT_EQ(friendly.health, 10);
    EXPECT_TRUE(ambusher.ambushing());
    ASSERT_TRUE(map_->removeObject(&friendly));

    Unit& walker = walkerAtTheStart();
    walkAlongTheTop(walker);
    EXPECT_EQ(walker.cell(), &cell(2, 0));
    // An attack of 6 takes 2 health. The walk ends on the watched cell, with the rest of the path
    // dropped and the turn over.
    EXPECT_EQ(walker.health, 8);
    EXPECT_TRUE(walker.turnOver());
    EXPECT_TRUE(walker.path().empty());
    EXPECT_EQ(ambusher.health, 9);  // the walker struck back
    EXPECT_FALSE(ambusher.ambushing());
    runFrames(2);  // the two steps shown
    EXPECT_EQ(corvane::catcherCount(), 0u);

    // Sprung once: the next enemy passes unharmed (back one cell, then
    // across the cell again in the next turn).
    walker.startTurn();
    ASSERT_TRUE(move(walker, cell(1, 0)));
    walker.startTurn();
    ASSERT_TRUE(move(walker, cell(3, 0)));
    EXPECT_EQ(walker.cell(), &cell(3, 0));
    EXPECT_EQ(walker.health, 8);
}

TEST_F(AmbushTest, AWalkerDestroyedInsideItsOwnStepIsTouchedNoMore) {
    Unit& ambusher = ambusherAt(2, 1, {&cell(2, 0)});
    Unit& walker = walkerAtTheStart();
    walker.health = 1;
    const ObjectWatch watch(walker);
    // The strike lands while move is still working on this walker. Nothing after it may touch the
    // unit, and no input catcher may stay behind, here checked without running a frame.
    walkAlongTheTop(walker);
    EXPECT_FALSE(watch.object());
    EXPECT_FALSE(cell(2, 0).objectAt(unitLayer));
    EXPECT_EQ(ambusher.kills, 1);
    EXPECT_EQ(corvane::catcherCount(), 0u);
    EXPECT_TRUE(player(1).ownedObjects().empty());
}

TEST_F(AmbushTest, TwoAmbushersStrikeInListenerOrderWhileTheTargetLives) {
    Unit& above = ambusherAt(2, 1, {&cell(2, 0)});
    Unit& below = ambusherAt(2, 2, {&cell(2, 0)});
    const bool aboveFirst = static_cast<CellEventListener*>(&above) < static_cast<CellEventListener*>(&below);
    Unit& first = aboveFirst ? above : below;
    Unit& second = aboveFirst ? below : above;

    Unit& walker = walkerAtTheStart();
    walkAlongTheTop(walker);
    EXPECT_EQ(walker.health, 8);
    EXPECT_FALSE(first.ambushing() || second.ambushing());

    // When the first strike destroys the target, the second never fires.
    first.startTurn();
    second.startTurn();
    // Set in this order because listeners are called in the order they came to the cell.
    first.setAmbush({&cell(2, 0)});
    second.setAmbush({&cell(2, 0)});
    ASSERT_TRUE(map_->removeObject(&walker));
    Unit& frail = walkerAtTheStart();
    frail.health = 1;
    walkAlongTheTop(frail);
    EXPECT_EQ(first.kills, 1);
    EXPECT_EQ(second.kills, 0);
    // The second ambusher is never offered the destroyed target, so its ambush stays set for the
    // next enemy.
    EXPECT_TRUE(second.ambushing());
}

TEST_F(AmbushTest, AnAmbusherKilledByTheCounterAttackIsNotCalledAgain) {
    Unit& doomed = ambusherAt(2, 1, {&cell(2, 0), &cell(3, 0)});
    doomed.health = 1;
    Unit& other = ambusherAt(3, 1, {&cell(3, 0)});
    const ObjectWatch watch(doomed);
    Unit& walker = walkerAtTheStart();
    // The ambusher strikes first for 1, then the answer of 10 kills it in the middle of its own
    // listener call. It also watched (3, 0), and must vanish from that cell as well.
    walker.attack = 10;
    walker.health = 30;
    walkAlongTheTop(walker);
    EXPECT_FALSE(watch.object());
    EXPECT_EQ(walker.kills, 0);  // a counter-attack counts none
    EXPECT_EQ(walker.cell(), &cell(2, 0));
    EXPECT_TRUE(walker.turnOver());

    // On with the next turn: (3, 0) is still watched by the other ambusher only.
    walker.startTurn();
    ASSERT_TRUE(move(walker, cell(3, 0)));
    // One blow from each ambusher. A third point lost would mean the dead one was still listening
    // at (3, 0).
    EXPECT_EQ(walker.health, 30 - 1 - 1);
    EXPECT_FALSE(other.ambushing());
}

}  // namespace
}  // namespace varnholt
