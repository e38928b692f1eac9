// The computer decides on what its player sees and on nothing else: in
// positions of real computer matches, whatever the player cannot see is
// changed (enemy units under fog or lying in wait moved, added or taken
// away, the other players' cards and glory, the match's generator), and the
// computer's whole turn must stay the same, action for action.
//
// What it cannot see may still change what its actions do: a walk bumps into
// a hidden unit on its way, an ambush springs on it, a unit appears where an
// enemy stands. So the turn is played once unchanged, and the changes keep
// off every cell its walks pass, its strikes, captures, purchases and cards
// aim at, and every cell its player saw at any moment of the turn.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/ai/computer_seats.h"
#include "game/ai/spending.h"
#include "game/cards/card.h"
#include "game/content/definitions_loader.h"
#include "game/content/map_file.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/terrain.h"
#include "game/saves/save_file.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

namespace fs = std::filesystem;

using Place = std::pair<int32_t, int32_t>;

Place placeOf(const Cell& cell) { return {cell.x(), cell.y()}; }

// One computer turn played on a match as it stands, and what it reached.
struct Turn {
    std::vector<std::string> actions;
    // Cells the turn's actions walk, aim at or act from, the player's
    // buildings and the cones of the ambushes it sets.
    std::set<Place> touched;
    // Cells its player saw at any point between its actions.
    std::set<Place> seen;
    // The match's generator was drawn from (a shuffle or a random discard).
    bool drewRandom = false;
};

// What is changed of the hidden world, one kind at a time.
enum class Change { othersCards, generator, hiddenRemoved, hiddenMoved, fogUnitsAdded, ambushersAdded };

const char* changeName(Change change) {
    switch (change) {
        case Change::othersCards: return "the other players' cards and glory";
        case Change::generator: return "the match's generator";
        case Change::hiddenRemoved: return "hidden enemy units taken away";
        case Change::hiddenMoved: return "hidden enemy units moved under fog";
        case Change::fogUnitsAdded: return "enemy units added under fog";
        case Change::ambushersAdded: return "enemy ambushers added";
    }
    return "";
}

constexpr Change allChanges[] = {Change::othersCards, Change::generator,     Change::hiddenRemoved,
                                 Change::hiddenMoved, Change::fogUnitsAdded, Change::ambushersAdded};

