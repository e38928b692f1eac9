/*
 * Checks the map's grid, its players, the layered slots of its cells and what happens when objects
 * come and go. Ownership is the thread through most tests: a unique_ptr goes into a cell, the map
 * then owns the object, and it comes back through put, remove or clearLayer or is destroyed with
 * the map. Arrivals are told to the cell's listeners, which may change the listener set or destroy
 * the arriving object during the call. The last tests build from the shared definition tables,
 * which must be filled before anything is placed.
 */
#include "game/map/game_map.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "corvane/draw_state.h"
#include "game/definitions/definition_tables.h"
#include "game/objects/building.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "tests/rules/rules_test_support.h"

namespace varnholt {
namespace {

using testing_rules::Listener;
using testing_rules::Piece;

// Returned as a pointer to the base type because place and tryPlace take a reference to such a
// pointer, to which a unique_ptr<Piece> would not bind.
std::unique_ptr<GameObject> newPiece() { return std::make_unique<Piece>(); }

TEST(GameMapCreate, RefusesNegativeSizesTooManyPlayersAndHugeGrids) {
    EXPECT_FALSE(GameMap::create(-1, 5, 2));
    EXPECT_FALSE(GameMap::create(5, -1, 2));
    EXPECT_FALSE(GameMap::create(5, 5, -1));
    // A player's mask is a single bit, 1 shifted by the id, and the neutral player holds id 0. Ids
    // up to 31 fill the 32 bits, so a 32nd player would have none left.
    EXPECT_FALSE(GameMap::create(5, 5, 32));
    // The product, 10000000000, does not fit an int32_t, so the sides must be refused before
    // anything is sized by them. The next lines fix the limit of 1024 for each side on its own.
    EXPECT_FALSE(GameMap::create(100000, 100000, 2));
    EXPECT_FALSE(GameMap::create(1025, 1, 2));
    EXPECT_FALSE(GameMap::create(1, 1025, 2));
    EXPECT_TRUE(GameMap::create(1024, 1024, 2));
    EXPECT_TRUE(GameMap::create(5, 5, 31));
    // A map without cells is allowed, and looking up a cell in it gives null.
    auto empty = GameMap::create(0, 0, 1);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->cellAt(0, 0));
}

TEST(GameMapGrid, LookupsOutsideTheGridGiveNoCell) {
    auto map = GameMap::create(4, 3, 2);
    // One step outside each of the four edges. The x and y limits differ, so a check against the
    // wrong side would let one of these through.
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}})
        EXPECT_FALSE(map->cellAt(x, y)) << x << "," << y;
    Cell* corner = map->cellAt(3, 2);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->x(), 3);
    EXPECT_EQ(corner->y(), 2);
    // Cells are 32 pixels wide and high: 3 * 32 = 96 and 2 * 32 = 64.
    EXPECT_FLOAT_EQ(corner->pixelX(), 96);
    EXPECT_FLOAT_EQ(corner->pixelY(), 64);
    EXPECT_FLOAT_EQ(map->cellAt(0, 0)->pixelX(), 0);
    EXPECT_EQ(&corner->map(), map.get());
}

// The memory the process holds, from /proc: what a map really costs,
// including pages read but never written.
long residentBytes() {
    // The first number of statm is the total size and the second the resident part. Both count
    // pages, hence the page size below.
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(GameMapMemory, AnEmptyBigMapCostsFewBytesPerCellAfterEveryCellIsRead) {
    // Measured before the map exists, so the difference covers both creating it and reading it.
    const long before = residentBytes();
    auto map = GameMap::create(GameMap::maxSide, GameMap::maxSide, 2);
    ASSERT_TRUE(map);
    // What a save does: every slot and reveal mask of every cell is read.
    size_t found = 0;
    for (int32_t x = 0; x < map->width(); ++x) {
        for (int32_t y = 0; y < map->height(); ++y) {
            // Read through a const reference: asking an empty cell for its objects or its mask
            // must give nothing back without setting up storage for it.
            const Cell& cell = *map->cellAt(x, y);
            for (int32_t layer = 0; layer < layerCount; ++layer)
                found += cell.objectAt(layer) ? 1 : 0;
            found += cell.revealMask();
        }
    }
    // Uses the sum, so the reads above have a result that counts, and shows that every slot and
    // mask was empty.
    EXPECT_EQ(found, 0u);
    const double cells = static_cast<double>(map->width()) * map->height();
    const double perCell = static_cast<double>(residentBytes() - before) / cells;
    // Keeps the measured figure in the test report, also when the limit below is met.
    RecordProperty("bytes_per_cell", std::to_string(perCell));
    // One pointer a cell, and what the sanitizers add to it.
    EXPECT_LE(perCell, 12.0);
}

TEST(GameMapGrid, EveryCellKnowsItsPlaceAndItsMap) {
    auto map = GameMap::create(5, 3, 2);
    // Two maps with swapped sides, alive together. A place worked out with the wrong side, or a
    // cell that took the other map for its own, would show here, while on a single square map it
    // could pass.
    auto other = GameMap::create(3, 5, 2);
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            const Cell& cell = *map->cellAt(x, y);
            EXPECT_EQ(cell.x(), x);
            EXPECT_EQ(cell.y(), y);
            EXPECT_EQ(&cell.map(), map.get());
            EXPECT_EQ(other->cellAt(y, x)->x(), y);
            EXPECT_EQ(other->cellAt(y, x)->y(), x);
        }
    }
}

