/*
 * Checks what a player holds and how it is lost: glory, the card piles, buildings, units and the
 * headquarters. Most card tests use a lone Player, whose cards go from deck to hand to discard
 * pile and back into the deck when it runs out. Tests that need cells or captures run on the
 * battlefield fixture, where losing a headquarters can bring defeat. Card definitions are global,
 * so the tests that fill them clear them before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "game/definitions/definition_tables.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "tests/rules/battlefield.h"

namespace varnholt {
namespace {

using testing_rules::Battlefield;

// Players with objects on a map.
class PlayerOnMap : public Battlefield {};

std::vector<int32_t> idsOf(const Player::Pile& pile) {
    std::vector<int32_t> ids;
    for (const auto& card : pile)
        ids.push_back(card->id);
    return ids;
}

std::unique_ptr<Card> cardWith(int32_t id, int32_t playCost = 0) {
    auto card = std::make_unique<Card>(id);
    card->playCost = playCost;
    return card;
}

// The bit is 1 shifted by the id modulo 32: id 4 gives 16, id 31 the top bit, and id 32 wraps
// round to 1, the same bit as id 0.
TEST(Player, StartsWithGloryAliveAndItsBit) {
    for (const auto& [id, mask] : {std::pair{0, 1u}, {1, 2u}, {4, 16u}, {31, 0x80000000u}, {32, 1u}}) {
        const Player player(id);
        EXPECT_EQ(player.mask(), mask) << id;
        EXPECT_EQ(player.glory, 500);
        EXPECT_TRUE(player.alive());
        EXPECT_FALSE(player.headquarters());
        EXPECT_TRUE(player.ownedObjects().empty());
        EXPECT_TRUE(player.deck().empty() && player.hand().empty() && player.discardPile().empty());
    }
}

TEST(Player, EveryPlayerAMapCanHoldHasItsOwnColour) {
    EXPECT_FLOAT_EQ(Player(0).colour().g, 1.0f);
    EXPECT_FLOAT_EQ(Player(1).colour().g, 0.3f);
    EXPECT_FLOAT_EQ(Player(4).colour().b, 0.3f);
    // Each pair of ids is compared by its largest difference in a single channel, so two colours
    // may agree in two channels as long as the third differs by more than 0.15.
    for (int32_t a = 0; a <= 31; ++a) {
        for (int32_t b = a + 1; b <= 31; ++b) {
            const corvane::Color x = Player(a).colour(), y = Player(b).colour();
            const float apart = std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
            EXPECT_GT(apart, 0.15f) << a << " and " << b;
        }
    }
}

TEST(PlayerCards, DrawingFromAnEmptyDeckShufflesTheDiscardPileIn) {
    Player player(1);
    for (int32_t id : {7, 8, 9})
        player.takeCard(cardWith(id), Player::PileName::discardPile);
    player.random().seed(3);
    player.drawCard();
    EXPECT_TRUE(player.discardPile().empty());
    EXPECT_EQ(player.deck().size(), 2u);
    ASSERT_EQ(player.hand().size(), 1u);
    std::vector<int32_t> all = idsOf(player.deck());
    all.push_back(player.hand()[0]->id);
    // The shuffled order is not what is tested, only that no card is lost or doubled, hence the
    // sort.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(player.hand()[0]->owner, &player);

    // Drawing takes the deck's front; with nothing anywhere nothing happens.
    const int32_t front = player.deck()[0]->id;
    player.drawCard();
    EXPECT_EQ(player.hand().back()->id, front);
    player.drawCard();
    // The first draw left two cards in the deck and both are drawn by now. Deck and discard pile
    // are empty, so the hand stays at 3.
    player.drawCard();
    EXPECT_EQ(player.hand().size(), 3u);
}

TEST(PlayerCards, DiscardingOutsideTheHandDoesNothing) {
    Player player(1);
    for (int32_t id : {1, 2, 3})
        player.takeCard(cardWith(id), Player::PileName::hand);
    player.discardCard(3);
    player.discardCard(-1);
    EXPECT_EQ(idsOf(player.hand()), (std::vector<int32_t>{1, 2, 3}));
    // The argument is a position, not a card id: position 1 holds card 2, and the cards behind it
    // move up.
    player.discardCard(1);
    EXPECT_EQ(idsOf(player.hand()), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(idsOf(player.discardPile()), (std::vector<int32_t>{2}));
    player.discardRandomCard();
    player.discardRandomCard();
    player.discardRandomCard();  // empty hand: nothing
    EXPECT_TRUE(player.hand().empty());
    EXPECT_EQ(player.discardPile().size(), 3u);
}

TEST_F(PlayerOnMap, PlayingACardPaysOnlyWhatTheGloryCovers) {
    makeMap(2, 2);
    // The local variable hides the fixture's player() even in its own initializer, so this-> is
    // needed to reach the function.
    Player& player = this->player(1);
    player.takeCard(cardWith(4, 300), Player::PileName::hand);
    player.takeCard(cardWith(5, 100), Player::PileName::hand);
    // One short of the first card's price of 300. The other two calls name positions past the end
    // and before the start, and none of the three may change the hand.
    player.glory = 299;
    EXPECT_FALSE(player.playCard(0, cell(0, 0)));
    EXPECT_FALSE(player.playCard(2, cell(0, 0)));
    EXPECT_FALSE(player.playCard(-1, cell(0, 0)));
    EXPECT_EQ(player.hand().size(), 2u);
    player.glory = 300;
    EXPECT_TRUE(player.playCard(0, cell(0, 0)));
    EXPECT_EQ(player.glory, 0);
    EXPECT_EQ(idsOf(player.hand()), (std::vector<int32_t>{5}));
    EXPECT_EQ(idsOf(player.discardPile()), (std::vector<int32_t>{4}));
}

TEST(PlayerCards, UnknownCardIdsAddNothingAndCostNothing) {
    // Two definitions, 0 and 2: 1 is below the count but undefined, 2 is
    // defined but not below the count, -1 is a huge unsigned number.
    cardDefinitions().clear();
    cardDefinitions()[0].id = 0;
    cardDefinitions()[2].id = 2;
    Player player(1);
    for (int32_t id : {1, 2, -1}) {
        player.addCardToDeck(id);
        EXPECT_FALSE(player.purchaseCard(id));
    }
    EXPECT_TRUE(player.deck().empty());
    EXPECT_TRUE(player.discardPile().empty());
    EXPECT_EQ(player.glory, 500);
    cardDefinitions().clear();
}

// Play only moves cards between the piles: what a player holds stays within
// the limits a save is checked against.
TEST(PlayerCards, NoMoreCardsThanTheLimitsAreDealtBoughtOrDrawn) {
    cardDefinitions().clear();
    cardDefinitions()[0].id = 0;
    Player player(1);
    // Offers three cards beyond the limit; the surplus is simply not added.
    for (size_t i = 0; i < Player::cardLimit + 3; ++i)
        player.addCardToDeck(0);
    EXPECT_EQ(player.cardCount(), Player::cardLimit);
    player.glory = 1000;
    EXPECT_FALSE(player.purchaseCard(0));
    EXPECT_EQ(player.glory, 1000) << "nothing charged";
    for (size_t i = 0; i < Player::handLimit + 2; ++i)
        player.drawCard();
    EXPECT_EQ(player.hand().size(), Player::handLimit);
    player.discardCard(0);
    EXPECT_FALSE(player.purchaseCard(0)) << "the limit counts the hand and the discard pile too";
    EXPECT_EQ(player.cardCount(), Player::cardLimit);
    cardDefinitions().clear();
}

// The first capture takes 15 of the headquarters' 20 health and changes nothing else. The second
// transfers the building, sets its health back to 20 and defeats the owner. Defeat gives the mill
// to the neutral player and destroys the unit, but leaves the hand as it was.
TEST_F(PlayerOnMap, DefeatHandsBuildingsToTheNeutralPlayerAndRemovesUnits) {
    makeMap(5, 5, 2);
    int fallen = 0;
    Player* whoFell = nullptr;
    heard_.onFallen = [&](Player& player) {
        ++fallen;
        whoFell = &player;
    };
    Player& loser = player(1);
    Building& headquarters = buildingAt(1, 0, 0);
    loser.setHeadquarters(&headquarters);
    Building& mill = buildingAt(1, 1, 0);
    // Held through a watch because defeat destroys the unit and a reference to it would dangle.
    const ObjectWatch unit(unitAt(1, 2, 2));
    loser.takeCard(cardWith(3), Player::PileName::hand);

    // Captured: the headquarters goes to the captor, and with it the match.
    Unit& captor = unitAt(2, 0, 0);
    captor.capture(headquarters);
    EXPECT_EQ(headquarters.owner(), &loser);
    EXPECT_EQ(headquarters.health, 5);
    EXPECT_EQ(fallen, 0);
    EXPECT_TRUE(loser.alive());
    captor.capture(headquarters);

    EXPECT_EQ(fallen, 1);
    EXPECT_EQ(whoFell, &loser);
    EXPECT_FALSE(loser.alive());
    EXPECT_EQ(headquarters.owner(), &player(2));
    EXPECT_EQ(headquarters.health, 20);
    EXPECT_EQ(mill.owner(), &player(0));
    EXPECT_FALSE(unit.object());
    EXPECT_FALSE(cell(2, 2).objectAt(unitLayer));
    EXPECT_TRUE(loser.ownedObjects().empty());
    EXPECT_EQ(idsOf(loser.hand()), (std::vector<int32_t>{3}));
    EXPECT_EQ(cell(2, 2).viewerCount(loser), 0);

    loser.defeat();  // once only
    EXPECT_EQ(fallen, 1);
}

TEST_F(PlayerOnMap, TheNeutralPlayerAndTakingBackOnesOwnDefeatNobody) {
    makeMap(3, 3, 2);
    int fallen = 0;
    heard_.onFallen = [&](Player&) { ++fallen; };
    Building& neutralHeadquarters = buildingAt(0, 0, 0);
    player(0).setHeadquarters(&neutralHeadquarters);
    // A second neutral building, which must still be there once the first is taken: the neutral
    // player keeps the rest and stays alive.
    buildingAt(0, 1, 0);
    Building& ownHeadquarters = buildingAt(1, 2, 2);
    player(1).setHeadquarters(&ownHeadquarters);

    player(1).addOwned(ownHeadquarters);  // already its own
    EXPECT_TRUE(player(1).alive());
    EXPECT_EQ(player(1).headquarters(), &ownHeadquarters);

    player(1).addOwned(neutralHeadquarters);
    EXPECT_EQ(player(0).ownedObjects().size(), 1u);
    EXPECT_EQ(fallen, 0);
    EXPECT_TRUE(player(0).alive());
}

// At 15 health the mill falls to one capture. Its 50 glory then go to player 2, 500 + 50 = 550,
// while player 1's turn brings nothing.
TEST_F(PlayerOnMap, ACapturedBuildingPaysItsNewOwner) {
    makeMap(3, 3, 2);
    Building& mill = buildingAt(1, 1, 1, 15);
    mill.gloryMod = 50;
    Unit& captor = unitAt(2, 1, 1);
    captor.capture(mill);
    EXPECT_EQ(mill.owner(), &player(2));
    EXPECT_EQ(player(2).ownedObjects(), (std::vector<PlayerOwned*>{&captor, &mill}));
    EXPECT_TRUE(player(1).ownedObjects().empty());
    player(1).startTurn();
    EXPECT_EQ(player(1).glory, 500);
    player(2).startTurn();
    EXPECT_EQ(player(2).glory, 550);
    EXPECT_FALSE(captor.hasAttackedThisTurn());  // the captor got its turn too
}

}  // namespace
}  // namespace varnholt