class ComputerFairnessTest : public DevFixture {
protected:
    void SetUp() override {
        DevFixture::SetUp();
        fs::current_path(VARNHOLT_DATA_DIR);
        ASSERT_TRUE(loadDefinitions("info.xml"));
        folder_ = fs::path(::testing::TempDir()) / ("varnholt_computer_fairness_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        DevFixture::TearDown();
        fs::remove_all(folder_);
    }

    static void startComputerMatch(const std::string& mapFile, ComputerLevel level, uint64_t seed) {
        std::unique_ptr<GameMap> map = loadMap(mapFile);
        ASSERT_TRUE(map) << mapFile;
        for (int32_t id = 1; id <= map->playerCount(); ++id)
            map->player(id)->seat = Seat{true, level};
        startMatch(std::move(map), seed);
    }

    // Plays on until turn `turn` begins; false when the match ended first.
    static bool playToTurn(int32_t turn) {
        while (turnNumber() < turn) {
            if (playersLeft() <= 1) return false;
            const Action action = nextComputerAction();
            if (!applyAction(action).applied) {
                ADD_FAILURE() << describeAction(action);
                return false;
            }
        }
        return playersLeft() > 1;
    }

    // The current player's computer turn, every action applied.
    static Turn playTurn() {
        Turn turn;
        GameMap& map = *currentMap();
        Player& player = *currentPlayer();
        const uint64_t generator = map.random().state();
        for (PlayerOwned* owned : player.ownedObjects())
            if (owned->layer() == buildingLayer && owned->cell()) turn.touched.insert(placeOf(*owned->cell()));
        auto look = [&] {
            for (int32_t x = 0; x < map.width(); ++x)
                for (int32_t y = 0; y < map.height(); ++y)
                    if (map.cellAt(x, y)->isVisibleTo(player)) turn.seen.insert({x, y});
        };
        look();
        for (int32_t i = 0; i <= ComputerPlayer::actionsPerTurn + 1; ++i) {
            const Action action = nextComputerAction();
            turn.actions.push_back(describeAction(action));
            if (action.kind == ActionKind::endTurn) {
                turn.drewRandom = map.random().state() != generator;
                EXPECT_TRUE(applyAction(action).applied);
                return turn;
            }
            noteTouched(action, turn.touched);
            EXPECT_TRUE(applyAction(action).applied) << describeAction(action);
            look();
        }
        ADD_FAILURE() << "the turn did not end";
        return turn;
    }

    static void noteTouched(const Action& action, std::set<Place>& touched) {
        GameMap& map = *currentMap();
        touched.insert({action.x, action.y});
        Cell* from = map.cellAt(action.x, action.y);
        auto* unit = from ? dynamic_cast<Unit*>(from->objectAt(unitLayer)) : nullptr;
        switch (action.kind) {
            case ActionKind::move:
                if (!unit) break;
                for (const CellPathNode* node : moveReach(*unit))
                    if (node->cell->x() == action.targetX && node->cell->y() == action.targetY)
                        for (const CellPathNode* step = node; step; step = step->previous)
                            touched.insert(placeOf(*step->cell));
                break;
            case ActionKind::ambush:
                if (!unit) break;
                for (const Cell* watched : unit->ambushCone(action.value))
                    touched.insert(placeOf(*watched));
                break;
            case ActionKind::attack:
            case ActionKind::bombard:
            case ActionKind::playCard: touched.insert({action.targetX, action.targetY}); break;
            default: break;
        }
    }

    // The units of living enemies that the current player does not see, and
    // will not see during its turn, away from everything the turn touches.
    static std::vector<Unit*> hiddenEnemies(const Turn& turn) {
        GameMap& map = *currentMap();
        const Player& player = *currentPlayer();
        std::vector<Unit*> hidden;
        for (int32_t id = 0; id <= map.playerCount(); ++id) {
            const Player& other = *map.player(id);
            if (&other == &player || (id != 0 && !other.alive())) continue;
            for (PlayerOwned* owned : other.ownedObjects()) {
                auto* unit = owned->layer() == unitLayer ? dynamic_cast<Unit*>(owned) : nullptr;
                if (!unit || !unit->cell() || unit->isVisibleTo(player)) continue;
                const Place at = placeOf(*unit->cell());
                if (turn.touched.contains(at) || (!unit->ambushing() && turn.seen.contains(at))) continue;
                const auto& cone = unit->ambushCells();
                if (std::any_of(cone.begin(), cone.end(),
                                [&](const Cell* c) { return turn.touched.contains(placeOf(*c)); }))
                    continue;
                hidden.push_back(unit);
            }
        }
        return hidden;
    }

    // Empty cells of passable ground, spread over the map in a fixed order,
    // for which `wanted` holds.
    static std::vector<Cell*> freeCells(const std::function<bool(Cell&)>& wanted) {
        GameMap& map = *currentMap();
        std::vector<Cell*> cells;
        const int32_t count = map.width() * map.height();
        // A stride prime to the map's size walks every cell once, scattered.
        int32_t stride = 7919;
        while (std::gcd(stride, count) != 1)
            stride += 2;
        for (int32_t k = 0, i = 0; k < count; ++k, i = (i + stride) % count) {
            Cell& cell = *map.cellAt(i / map.height(), i % map.height());
            if (!cell.objectAt(unitLayer) && !cell.objectAt(buildingLayer) && terrainOn(cell) && wanted(cell))
                cells.push_back(&cell);
        }
        return cells;
    }

    // A kind of unit that may stand on the cell (and lie in wait, when asked).
    static int32_t kindFor(const Cell& cell, int32_t turn, bool ambusher) {
        const Terrain* terrain = terrainOn(cell);
        std::vector<int32_t> kinds;
        for (const auto& [id, info] : unitDefinitions())
            if (terrain->movementCost(info.movementType) < 99 && (!ambusher || info.ambushes)) kinds.push_back(id);
        return kinds.empty() ? -1 : kinds[static_cast<size_t>(turn) % kinds.size()];
    }

    static std::vector<int32_t> livingEnemies() {
        std::vector<int32_t> ids;
        for (int32_t id = 1; id <= currentMap()->playerCount(); ++id)
            if (id != currentPlayer()->id() && currentMap()->player(id)->alive()) ids.push_back(id);
        return ids;
    }

    // Changes what the current player cannot see; how many things changed.
    static int32_t change(Change what, const Turn& turn) {
        GameMap& map = *currentMap();
        const Player& player = *currentPlayer();
        const std::vector<int32_t> enemies = livingEnemies();
        auto underFog = [&](Cell& cell) {
            return !turn.seen.contains(placeOf(cell)) && !turn.touched.contains(placeOf(cell));
        };
        int32_t changed = 0;
        switch (what) {
            case Change::othersCards: {
                // Their draws must not move the generator: that is another change.
                const uint64_t generator = map.random().state();
                for (const int32_t id : enemies) {
                    Player& other = *map.player(id);
                    other.glory = other.glory * 3 + 250;
                    while (!other.hand().empty())
                        other.discardCard(0);
                    for (const auto& [cardId, info] : cardDefinitions())
                        if (cardId % 3 == id % 3) other.addCardToDeck(cardId);
                    other.fillHand();
                    ++changed;
                }
                map.random().setState(generator);
                break;
            }
            case Change::generator:
                if (turn.drewRandom) break;
                map.random().setState(map.random().state() ^ 0x5DEECE66DULL);
                ++changed;
                break;
            case Change::hiddenRemoved:
                for (Unit* unit : hiddenEnemies(turn))
                    changed += map.removeObject(unit) ? 1 : 0;
                break;
            case Change::hiddenMoved: {
                const std::vector<Unit*> hidden = hiddenEnemies(turn);
                const std::vector<Cell*> cells = freeCells(underFog);
                for (size_t i = 0; i < hidden.size() && i < cells.size() && i < 8; ++i) {
                    const int32_t kind = hidden[i]->id, owner = hidden[i]->owner()->id();
                    if (!map.removeObject(hidden[i])) continue;
                    changed += map.placeNewUnit(kind, owner, cells[i]->x(), cells[i]->y()) ? 1 : 0;
                }
                break;
            }
            case Change::fogUnitsAdded: {
                const std::vector<Cell*> cells = freeCells(underFog);
                for (size_t i = 0; i < cells.size() && i < 8 && !enemies.empty(); ++i) {
                    const int32_t kind = kindFor(*cells[i], static_cast<int32_t>(i), false);
                    if (kind >= 0 && map.placeNewUnit(kind, enemies[i % enemies.size()], cells[i]->x(), cells[i]->y()))
                        ++changed;
                }
                break;
            }
            case Change::ambushersAdded: {
                // In cover, most in the player's sight, watching none of
                // what the turn touches.
                const std::vector<Cell*> cells = freeCells(
                    [&](Cell& cell) { return terrainOn(cell)->grantsCover && !turn.touched.contains(placeOf(cell)); });
                for (size_t i = 0; i < cells.size() && changed < 8 && !enemies.empty(); ++i) {
                    const int32_t kind = kindFor(*cells[i], static_cast<int32_t>(i), true);
                    if (kind < 0) continue;
                    Unit* unit = map.placeNewUnit(kind, enemies[i % enemies.size()], cells[i]->x(), cells[i]->y());
                    if (!unit) continue;
                    bool set = false;
                    for (int32_t direction = 0; direction < 4 && !set; ++direction) {
                        const std::vector<Cell*> cone = unit->ambushCone(direction);
                        if (std::none_of(cone.begin(), cone.end(),
                                         [&](const Cell* c) { return turn.touched.contains(placeOf(*c)); })) {
                            Unit::TurnState lying = unit->turnState();
                            lying.ambushCells = cone;
                            lying.ambushing = lying.turnOver = true;
                            unit->restoreTurnState(std::move(lying));
                            set = true;
                        }
                    }
                    if (!set || unit->isVisibleTo(player))
                        map.removeObject(unit);
                    else
                        ++changed;
                }
                break;
            }
        }
        return changed;
    }

    // The turn of the player whose turn begins in the save, unchanged and
    // after each change; every change that found something to change counts
    // in `changes`.
    void expectTheSameTurnWhateverIsHidden(const std::string& save, const std::string& where,
                                           std::map<Change, int32_t>& changes) {
        std::string reason;
        ASSERT_TRUE(loadMatch(save, reason)) << reason;
        const Turn unchanged = playTurn();
        for (const Change what : allChanges) {
            ASSERT_TRUE(loadMatch(save, reason)) << reason;
            const int32_t changed = change(what, unchanged);
            if (changed == 0) continue;
            changes[what] += changed;
            const Turn turn = playTurn();
            if (turn.actions != unchanged.actions) {
                size_t first = 0;
                while (first < turn.actions.size() && first < unchanged.actions.size() &&
                       turn.actions[first] == unchanged.actions[first])
                    ++first;
                ADD_FAILURE() << where << ", " << changeName(what) << " (" << changed << "): action " << first
                              << " was " << (first < unchanged.actions.size() ? unchanged.actions[first] : "(none)")
                              << ", is " << (first < turn.actions.size() ? turn.actions[first] : "(none)");
            }
        }
    }

    std::string savePath(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

const ComputerLevel levels[] = {ComputerLevel::easy, ComputerLevel::normal};

TEST_F(ComputerFairnessTest, WhatThePlayerCannotSeeDoesNotChangeItsTurn) {
    struct Match {
        const char* map;
        uint64_t seed;
        std::vector<int32_t> turns;  // at whose start the hidden world is changed
    };
    const Match matches[] = {
        {"peaisland.xml", 4, {7, 16}},
        {"map.xml", 9, {6, 19}},
        {"rivers.xml", 2, {9, 22}},
        {"highlands.xml", 5, {10, 25}},
    };
    for (const ComputerLevel level : levels) {
        std::map<Change, int32_t> changes;
        for (const Match& m : matches) {
            startComputerMatch(m.map, level, m.seed);
            for (const int32_t turn : m.turns) {
                // A match may end before its later positions; never before the first.
                if (!playToTurn(turn)) {
                    EXPECT_NE(turn, m.turns.front()) << m.map << " ended before turn " << turn;
                    break;
                }
                std::ostringstream where;
                where << computerLevelName(level) << " on " << m.map << ", turn " << turn << " (player "
                      << currentPlayer()->id() << ")";
                const std::string save = savePath("position");
                ASSERT_TRUE(saveMatch(save));
                expectTheSameTurnWhateverIsHidden(save, where.str(), changes);
                if (HasFatalFailure()) return;
                // Back to where the match was, to play on from there.
                std::string reason;
                ASSERT_TRUE(loadMatch(save, reason)) << reason;
            }
        }
        // None of the kinds of change went untried.
        for (const Change what : allChanges)
            EXPECT_GT(changes[what], 0) << computerLevelName(level) << ": " << changeName(what);
    }
}

// A card that makes a unit beside the player's headquarters, with enemies
// lying in wait on every free cell there: the computer chooses its cell as
// if they were not there (the card then fails on the one it chose).
TEST_F(ComputerFairnessTest, UnitsLyingInWaitBesideTheHeadquartersDoNotSteerACardThatMakesAUnit) {
    int32_t reinforcements = -1;
    for (const auto& [id, info] : cardDefinitions())
        if (info.name == "Reinforcements") reinforcements = id;
    ASSERT_GE(reinforcements, 0);
    for (const ComputerLevel level : levels) {
        SCOPED_TRACE(computerLevelName(level));
        startComputerMatch("peaisland.xml", level, 6);
        ASSERT_TRUE(playToTurn(5));
        GameMap& map = *currentMap();
        Player& player = *currentPlayer();
        while (player.hand().size() >= Player::handLimit)
            player.discardCard(0);
        std::unique_ptr<Card> card = createCard(reinforcements);
        ASSERT_TRUE(card);
        player.takeCard(std::move(card), Player::PileName::hand);
        player.glory = 5000;
        const Cell* hq = player.headquarters()->cell();
        const int32_t enemy = livingEnemies().front();
        int32_t lying = 0;
        for (int32_t direction = 0; direction < 4; ++direction) {
            Cell* beside = map.neighbour(hq, direction);
            if (!beside || beside->objectAt(unitLayer) || beside->objectAt(buildingLayer)) continue;
            Unit* unit = map.placeNewUnit(0, enemy, beside->x(), beside->y());
            ASSERT_TRUE(unit);
            // Hidden, watching nothing (as one at the map's edge facing out).
            Unit::TurnState state = unit->turnState();
            state.ambushing = state.turnOver = true;
            unit->restoreTurnState(std::move(state));
            ASSERT_FALSE(unit->isVisibleTo(player));
            ++lying;
        }
        ASSERT_GT(lying, 0);
        const std::string save = savePath("beside_headquarters");
        ASSERT_TRUE(saveMatch(save));

        std::string reason;
        ASSERT_TRUE(loadMatch(save, reason)) << reason;
        const std::vector<std::string> actions = playTurn().actions;
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const std::string& a) {
            return a.starts_with("playcard");
        })) << "the card was not played";
        std::map<Change, int32_t> changes;
        expectTheSameTurnWhateverIsHidden(save, std::string("beside the headquarters, ") + computerLevelName(level),
                                          changes);
        EXPECT_GT(changes[Change::hiddenRemoved], 0);
    }
}

}  // namespace
}  // namespace varnholt::testing_dev