TEST(GameMapGrid, NeighboursFollowTheFourDirections) {
    auto map = GameMap::create(4, 4, 2);
    Cell* origin = map->cellAt(0, 0);
    // Direction 0 goes to higher y, 1 to lower x, 2 to lower y and 3 to higher x. Leaving the
    // grid, a number outside 0 to 3 and a null start all give null.
    EXPECT_EQ(map->neighbour(origin, 0), map->cellAt(0, 1));
    EXPECT_FALSE(map->neighbour(origin, 1));
    EXPECT_FALSE(map->neighbour(origin, 2));
    EXPECT_EQ(map->neighbour(origin, 3), map->cellAt(1, 0));
    EXPECT_FALSE(map->neighbour(origin, 4));
    EXPECT_FALSE(map->neighbour(origin, -1));
    EXPECT_FALSE(map->neighbour(nullptr, 0));
    Cell* middle = map->cellAt(2, 2);
    EXPECT_EQ(map->neighbour(middle, 1), map->cellAt(1, 2));
    EXPECT_EQ(map->neighbour(middle, 2), map->cellAt(2, 1));
}

TEST(GameMapPlayers, TheNeutralPlayerComesFirst) {
    auto map = GameMap::create(2, 2, 2);
    // The count leaves out the neutral player, so a map for 2 has the ids 0, 1 and 2.
    EXPECT_EQ(map->playerCount(), 2);
    for (int32_t id = 0; id <= 2; ++id)
        EXPECT_EQ(map->player(id)->id(), id);
    EXPECT_FALSE(map->player(3));
    EXPECT_FALSE(map->player(-1));
    // The mask is 1 shifted by the id: 1 for player 0 and 4 for player 2.
    EXPECT_EQ(map->player(0)->mask(), 1u);
    EXPECT_EQ(map->player(2)->mask(), 4u);
    EXPECT_EQ(map->player(1)->glory, 500);
}

TEST(CellPlacement, TakenSlotRefusesAndPlaceObjectDestroysTheRefused) {
    auto map = GameMap::create(3, 3, 2);
    ASSERT_TRUE(map->placeObject(newPiece(), 1, 1));
    GameObject* first = map->cellAt(1, 1)->objectAt(unitLayer);

    std::unique_ptr<GameObject> second = newPiece();
    // tryPlace takes the pointer by reference and empties it only on success. Refused, for a taken
    // slot or a place off the grid, the object still belongs to the caller, who can try elsewhere.
    EXPECT_FALSE(map->tryPlace(second, 1, 1));
    EXPECT_TRUE(second);  // left to the caller
    EXPECT_FALSE(map->tryPlace(second, 5, 5));
    EXPECT_TRUE(second);

    // The watch has to be set before the move below, which leaves second empty.
    const ObjectWatch watch(*second);
    // placeObject takes the pointer by value, so a refused object has no owner left and is
    // destroyed with it.
    EXPECT_FALSE(map->placeObject(std::move(second), 1, 1));
    EXPECT_FALSE(watch.object());
    EXPECT_EQ(map->cellAt(1, 1)->objectAt(unitLayer), first);
    EXPECT_TRUE(first->standsOn(map->cellAt(1, 1)));
}

