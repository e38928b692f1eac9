/*
 * Checks cards from their XML description to their result on the board. Effects are either read
 * from XML or built in place, entered in the shared card table and turned into a card in a
 * player's hand, which is then played on a cell. The tests look at what a play changed: the pieces
 * on the cell, the hands, the discard piles and the glory of both players. That table and the ones
 * for units, buildings and terrain are global, so the fixtures empty them around each test, and a
 * definition has to be in its table before a card or piece is made from it. The last fixture loads
 * the game's own data file instead and holds its cards to the same rules.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "corvane/console.h"
#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/cards/card_target.h"
#include "game/content/card_reader.h"
#include "game/content/definitions_loader.h"
#include "game/definitions/definition_tables.h"
#include "game/objects/object_watch.h"
#include "game/objects/terrain.h"
#include "tests/rules/battlefield.h"
#include "tests/support/run_program.h"

namespace varnholt {
namespace {

using testing_rules::Battlefield;
using Effects = std::vector<std::shared_ptr<const CardEffect>>;

// The text must hold a root element, because the first child is dereferenced without a check and a
// parse error is only recorded, not stopped at. The XML document lives only for this call, while
// the card description is returned by value.
CardInfo readCard(const std::string& xml) {
    TiXmlDocument document;
    document.Parse(xml.c_str());
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    return readCardInfo(*document.FirstChildElement());
}

// Players playing cards on a map of open ground; player 1 holds the cards.
class CardsTest : public Battlefield {
protected:
    // The base goes first because it puts the map and events in a known state. The card table has
    // to start empty, since deal() takes its ids from the table's size.
    void SetUp() override {
        Battlefield::SetUp();
        corvane::consoleReset();
        cardDefinitions().clear();
    }
    // Undoes SetUp in reverse, with the base last because it ends the match and drops the map.
    void TearDown() override {
        cardDefinitions().clear();
        corvane::consoleReset();
        Battlefield::TearDown();
    }

    // Defines a card with these effects and deals one to the player's hand.
    Card& deal(Player& holder, Effects effects, int32_t playCost = 0) {
        // The next id is the number of cards defined so far: 0 for the first, 1 for the second.
        // This is free only while the ids run from 0 without gaps; a table holding only id 1 has
        // size 1, so its card would be overwritten.
        const int32_t id = static_cast<int32_t>(cardDefinitions().size());
        CardInfo& info = cardDefinitions()[id];
        info.id = id;
        info.playCost = playCost;
        info.effects = std::move(effects);
        // The table entry must be complete before this call, because createCard finds the effects
        // and the cost by id. The returned reference relies on takeCard putting the new card at
        // the end of the hand, and it holds only as long as that card exists.
        holder.takeCard(createCard(id), Player::PileName::hand);
        return *holder.hand().back();
    }

    // Deals the card to player 1 and plays it on the cell.
    bool play(Cell& target, Effects effects, int32_t playCost = 0) {
        deal(player(1), std::move(effects), playCost);
        // The last index is the card just dealt. Refused cards stay in the hand, so a fixed index
        // 0 would play an older card after an earlier refusal.
        return player(1).playCard(static_cast<int32_t>(player(1).hand().size()) - 1, target);
    }
};

// The arguments are deduced, and a bare {} has no type to deduce. Callers therefore write
// std::vector<int32_t>{} for an empty list of legal kinds.
template <class Effect, class... Args>
std::shared_ptr<const CardEffect> effect(Args... args) {
    return std::make_shared<const Effect>(args...);
}

TEST(CardReading, EffectsComeTypeByTypeWhateverTheFileOrder) {
    // The nine effects are deliberately shuffled, with the two StatChangers far apart and
    // LineAttack first. The expected list groups them by type, which shows that the reader sorts
    // by kind and not by position.
    const CardInfo info = readCard(
        "<Card purchasecost=\"200\" playcost=\"150\"><LineAttack minRange=\"1\" maxRange=\"4\" damage=\"5\" "
        "heal=\"0\" maxTargets=\"3\"/><Description>Does much</Description>"
        "<GloryRemover modifier=\"250\"/><ObjectProducer layer=\"2\" id=\"4\"/>"
        "<BurstAttack minRange=\"1\" maxRange=\"2\" damage=\"3\" heal=\"1\" burst=\"2\"/>"
        "<StatChanger stat=\"0\" modifier=\"3\" layer=\"2\"><Legal><a>1</a><b>4</b></Legal></StatChanger>"
        "<CardDiscarder cards=\"2\"/><SpecialAttack minRange=\"2\" maxRange=\"3\" damage=\"4\" heal=\"0\"/>"
        "<UnitPromoter exp=\"2\" newID=\"6\"><Legal><U>0</U><U>3</U></Legal></UnitPromoter>"
        "<StatChanger stat=\"5\" modifier=\"-1\" layer=\"1\"/><ID>12</ID><Name>Everything</Name></Card>");
    EXPECT_EQ(info.id, 12);
    EXPECT_EQ(info.name, "Everything");
    EXPECT_EQ(info.description, "Does much");
    EXPECT_EQ(info.purchaseCost, 200);
    EXPECT_EQ(info.playCost, 150);
    // typeid of the dereferenced pointer gives the effect's real class, not CardEffect. Collecting
    // names lets one comparison cover both the order and the count.
    std::vector<std::string> kinds;
    for (const auto& e : info.effects)
        kinds.push_back(typeid(*e).name());
    EXPECT_EQ(kinds, (std::vector<std::string>{
                         typeid(StatChanger).name(), typeid(StatChanger).name(), typeid(UnitPromoter).name(),
                         typeid(GloryRemover).name(), typeid(CardDiscarder).name(), typeid(ObjectProducer).name(),
                         typeid(SpecialAttack).name(), typeid(BurstAttack).name(), typeid(LineAttack).name()}));
    // Fatal, because the fixed indexes 0 to 8 below would run past the end of a shorter list. A
    // wrong type at an index throws from the reference cast and fails the test as well.
    ASSERT_EQ(info.effects.size(), 9u);

    // Each type keeps its document order and every value it is given.
    const auto& first = dynamic_cast<const StatChanger&>(*info.effects[0]);
    EXPECT_EQ(std::vector<int32_t>({first.stat, first.modifier, first.layer}), std::vector<int32_t>({0, 3, 2}));
    // The children of Legal are tagged a and b here and U further down, so the values count and
    // not the tag names.
    EXPECT_EQ(first.legal, (std::vector<int32_t>{1, 4}));
    const auto& second = dynamic_cast<const StatChanger&>(*info.effects[1]);
    EXPECT_EQ(std::vector<int32_t>({second.stat, second.modifier, second.layer}), std::vector<int32_t>({5, -1, 1}));
    // A missing Legal element gives an empty list. The play tests below pass such lists to
    // StatChanger and it still acts on default units, so empty means no restriction there.
    EXPECT_TRUE(second.legal.empty());
    const auto& promoter = dynamic_cast<const UnitPromoter&>(*info.effects[2]);
    EXPECT_EQ(promoter.requiredKills, 2);
    EXPECT_EQ(promoter.newId, 6);
    EXPECT_EQ(promoter.legal, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(dynamic_cast<const GloryRemover&>(*info.effects[3]).amount, 250);
    EXPECT_EQ(dynamic_cast<const CardDiscarder&>(*info.effects[4]).cards, 2);
    const auto& producer = dynamic_cast<const ObjectProducer&>(*info.effects[5]);
    EXPECT_EQ(std::vector<int32_t>({producer.layer, producer.id}), std::vector<int32_t>({2, 4}));
    const auto& special = dynamic_cast<const SpecialAttack&>(*info.effects[6]);
    EXPECT_EQ(std::vector<int32_t>({special.minRange, special.maxRange, special.damage, special.heal}),
              std::vector<int32_t>({2, 3, 4, 0}));
    EXPECT_EQ(dynamic_cast<const BurstAttack&>(*info.effects[7]).burst, 2);
    const auto& line = dynamic_cast<const LineAttack&>(*info.effects[8]);
    EXPECT_EQ(std::vector<int32_t>({line.maxRange, line.damage, line.maxTargets}), std::vector<int32_t>({4, 5, 3}));
}

TEST_F(CardsTest, AGloryRemoverWrittenFirstStillActsAfterTheStatChanger) {
    // The card file's order would take the glory and then fail on the
    // building; the fixed order fails first and takes nothing.
    cardDefinitions()[0] = readCard(
        "<Card playcost=\"0\"><ID>0</ID><GloryRemover modifier=\"100\"/>"
        "<StatChanger stat=\"0\" modifier=\"1\" layer=\"2\"/></Card>");
    makeMap(2, 2);
    buildingAt(2, 1, 1);
    player(1).addCardToDeck(0);
    player(1).drawCard();
    // The cell holds only a building, and attack (stat 0) is not a stat a building has, so the
    // StatChanger fails.
    EXPECT_FALSE(player(1).playCard(0, cell(1, 1)));
    // Players start with 500 glory. Had the remover run first, this would be 400.
    EXPECT_EQ(player(2).glory, 500);
}

TEST_F(CardsTest, ACardThatFailsHalfWayKeepsWhatTookPlaceAndIsNeitherPaidNorDiscarded) {
    makeMap(2, 2);
    Unit& unit = unitAt(1, 0, 0);
    buildingAt(2, 0, 0);
    const Card& card = deal(player(1), {effect<StatChanger>(0, 2, 2, std::vector<int32_t>{})}, 100);
    // The unit takes the change first, going from 3 to 5 attack, and then the building on the same
    // cell refuses stat 0. The card as a whole fails although one piece has changed.
    EXPECT_FALSE(player(1).playCard(0, cell(0, 0)));
    EXPECT_EQ(unit.attack, 5);
    EXPECT_EQ(player(1).glory, 500);
    ASSERT_EQ(player(1).hand().size(), 1u);
    // Comparing addresses shows that the very same card is still in the hand, not a copy put back.
    EXPECT_EQ(player(1).hand()[0].get(), &card);
    EXPECT_TRUE(player(1).discardPile().empty());

    // It can be played again, and without a building in the way it succeeds.
    EXPECT_FALSE(player(1).playCard(0, cell(0, 0)));
    // The second failure adds 2 again, from 5 to 7, so repeated attempts pile up on the unit.
    EXPECT_EQ(unit.attack, 7);
    player(1).glory = 100;  // exactly the play cost
    // Moves the unit to a cell without a building, leaving nothing there to refuse the stat. The
    // third play then brings attack from 7 to 9 and is the first one paid for.
    cell(1, 1).place(*cell(0, 0).objectAt(unitLayer));
    EXPECT_TRUE(player(1).playCard(0, cell(1, 1)));
    EXPECT_EQ(unit.attack, 9);
    EXPECT_EQ(player(1).glory, 0);
    EXPECT_TRUE(player(1).hand().empty());
    ASSERT_EQ(player(1).discardPile().size(), 1u);
    EXPECT_EQ(player(1).discardPile()[0].get(), &card);
}

TEST_F(CardsTest, ARefusedCardLeavesEveryHandDiscardPileAndGloryAsTheyWere) {
    // Each card acts on a building's owner first, then makes a building on
    // the cell, which is refused: the cell already has one.
    BuildingInfo depot;
    depot.id = 3;
    buildingDefinitions()[3] = depot;
    // Effects dealt directly run in the order given here, without the reader's sorting. The first
    // one therefore has its turn before the ObjectProducer meets the occupied building slot.
    const auto refusedAfter = [](std::shared_ptr<const CardEffect> first) {
        return Effects{std::move(first), effect<ObjectProducer>(buildingLayer, 3)};
    };
    struct Case {
        // The source line of the table row, shown by the trace so that a failure inside the loop
        // names its case.
        int line;
        int32_t buildingOwner;
        Effects effects;
    };
    const Case cases[] = {
        {__LINE__, 1, refusedAfter(effect<CardDiscarder>(INT_MAX))},  // the own hand, this card included
        {__LINE__, 2, refusedAfter(effect<CardDiscarder>(2))},
        {__LINE__, 2, refusedAfter(effect<GloryRemover>(300))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        // Each case gets a new map and with it new players, with 500 glory and empty piles. The
        // card table is kept, so deal() goes on to fresh ids.
        makeMap(2, 1);
        buildingAt(c.buildingOwner, 0, 0);
        for (Player* holder : {&player(1), &player(2)}) {
            for (int32_t i = 0; i < 3; ++i)
                holder->takeCard(std::make_unique<Card>(),
                                 i == 0 ? Player::PileName::discardPile : Player::PileName::hand);
        }
        // Player 1 already holds two blank cards, so this one lands at index 2 and the blank dealt
        // next at index 3. With a card on either side, putting it back at the wrong place would
        // show as a changed hand.
        deal(player(1), c.effects, 50);
        deal(player(1), {});
        // Taken after all dealing and just before the play. Entry 0 is player 1 and entry 1 is
        // player 2, hence the id - 1 below.
        std::vector<Player::CardState> before;
        for (Player* holder : {&player(1), &player(2)})
            before.push_back(holder->cardState());

        EXPECT_FALSE(player(1).playCard(2, cell(0, 0)));
        for (int32_t id : {1, 2}) {
            const Player::CardState after = player(id).cardState();
            EXPECT_EQ(after.hand, before[static_cast<size_t>(id - 1)].hand) << "player " << id;
            EXPECT_EQ(after.discardPile, before[static_cast<size_t>(id - 1)].discardPile) << "player " << id;
            // Neither the play cost of 50 nor the remover's 300 may show: 450 or 200 here would
            // mean that part of the refused play was kept.
            EXPECT_EQ(after.glory, 500) << "player " << id;
        }
    }
}

TEST_F(CardsTest, EachStatCodeChangesItsOneFieldOrIsRefused) {
    makeMap(2, 1);
    struct Case {
        int32_t stat;
        // A code may reach both kinds of piece: stat 5 is defense, index 4 for the unit and index
        // 0 for the building. Code 4 lies inside the range but belongs to neither.
        int unitField;      // index into the unit's fields below, or -1 for refused
        int buildingField;  // index into the building's fields below, or -1
    };
    // Unit: attack, minRange, maxRange, movement, defense, health, maxHealth, sight.
    // Building: defense, health, sight, gloryMod.
    const Case cases[] = {{0, 0, -1}, {1, 1, -1}, {2, 2, -1}, {3, 3, -1}, {4, -1, -1},  {5, 4, 0},
                          {6, 5, 1},  {7, 6, -1}, {8, 7, 2},  {9, -1, 3}, {10, -1, -1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        Unit& unit = unitAt(1, 0, 0);
        // Below the maximum of 10, so that adding 3 gives 8. At full health the cap would hide the
        // change and stat 6 would look refused.
        unit.health = 5;
        Building& building = buildingAt(2, 1, 0);
        building.health = 5;
        // Captures by reference, so calling it again after the change reads the new values.
        // Everything is listed as float so that gloryMod fits beside the whole numbers.
        auto unitFields = [&] {
            return std::vector<float>{float(unit.attack),    float(unit.minRange), float(unit.maxRange),
                                      float(unit.movement),  float(unit.defense),  float(unit.health),
                                      float(unit.maxHealth), float(unit.sight)};
        };
        auto buildingFields = [&] {
            return std::vector<float>{float(building.defense), float(building.health), float(building.sight),
                                      building.gloryMod};
        };
        // Starts from the values before the change and moves only the one named field. Comparing
        // whole lists afterwards also catches a code that touches a second field; raising
        // maxHealth, for example, must leave health alone.
        std::vector<float> unitExpected = unitFields(), buildingExpected = buildingFields();
        if (c.unitField >= 0) unitExpected[static_cast<size_t>(c.unitField)] += 3;
        if (c.buildingField >= 0) buildingExpected[static_cast<size_t>(c.buildingField)] += 3;

        // Layer 0 is the terrain layer, yet both calls below are expected to work by stat code
        // alone. These two methods do not let the layer decide.
        const StatChanger changer(c.stat, 3, 0, {});
        EXPECT_EQ(changer.applyToUnit(unit), c.unitField >= 0) << "stat " << c.stat;
        EXPECT_EQ(changer.applyToBuilding(building), c.buildingField >= 0) << "stat " << c.stat;
        EXPECT_EQ(unitFields(), unitExpected) << "stat " << c.stat;
        EXPECT_EQ(buildingFields(), buildingExpected) << "stat " << c.stat;
        // Frees both cells, since the next case places a new unit and building on them.
        map_->removeObject(&unit);
        map_->removeObject(&building);
    }
}

TEST_F(CardsTest, HealthStopsAtTheMaximumAndAUnitWithoutHealthLeavesTheMap) {
    makeMap(3, 1);
    Unit& unit = unitAt(1, 0, 0);
    unit.health = 8;
    Building& building = buildingAt(1, 1, 0, 10);
    building.health = 8;
    // 8 + 5 would be 13, and the unit's maximum of 10 holds it back. The building was made with a
    // maximum of 10 too, so it ends the same way.
    EXPECT_TRUE(play(cell(0, 0), {effect<StatChanger>(6, 5, 2, std::vector<int32_t>{})}));
    EXPECT_EQ(unit.health, 10);
    EXPECT_TRUE(play(cell(1, 0), {effect<StatChanger>(6, 5, 1, std::vector<int32_t>{})}));
    EXPECT_EQ(building.health, 10);

    // Brought to 0 by a card, the unit is gone, with the cells it saw.
    const ObjectWatch watch(unit);
    EXPECT_TRUE(play(cell(0, 0), {effect<StatChanger>(6, -10, 2, std::vector<int32_t>{})}, 50));
    EXPECT_FALSE(watch.object());
    EXPECT_FALSE(cell(0, 0).objectAt(unitLayer));
    EXPECT_EQ(player(1).ownedObjects(), (std::vector<PlayerOwned*>{&building}));
    // Zero requires the removed unit's sight to be taken back, and it also shows that the building
    // one cell away does not see this far.
    EXPECT_EQ(cell(0, 0).viewerCount(player(1)), 0);
    EXPECT_EQ(player(1).glory, 450);
}

TEST_F(CardsTest, StatsStopAtTheEndsOfTheirRange) {
    makeMap(1, 1);
    Unit& unit = unitAt(1, 0, 0);
    Building& building = buildingAt(1, 0, 0);
    // The first round overflows from ordinary values, such as 3 + INT_MAX for attack. The second
    // starts from what the first left, so adding at the limit itself is covered too.
    for (int i = 0; i < 2; ++i) {
        // Stat 6 is left out because health is bounded by maxHealth, which has to grow first; it
        // is tried at the end. Codes 4 and 9 are missing because a unit refuses them.
        for (int32_t stat : {0, 1, 2, 3, 5, 7, 8}) {
            EXPECT_TRUE(StatChanger(stat, INT_MAX, 2, {}).applyToUnit(unit));
        }
        EXPECT_TRUE(StatChanger(5, INT_MIN, 1, {}).applyToBuilding(building));
    }
    EXPECT_EQ(unit.attack, INT_MAX);
    EXPECT_EQ(unit.maxHealth, INT_MAX);
    EXPECT_EQ(unit.sight, INT_MAX);
    EXPECT_EQ(building.defense, INT_MIN);
    // maxHealth is now INT_MAX, so only the end of the range stops 10 + INT_MAX.
    EXPECT_TRUE(StatChanger(6, INT_MAX, 2, {}).applyToUnit(unit));
    EXPECT_EQ(unit.health, INT_MAX);
}

TEST_F(CardsTest, AGloryRemoverTakesFromTheBuildingsOwnerDownToZero) {
    makeMap(2, 1);
    buildingAt(2, 0, 0);
    player(2).glory = 200;
    // 200 - 300 stops at 0 instead of becoming a debt of 100.
    EXPECT_TRUE(play(cell(0, 0), {effect<GloryRemover>(300)}));
    EXPECT_EQ(player(2).glory, 0);

    // Without a building there is nobody to take from; the card still works.
    EXPECT_TRUE(play(cell(1, 0), {effect<GloryRemover>(300)}, 20));
    EXPECT_EQ(player(1).glory, 480);
    EXPECT_EQ(player(2).glory, 0);

    // What is left is kept down to 1; one that gives (a negative amount)
    // stops at the top of the range.
    player(2).glory = 300;
    EXPECT_TRUE(play(cell(0, 0), {effect<GloryRemover>(299)}));
    EXPECT_EQ(player(2).glory, 1);
    player(2).glory = INT_MAX - 5;
    // Taking -10 from INT_MAX - 5 means adding 10, which would pass the top by 5.
    EXPECT_TRUE(play(cell(0, 0), {effect<GloryRemover>(-10)}));
    EXPECT_EQ(player(2).glory, INT_MAX);
}

TEST_F(CardsTest, ACardDiscarderOnOnesOwnBuildingEmptiesOnesOwnHand) {
    makeMap(2, 1);
    buildingAt(1, 0, 0);
    buildingAt(2, 1, 0);
    for (int32_t i = 0; i < 3; ++i)
        player(2).takeCard(std::make_unique<Card>(), Player::PileName::hand);
    // Player 2 owns this building and so loses two of three cards, although player 1 played the
    // card.
    EXPECT_TRUE(play(cell(1, 0), {effect<CardDiscarder>(2)}));
    EXPECT_EQ(player(2).hand().size(), 1u);
    EXPECT_EQ(player(2).discardPile().size(), 2u);

    // The card itself may be among those discarded; it is paid once and
    // nothing else leaves the hand for it. A huge count ends at once.
    player(1).takeCard(std::make_unique<Card>(), Player::PileName::hand);
    EXPECT_TRUE(play(cell(0, 0), {effect<CardDiscarder>(INT_MAX)}, 10));
    EXPECT_TRUE(player(1).hand().empty());
    EXPECT_EQ(player(1).discardPile().size(), 3u);  // the first card, the other one, this one
    EXPECT_EQ(player(1).glory, 490);
}

TEST_F(CardsTest, AUnitPromoterNeedsTheKillsAndALegalKind) {
    UnitInfo veteran;
    veteran.id = 5;
    veteran.name = "veteran";
    veteran.health = 30;
    veteran.attack = 9;
    unitDefinitions()[5] = veteran;
    makeMap(2, 1);
    // A default unit has kind 0, which is what the legal lists below are matched against.
    Unit& unit = unitAt(1, 0, 0);
    unit.kills = 1;
    unit.health = 4;
    const ObjectWatch watch(unit);
    const auto promoter = effect<UnitPromoter>(2, 5, std::vector<int32_t>{3, 0});
    // One kill is short of the two required. The refused card stays at index 0 of the hand, where
    // it waits to be played later with its cost of 100.
    EXPECT_FALSE(play(cell(0, 0), {promoter}, 100));
    unit.kills = 2;
    // The unit now has enough kills, but the list holds only kind 3, so the kind alone causes this
    // refusal.
    EXPECT_FALSE(play(cell(0, 0), {effect<UnitPromoter>(2, 5, std::vector<int32_t>{3})}));
    // A kind with no definition would leave the cell empty: refused.
    EXPECT_FALSE(play(cell(0, 0), {effect<UnitPromoter>(2, 77, std::vector<int32_t>{0})}));
    ASSERT_TRUE(watch.object());
    EXPECT_EQ(player(1).glory, 500);

    // Plays the first promoter card again, now that the unit has two kills and kind 0 is in its
    // list. The two cards refused since then sit behind it in the hand.
    EXPECT_TRUE(player(1).playCard(0, cell(0, 0)));
    EXPECT_FALSE(watch.object());
    // Promotion replaces the unit instead of changing it, so the new one must be fetched from the
    // cell; the old reference is dead. Its health is the definition's 30 and not the 4 left to the
    // old unit, and its kills start again at 0.
    auto* promoted = dynamic_cast<Unit*>(cell(0, 0).objectAt(unitLayer));
    ASSERT_TRUE(promoted);
    EXPECT_EQ(promoted->id, 5);
    EXPECT_EQ(promoted->owner(), &player(1));
    EXPECT_EQ(promoted->health, 30);
    EXPECT_EQ(promoted->attack, 9);
    EXPECT_EQ(promoted->kills, 0);
    EXPECT_EQ(player(1).ownedObjects(), (std::vector<PlayerOwned*>{promoted}));
    EXPECT_EQ(player(1).glory, 400);
}

TEST_F(CardsTest, AnObjectProducerMakesObjectsForTheCardsOwnerOnFreeSlotsOnly) {
    UnitInfo scout;
    scout.id = 3;
    scout.health = 7;
    unitDefinitions()[3] = scout;
    BuildingInfo tower;
    tower.id = 4;
    tower.health = 12;
    buildingDefinitions()[4] = tower;
    TerrainInfo swamp;
    swamp.id = 6;
    swamp.movementCosts.fill(3);
    terrainDefinitions()[6] = swamp;
    makeMap(3, 1);
    unitAt(2, 0, 0);

    // The unit slot is occupied by player 2's unit. Nothing made for player 1 may remain
    // afterwards, which is why the owned objects are checked besides the glory.
    EXPECT_FALSE(play(cell(0, 0), {effect<ObjectProducer>(2, 3)}, 100));  // taken
    EXPECT_EQ(player(1).glory, 500);
    EXPECT_TRUE(player(1).ownedObjects().empty());
    EXPECT_FALSE(play(cell(1, 0), {effect<ObjectProducer>(2, 99)}));  // no such unit
    EXPECT_FALSE(play(cell(1, 0), {effect<ObjectProducer>(3, 3)}));   // no such layer
    EXPECT_FALSE(cell(1, 0).objectAt(unitLayer));

    EXPECT_TRUE(play(cell(1, 0), {effect<ObjectProducer>(2, 3)}));
    // A cell has a separate slot for each layer, so a building fits where the unit was just made.
    EXPECT_TRUE(play(cell(1, 0), {effect<ObjectProducer>(1, 4)}));
    auto* unit = dynamic_cast<Unit*>(cell(1, 0).objectAt(unitLayer));
    auto* building = dynamic_cast<Building*>(cell(1, 0).objectAt(buildingLayer));
    ASSERT_TRUE(unit && building);
    EXPECT_EQ(unit->owner(), &player(1));
    EXPECT_EQ(building->owner(), &player(1));
    EXPECT_EQ(building->health, 12);
    // Owned objects are listed in the order they were made, the unit before the building.
    EXPECT_EQ(player(1).ownedObjects(), (std::vector<PlayerOwned*>{unit, building}));
    EXPECT_EQ(cell(1, 0).viewerCount(player(1)), 2);  // both see their own cell

    // Terrain is replaced, but only by a kind that exists.
    EXPECT_FALSE(play(cell(2, 0), {effect<ObjectProducer>(0, 42)}));
    // The refused change must leave the old terrain in place. This check is fatal because the next
    // line dereferences the slot.
    ASSERT_TRUE(cell(2, 0).objectAt(terrainLayer));
    EXPECT_EQ(cell(2, 0).objectAt(terrainLayer)->id, 0);
    EXPECT_TRUE(play(cell(2, 0), {effect<ObjectProducer>(0, 6)}));
    auto* terrain = dynamic_cast<Terrain*>(cell(2, 0).objectAt(terrainLayer));
    ASSERT_TRUE(terrain);
    EXPECT_EQ(terrain->id, 6);
}

TEST_F(CardsTest, ACardWithoutEffectsOrWithOnlyAttacksWorksAnywhereAndCostsItsPlayCost) {
    makeMap(2, 1);
    Unit& unit = unitAt(2, 0, 0);
    buildingAt(2, 0, 0);
    EXPECT_TRUE(play(cell(0, 0), {}, 120));
    EXPECT_TRUE(play(cell(1, 0), {}, 80));
    // Both cards did nothing but were paid: 500 - 120 - 80 = 300, just enough for the card that
    // follows.
    EXPECT_EQ(player(1).glory, 300);
    EXPECT_TRUE(play(cell(0, 0),
                     {effect<SpecialAttack>(1, 2, 5, 0, std::vector<int32_t>{}),
                      effect<BurstAttack>(1, 2, 5, 0, 2, std::vector<int32_t>{}),
                      effect<LineAttack>(1, 2, 5, 0, 3, std::vector<int32_t>{})},
                     300));
    EXPECT_EQ(player(1).glory, 0);
    // Each attack lists 5 damage and the target is an enemy, yet its health stays at the default
    // 10: playing the card does not carry out the attacks.
    EXPECT_EQ(unit.health, 10);
    EXPECT_EQ(player(1).discardPile().size(), 3u);
}

TEST_F(CardsTest, CardsInHandSurviveAReloadOfTheirDefinitions) {
    auto writeCards = [](const std::string& cards) {
        return testing_support::writeTempFile("info.xml", "<Info><Cards>" + cards + "</Cards></Info>");
    };
    // The load comes before makeMap because it replaces the tables the map's terrain is made from.
    loadDefinitions(writeCards(
        "<Card playcost=\"10\"><ID>0</ID><Name>Rally</Name><StatChanger stat=\"0\" modifier=\"3\" layer=\"2\"/>"
        "</Card>"));
    terrainDefinitions()[0].movementCosts.fill(1);  // the reload emptied the terrain table
    makeMap(1, 1);
    Unit& unit = unitAt(1, 0, 0);
    player(1).addCardToDeck(0);
    player(1).drawCard();
    // This second card stays in the deck during the reload while the first is in the hand, so both
    // places are covered.
    player(1).addCardToDeck(0);

    // Card 0 now heals, and card 1 is new; the cards already dealt keep
    // the effects they were made with.
    loadDefinitions(writeCards(
        "<Card playcost=\"20\"><ID>0</ID><Name>Mend</Name><StatChanger stat=\"6\" modifier=\"1\" layer=\"2\"/>"
        "</Card><Card><ID>1</ID></Card>"));
    terrainDefinitions()[0].movementCosts.fill(1);
    EXPECT_TRUE(player(1).playCard(0, cell(0, 0)));
    player(1).drawCard();
    EXPECT_TRUE(player(1).playCard(0, cell(0, 0)));
    // Both old cards still add 3 attack, 3 + 3 + 3 = 9, and still cost 10 each, which leaves 480.
    // With the new definition the unit would have been healed, at a cost of 20 each.
    EXPECT_EQ(unit.attack, 9);
    EXPECT_EQ(player(1).glory, 480);

    // A card put in the deck after the reload is made from the new definition, so the same id now
    // gives the healing card: 5 + 1 = 6 health.
    player(1).addCardToDeck(0);
    player(1).drawCard();
    EXPECT_EQ(player(1).hand()[0]->name, "Mend");
    unit.health = 5;
    EXPECT_TRUE(player(1).playCard(0, cell(0, 0)));
    EXPECT_EQ(unit.health, 6);
}

// A board with one of each thing a card may be played on, all in player 1's
// sight: its Militia with a kill, its Outrider with two, its unit on its
// building, its empty building, an enemy unit, an enemy building, a building
// of nobody's, and open ground.
class ShippedCardsTest : public CardsTest {
protected:
    // The base must go first, because it empties the card table that the load then fills. A fatal
    // failure here keeps the test body from running on empty tables.
    void SetUp() override {
        CardsTest::SetUp();
        ASSERT_TRUE(loadDefinitions(VARNHOLT_DATA_DIR "/info.xml"));
    }
    // Builds a new map each time, so it can be called again to undo whatever a card did. The ids
    // are set after placing, which changes only the kind a card's legal list sees; the stats stay
    // those of a default unit.
    void buildBoard() {
        makeMap(6, 3);
        Unit& militia = unitAt(1, 0, 0);
        militia.id = 0;
        militia.kills = 1;
        Unit& outrider = unitAt(1, 1, 0);
        outrider.id = 2;
        outrider.kills = 2;
        buildingAt(1, 2, 0);
        unitAt(1, 2, 0).id = 1;
        buildingAt(1, 3, 1);
        unitAt(2, 4, 0);
        buildingAt(2, 5, 1);
        buildingAt(0, 0, 2);
    }
};

TEST_F(ShippedCardsTest, TheSketchOfEveryCardAgreesWithPlayingIt) {
    std::vector<int32_t> ids;
    for (const auto& [id, info] : cardDefinitions())
        ids.push_back(id);
    // With no cards the loops below would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(ids.empty());
    for (const int32_t id : ids)
        for (int32_t x = 0; x < 6; ++x)
            for (int32_t y = 0; y < 3; ++y) {
                // A fresh board for each pair of card and cell, since an earlier play may have
                // removed or changed pieces. Of the 18 cells, seven hold something and the rest
                // are open ground.
                buildBoard();
                player(1).takeCard(createCard(id), Player::PileName::hand);
                const Card& card = *player(1).hand().back();
                // The forecast has to be taken before the play, which changes the very cell it
                // looks at.
                const bool foreseen = cardTakesEffect(card, cell(x, y), player(1));
                // Calls the card itself and not the player's playCard, so that only the effects
                // decide the result and not whether the player can pay.
                EXPECT_EQ(foreseen, card.play(cell(x, y))) << card.name << " on " << x << ", " << y;
            }
}

TEST_F(ShippedCardsTest, EachCardSaysInOneLineWhatItDoes) {
    // The two terrain names are taken from the loaded definitions, so renaming a terrain there
    // does not break this table. A missing id makes at() throw.
    const std::map<std::string, std::string> lines{
        {"Rally", "+3 attack"},
        {"Point Blank", "-1 minimum range"},
        {"Spyglass", "+1 range, +2 sight"},
        {"Forced March", "+2 movement"},
        {"Entrench", "+2 defense"},
        {"Field Surgeon", "+6 health"},
        {"Veterans", "+4 maximum health, +4 health"},
        {"Royal Charter", "+50 glory a turn"},
        {"Plunder", "owner loses 250 glory"},
        {"Sow Rumours", "owner discards 2 cards"},
        {"Battlefield Commission", "Militia -> Ranger"},
        {"Armour Refit", "Outrider -> Tank"},
        {"Reinforcements", "a new Militia"},
        {"Found a Village", "a new Village"},
        {"Plant Forest", "turns into " + terrainDefinitions().at(1).name},
        {"Pontoon Bridge", "turns into " + terrainDefinitions().at(8).name},
    };
    ASSERT_EQ(cardDefinitions().size(), lines.size()) << "every shipped card is in the table";
    for (const auto& [id, info] : cardDefinitions()) {
        const std::unique_ptr<Card> card = createCard(id);
        // Stops at an unknown name, which is then printed; the lookup on the next line would throw
        // instead.
        ASSERT_TRUE(lines.contains(card->name)) << card->name;
        EXPECT_EQ(cardEffectLine(*card), lines.at(card->name));
    }
    // A card made without a definition has no effects, and it still gets a text rather than an
    // empty line.
    Card blank;
    EXPECT_EQ(cardEffectLine(blank), "no effect");
}

}  // namespace
}  // namespace varnholt