TEST(CellPlacement, LayersAreSeparateSlots) {
    auto map = GameMap::create(2, 2, 1);
    Cell* cell = map->cellAt(0, 0);
    std::unique_ptr<GameObject> ground = std::make_unique<Terrain>();
    std::unique_ptr<GameObject> house = std::make_unique<Building>();
    std::unique_ptr<GameObject> piece = newPiece();
    // Filled from the top layer down, to show that no layer needs another beneath it.
    EXPECT_TRUE(cell->place(piece));
    EXPECT_TRUE(cell->place(house));
    EXPECT_TRUE(cell->place(ground));
    EXPECT_EQ(cell->objectAt(terrainLayer)->layer(), terrainLayer);
    EXPECT_EQ(cell->objectAt(buildingLayer)->layer(), buildingLayer);
    EXPECT_EQ(cell->objectAt(unitLayer)->layer(), unitLayer);
    // The layers are 0 to 2. A number outside them gives null like an empty slot.
    EXPECT_FALSE(cell->objectAt(3));
    EXPECT_FALSE(cell->objectAt(-1));
}

TEST(CellPlacement, MovingEmptiesTheOldSlotAndTellsOnlyTheNewCellsListeners) {
    auto map = GameMap::create(3, 3, 2);
    ASSERT_TRUE(map->placeObject(newPiece(), 1, 1));
    GameObject& piece = *map->cellAt(1, 1)->objectAt(unitLayer);
    Listener atStart, atEnd;
    map->cellAt(1, 1)->addListener(atStart);
    map->cellAt(1, 2)->addListener(atEnd);

    EXPECT_TRUE(map->cellAt(1, 1)->place(piece));  // already there: nothing happens
    EXPECT_TRUE(atStart.entered.empty());

    ASSERT_TRUE(map->cellAt(1, 2)->place(piece));
    EXPECT_FALSE(map->cellAt(1, 1)->objectAt(unitLayer));
    EXPECT_EQ(map->cellAt(1, 2)->objectAt(unitLayer), &piece);
    EXPECT_TRUE(piece.standsOn(map->cellAt(1, 2)));
    // The sprite moves along with the object: cell (1, 2) lies at 1 * 32 and 2 * 32 pixels.
    EXPECT_FLOAT_EQ(piece.sprite.position.x, 32);
    EXPECT_FLOAT_EQ(piece.sprite.position.y, 64);
    EXPECT_TRUE(atStart.entered.empty());
    EXPECT_EQ(atEnd.entered, std::vector<GameObject*>{&piece});

    map->cellAt(1, 2)->removeListener(atEnd);
    // The piece has to leave first. Placing it again on the cell where it stands would tell nobody
    // anyway, and so prove nothing about the removed listener.
    ASSERT_TRUE(map->cellAt(0, 2)->place(piece));
    ASSERT_TRUE(map->cellAt(1, 2)->place(piece));
    EXPECT_EQ(atEnd.entered.size(), 1u);
}

TEST(CellPlacement, PutHandsBackWhatTheSlotHeld) {
    auto map = GameMap::create(3, 1, 1);
    ASSERT_TRUE(map->placeObject(newPiece(), 0, 0));
    ASSERT_TRUE(map->placeObject(newPiece(), 1, 0));
    GameObject& mover = *map->cellAt(0, 0)->objectAt(unitLayer);
    GameObject* standing = map->cellAt(1, 0)->objectAt(unitLayer);

    // Unlike place, put does not refuse a taken slot. The caller now owns what stood there, and
    // the mover's old slot is emptied, so no object is ever in two cells.
    std::unique_ptr<GameObject> displaced = map->cellAt(1, 0)->put(mover);
    EXPECT_EQ(displaced.get(), standing);
    EXPECT_EQ(map->cellAt(1, 0)->objectAt(unitLayer), &mover);
    EXPECT_FALSE(map->cellAt(0, 0)->objectAt(unitLayer));

    // Put on its own cell: it stays.
    EXPECT_FALSE(map->cellAt(1, 0)->put(mover));
    EXPECT_EQ(map->cellAt(1, 0)->objectAt(unitLayer), &mover);

    std::unique_ptr<GameObject> cleared = map->cellAt(1, 0)->clearLayer(unitLayer);
    EXPECT_EQ(cleared.get(), &mover);
    // A layer that does not exist has nothing to hand back.
    EXPECT_FALSE(map->cellAt(1, 0)->clearLayer(7));
}

// Code that reads every cell's terrain reads a table of its own: it follows
// the terrain slot through every way on and off a cell.
TEST(CellPlacement, TheGroundTableFollowsTheTerrainSlot) {
    auto map = GameMap::create(2, 1, 1);
    Cell &left = *map->cellAt(0, 0), &right = *map->cellAt(1, 0);
    auto same = [&] {
        // Compares the separate table with the slot itself for both cells, empty ones included,
        // where both sides must be null.
        return left.ground() == left.objectAt(terrainLayer) && right.ground() == right.objectAt(terrainLayer);
    };
    std::unique_ptr<GameObject> first = std::make_unique<Terrain>(), second = std::make_unique<Terrain>();
    // Plain pointers kept from before the owners are emptied. firstSeen serves only for comparing
    // addresses once its object is gone.
    GameObject *firstSeen = first.get(), *secondSeen = second.get();
    ASSERT_TRUE(left.place(first));
    EXPECT_EQ(left.ground(), firstSeen);
    EXPECT_EQ(left.put(second).get(), firstSeen);  // displaced, and destroyed here
    EXPECT_EQ(left.ground(), secondSeen);
    EXPECT_TRUE(same());
    // Moves an object that is already on the map, so two entries must change at once: the new cell
    // gains it and the old one loses it.
    EXPECT_FALSE(right.put(*secondSeen));  // moved over: nothing was there
    EXPECT_EQ(right.ground(), secondSeen);
    EXPECT_FALSE(left.ground());
    // remove gives the ownership back, so the object can be placed again below. The table has to
    // be cleared on the way off and set again on the way on.
    std::unique_ptr<GameObject> taken = right.remove(*secondSeen);
    EXPECT_FALSE(right.ground());
    ASSERT_TRUE(right.place(taken));
    EXPECT_TRUE(same());
    EXPECT_EQ(right.clearLayer(terrainLayer).get(), secondSeen);
    EXPECT_FALSE(right.ground());
    EXPECT_TRUE(same());
}

// The listener rules: a copy of the set is walked, so a listener may come or
// go while others are told; one that left is not told, and nobody is offered
// an object that an earlier listener destroyed.
// Listeners are told in the order they came, whatever their places in
// memory, so that a match (and an ambush's first strike) plays the same
// again from its record.
TEST(CellListeners, AreToldInTheOrderTheyCame) {
    auto map = GameMap::create(2, 1, 2);
    Cell* target = map->cellAt(1, 0);
    // Sized once and never grown: the cell and the lambdas below hold on to the addresses of these
    // elements.
    std::vector<Listener> listeners(3);
    std::vector<const Listener*> told;
    for (Listener& l : listeners)
        l.action = [&](GameObject&) { told.push_back(&l); };
    // Highest address first; one leaves and comes back, so it is last.
    for (const size_t k : {2, 1, 0})
        target->addListener(listeners[k]);
    target->removeListener(listeners[1]);
    target->addListener(listeners[1]);
    target->addListener(listeners[2]);  // already there: keeps its place
    ASSERT_TRUE(map->placeObject(newPiece(), 1, 0));
    // Added as 2, 1, 0. Taking 1 off leaves 2, 0, and its return makes 2, 0, 1. Adding 2 once more
    // changes nothing.
    EXPECT_EQ(told, (std::vector<const Listener*>{&listeners[2], &listeners[0], &listeners[1]}));
}

TEST(CellListeners, ListenersRemovedOrObjectsDestroyedMidwayAreNotVisitedAgain) {
    auto map = GameMap::create(3, 3, 2);
    Cell* target = map->cellAt(1, 1);
    std::vector<Listener> listeners(3);
    for (Listener& l : listeners)
        target->addListener(l);
    target->addListener(listeners[0]);  // no duplicates

    // Whoever is told first takes the other two off the cell.
    for (Listener& l : listeners) {
        l.action = [&](GameObject&) {
            for (Listener& other : listeners)
                if (&other != &l) target->removeListener(other);
        };
    }
    ASSERT_TRUE(map->placeObject(newPiece(), 1, 1));
    int told = 0;
    for (Listener& l : listeners)
        told += static_cast<int>(l.entered.size());
    // The other two were in the set when the object arrived and were taken off during the first
    // call. The walk has to ask again before each call whether a listener is still there.
    EXPECT_EQ(told, 1);

    // Now each listener destroys what enters: only the first is offered it.
    for (Listener& l : listeners) {
        // Two of the three were taken off above and are put back here. The third is still on the
        // cell, and adding it again has no effect.
        target->addListener(l);
        l.entered.clear();
        l.action = [&](GameObject& object) { map->removeObject(&object); };
    }
    GameObject* old = target->objectAt(unitLayer);
    // Empties the slot for the next arrival. Taking an object off is no entry, so the listeners
    // stay silent.
    ASSERT_TRUE(map->removeObject(old));
    std::unique_ptr<GameObject> doomed = newPiece();
    const ObjectWatch watch(*doomed);
    // True although the object no longer exists on return: it was placed, then destroyed by the
    // first listener. The result says only that the cell took it, so the object must not be read
    // without a watch.
    EXPECT_TRUE(map->tryPlace(doomed, 1, 1));
    EXPECT_FALSE(watch.object());
    EXPECT_FALSE(target->objectAt(unitLayer));
    told = 0;
    for (Listener& l : listeners)
        told += static_cast<int>(l.entered.size());
    // The first listener destroyed the object, so the other two must not be handed a reference to
    // it.
    EXPECT_EQ(told, 1);
}

TEST(CellFog, VisibleThroughTheRevealMaskOrAViewer) {
    auto map = GameMap::create(2, 2, 2);
    Cell* cell = map->cellAt(1, 1);
    const Player& two = *map->player(2);
    EXPECT_FALSE(cell->isVisibleTo(two));
    cell->setRevealMask(0xFFFFFFFFu);
    EXPECT_TRUE(cell->isVisibleTo(two));
    // Player 1's mask is 2 and player 2's is 4. They share no bit, so the cell is dark again for
    // player 2.
    cell->setRevealMask(map->player(1)->mask());
    EXPECT_FALSE(cell->isVisibleTo(two));
    // With no bit in the mask, one viewer is enough, but only for the player it belongs to.
    cell->addViewer(two);
    EXPECT_TRUE(cell->isVisibleTo(two));
    EXPECT_FALSE(cell->isVisibleTo(*map->player(0)));
    cell->removeViewer(two);
    EXPECT_FALSE(cell->isVisibleTo(two));
}

TEST(CellFog, OnlyTheMapsOwnPlayersAreCounted) {
    auto map = GameMap::create(2, 2, 2);
    Cell* cell = map->cellAt(1, 0);
    // The map has the ids 0 to 2, so there is no count for 3. Adding and removing such a viewer
    // must change nothing, neither another player's count nor one below zero.
    const Player stranger(3);
    cell->addViewer(stranger);
    EXPECT_EQ(cell->viewerCount(stranger), 0);
    EXPECT_FALSE(cell->isVisibleTo(stranger));
    cell->removeViewer(stranger);
    for (int32_t id = 0; id <= 2; ++id)
        EXPECT_EQ(cell->viewerCount(*map->player(id)), 0) << id;
    // Each player's count is its own.
    cell->addViewer(*map->player(2));
    EXPECT_EQ(cell->viewerCount(*map->player(2)), 1);
    EXPECT_EQ(cell->viewerCount(*map->player(1)), 0);
    EXPECT_EQ(map->cellAt(0, 0)->viewerCount(*map->player(2)), 0);
}

TEST(CellFog, DrawingCoversCellsTheViewerCannotSee) {
    auto map = GameMap::create(2, 1, 1);
    std::unique_ptr<GameObject> ground = std::make_unique<Terrain>();
    ASSERT_TRUE(map->tryPlace(ground, 1, 0));
    Cell* cell = map->cellAt(1, 0);
    corvane::GameSprite fog;
    // Taken as a starting point, since the queue is shared and need not be empty here.
    const size_t before = corvane::worldQueueSize();
    cell->draw(*map->player(1), fog);
    EXPECT_EQ(corvane::worldQueueSize(), before + 2);  // terrain, then fog
    cell->addViewer(*map->player(1));
    cell->draw(*map->player(1), fog);
    // Only the terrain is added this time. With a viewer on the cell no fog is laid over it, so
    // the total goes from 2 to 3.
    EXPECT_EQ(corvane::worldQueueSize(), before + 3);
    corvane::drawQueuedSprites();
}

class PlacementFromDefinitionsTest : public testing::Test {
protected:
    void SetUp() override {
        // 0 is the id that makes a headquarters and 5 stands for an ordinary building. Health is
        // set so that neither starts at 0.
        for (int32_t id : {0, 5}) {
            buildingDefinitions()[id].id = id;
            buildingDefinitions()[id].health = 10;
        }
        terrainDefinitions()[1].id = 1;
        map_ = GameMap::create(4, 4, 2);
    }
    void TearDown() override {
        // The map and its objects go first, the tables they were made from after them.
        map_.reset();
        buildingDefinitions().clear();
        terrainDefinitions().clear();
    }
    std::unique_ptr<GameMap> map_;
};

TEST_F(PlacementFromDefinitionsTest, BuildingZeroBecomesItsOwnersHeadquarters) {
    Building* ordinary = map_->placeNewBuilding(5, 1, 0, 0);
    ASSERT_TRUE(ordinary);
    EXPECT_FALSE(map_->player(1)->headquarters());
    Building* hq = map_->placeNewBuilding(0, 1, 1, 0);
    ASSERT_TRUE(hq);
    EXPECT_EQ(map_->player(1)->headquarters(), hq);
    EXPECT_EQ(hq->owner(), map_->player(1));
    // Owned objects are listed in the order they were placed, the headquarters among the others.
    EXPECT_EQ(map_->player(1)->ownedObjects(), (std::vector<PlayerOwned*>{ordinary, hq}));
}

TEST_F(PlacementFromDefinitionsTest, FailedPlacementsLeaveNothingBehind) {
    ASSERT_TRUE(map_->placeNewBuilding(5, 1, 2, 2));
    // This would have been player 2's headquarters. A refused placement must not register it with
    // him, or he would hold a pointer to a destroyed building; the checks below look for that.
    EXPECT_FALSE(map_->placeNewBuilding(0, 2, 2, 2));  // taken
    EXPECT_FALSE(map_->placeNewBuilding(5, 3, 1, 1));  // no player 3
    EXPECT_FALSE(map_->placeNewBuilding(5, -1, 1, 1));
    EXPECT_FALSE(map_->placeNewBuilding(9, 1, 1, 1));  // no such building
    EXPECT_FALSE(map_->placeNewBuilding(5, 1, 4, 0));  // off the grid
    EXPECT_FALSE(map_->cellAt(1, 1)->objectAt(buildingLayer));
    EXPECT_FALSE(map_->player(2)->headquarters());
    EXPECT_TRUE(map_->player(2)->ownedObjects().empty());
    EXPECT_EQ(map_->player(1)->ownedObjects().size(), 1u);

    EXPECT_TRUE(map_->placeNewTerrain(1, 0, 0));
    // The slot was filled one line earlier. After it come an id without a definition and a place
    // off the grid, each refused for its own reason.
    EXPECT_FALSE(map_->placeNewTerrain(1, 0, 0));
    EXPECT_FALSE(map_->placeNewTerrain(2, 1, 0));
    EXPECT_FALSE(map_->placeNewTerrain(1, -1, 0));
}

TEST_F(PlacementFromDefinitionsTest, RemoveObjectTakesItOffItsCellAndOwner) {
    Building* building = map_->placeNewBuilding(0, 1, 1, 1);
    ASSERT_TRUE(building);
    const ObjectWatch watch(*building);
    auto other = GameMap::create(2, 2, 1);
    // The other map has a cell at (1, 1) too, so the coordinates alone prove nothing. The object
    // itself has to be found there, and a refusal must leave it untouched.
    EXPECT_FALSE(other->removeObject(building));  // not that map's object
    EXPECT_FALSE(map_->removeObject(nullptr));
    EXPECT_TRUE(map_->removeObject(building));
    EXPECT_FALSE(watch.object());
    EXPECT_FALSE(map_->cellAt(1, 1)->objectAt(buildingLayer));
    EXPECT_TRUE(map_->player(1)->ownedObjects().empty());
    // The player must let go of the building in both places, the list and the headquarters
    // pointer, and its sight must leave the cell as well.
    EXPECT_FALSE(map_->player(1)->headquarters());
    EXPECT_EQ(map_->cellAt(1, 1)->viewerCount(*map_->player(1)), 0);
}

TEST_F(PlacementFromDefinitionsTest, DestroyingTheMapDestroysEveryLayer) {
    Building* building = map_->placeNewBuilding(0, 1, 3, 3);
    Terrain* terrain = map_->placeNewTerrain(1, 3, 3);
    ASSERT_TRUE(building && terrain);
    ASSERT_TRUE(map_->placeObject(newPiece(), 3, 3));
    // One object in each of the three layers of a single cell, watched before the map goes.
    // Afterwards the plain pointers lead nowhere and only the watches may be asked.
    const ObjectWatch watches[] = {ObjectWatch(*building), ObjectWatch(*terrain),
                                   ObjectWatch(*map_->cellAt(3, 3)->objectAt(unitLayer))};
    map_.reset();
    for (const ObjectWatch& watch : watches)
        EXPECT_FALSE(watch.object());
}

}  // namespace
}  // namespace varnholt
