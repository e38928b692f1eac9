#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/map/cell.h"
#include "game/map/range_search.h"
#include "game/objects/match_random.h"

namespace varnholt {

class Building;
class PlayerOwned;
class Terrain;
class Unit;

// The playing field: `width` columns of `height` cells, and the players of the
// match (ID 0 is the neutral player). The map owns its cells and players; the
// cells own the objects on them. Directions, for `neighbour` and everything
// that walks the grid: 0 = (x, y+1), 1 = (x-1, y), 2 = (x, y-1), 3 = (x+1, y).
class GameMap {
public:
    // Largest side of a map: big enough for any real map, small enough that
    // a bad size in a map file or typed at the console cannot exhaust memory.
    static constexpr int32_t maxSide = 1024;
    static constexpr int32_t maxPlayingPlayers = maxViewerId;

    // A map without objects and with players 0 to `playerCount`. Refused
    // (none) for a negative size or player count, a side above maxSide, or
    // more than maxPlayingPlayers players.
    static std::unique_ptr<GameMap> create(int32_t width, int32_t height, int32_t playerCount);
    // Destroys every object (per cell: unit, building, terrain), then the
    // players, last first.
    ~GameMap();
    GameMap(const GameMap&) = delete;
    GameMap& operator=(const GameMap&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // None outside the grid.
    Cell* cellAt(int32_t x, int32_t y) const;
    // None for a missing cell or a direction other than 0 to 3.
    Cell* neighbour(const Cell* cell, int32_t direction) const;

    // The player with that ID; none outside 0 to playerCount().
    Player* player(int32_t index) const;
    // The playing players, without the neutral one.
    int32_t playerCount() const { return static_cast<int32_t>(players_.size()) - 1; }

    // Grows whenever an object arrives on or leaves a cell, a cell is seen or
    // no longer seen by someone, or a unit hides or shows itself: what a
    // unit's reach depends on beyond the unit itself. The same count twice
    // means nothing of that changed in between.
    uint64_t changeCount() const { return grid_.changes; }
    void noteChange() { ++grid_.changes; }

    // Puts an object that stands on no cell at (x, y). On success the cell
    // owns it and `object` is left empty; on failure it stays with the caller.
    bool tryPlace(std::unique_ptr<GameObject>& object, int32_t x, int32_t y);
    // The same, but the object is destroyed when it cannot be placed.
    bool placeObject(std::unique_ptr<GameObject> object, int32_t x, int32_t y);
    // Places an object for a player, who then lists it and whose vision it
    // adds to. The object is destroyed when the player or the cell does not
    // exist or the slot is taken. The owner is set before the object enters
    // the cell, so the cell's listeners see whose it is.
    bool placeOwned(std::unique_ptr<PlayerOwned> object, int32_t playerIndex, int32_t x, int32_t y);
    // Makes a building from its definition and places it for a player; a
    // building of definition 0 becomes that player's headquarters. None when
    // nothing was placed (the cell must exist before anything is made).
    Building* placeNewBuilding(int32_t buildingId, int32_t playerIndex, int32_t x, int32_t y);
    // Makes a unit from its definition and places it for a player. None when
    // nothing was placed, or when the cell's listeners (an ambush) destroyed it.
    Unit* placeNewUnit(int32_t unitId, int32_t playerIndex, int32_t x, int32_t y);
    Terrain* placeNewTerrain(int32_t terrainId, int32_t x, int32_t y);

    // Takes an object of this map off its cell and its owner and destroys it.
    // False (and nothing happens) for none or an object on no cell of this map.
    bool removeObject(GameObject* object);

    // Every cell within `budget` of `start` under `costRule` (a
    // TraversalCostHelper, or anything with the same stepCost), each once, in
    // the order first reached; the start first, with cost 0. A budget below 0
    // reaches only the start. Nothing for a start cell of another map, or
    // when called from inside a search's cost rule.
    template <class CostRule>
    requires requires(const CostRule& rule, const Cell& cell) {
        { rule.stepCost(cell, cell) } -> std::convertible_to<int32_t>;
    }
    PathNodes findReachable(Cell& start, int32_t budget, const CostRule& costRule);

    // The match's generator, shared by its players' card piles; the match
    // seeds it when it starts.
    MatchRandom& random() { return random_; }
    const MatchRandom& random() const { return random_; }

    // The frame's update: every cell, column by column and each from the
    // terrain up, updates its objects. Only animated objects have anything to
    // do in an update (units walk inside the action that moves them), so runs
    // of cells without any are passed over: the cost follows the animations,
    // not the map.
    void updateCells();

private:
    friend class Cell;
    friend class GameObject;
    // Rows of a column counted together for updateCells().
    static constexpr int32_t updateRun = 16;
    // An object with update work arrives at (+1) or leaves (-1) `cell`.
    void countUpdateWork(const Cell& cell, int32_t change);
    GameMap(int32_t width, int32_t height, int32_t playerCount);
    // From the cell's address alone: a search clearing its slots must not
    // read every cell it reached.
    size_t indexOf(const Cell& cell) const { return static_cast<size_t>(&cell - cells_.get()); }
    // The parts of a search that do not depend on its cost rule: the start
    // node (none when the search is refused), and the clean-up after it.
    std::shared_ptr<PathNodeArena> startSearch(Cell& start, int32_t budget, PathNodes& result);
    void finishSearch(std::shared_ptr<PathNodeArena> arena, PathNodes& result);

    // Everything the cells keep beyond their place; it outlives the cells.
    CellGrid grid_;
    std::unique_ptr<Cell[]> cells_;  // column x holds cells x * height to x * height + height - 1
    std::vector<std::unique_ptr<Player>> players_;
    MatchRandom random_;
    int32_t width_ = 0, height_ = 0;
    // Per column, per run of updateRun rows: the objects there with update
    // work. Never less than the true number (an object destroyed while it
    // still names its cell may leave one too many, which costs only a look).
    int32_t runsPerColumn_ = 0;
    std::vector<int32_t> updateWork_;
    // The search's queue of cells to expand, kept between searches for its room.
    struct SearchStep {
        int32_t x, y;
    };
    std::vector<SearchStep> searchQueue_;
    bool searching_ = false;
};

// A first-in first-out label-correcting search, not a best-first one: a cell
// reached again more cheaply takes the new route and is expanded again, so
// the costs end as the true cheapest totals. Among equally cheap routes the
// first found stays (the test is strict), and discovery is breadth-first with
// the directions in their numbered order, which fixes the order of the result.
// The cells' scratch slots mark what is reached and are empty again after.
template <class CostRule>
requires requires(const CostRule& rule, const Cell& cell) {
    { rule.stepCost(cell, cell) } -> std::convertible_to<int32_t>;
}
PathNodes GameMap::findReachable(Cell& start, int32_t budget, const CostRule& costRule) {
    PathNodes result;
    std::shared_ptr<PathNodeArena> arena = startSearch(start, budget, result);
    if (!arena) return result;
    std::vector<const CellPathNode*>& tested = result.nodes_;  // in the order first reached
    std::vector<SearchStep>& queue = searchQueue_;

    // Kept in locals: a cost rule may be opaque to the compiler, which would
    // otherwise reload these after each call.
    Cell* const cells = cells_.get();
    CellPathNode** const slots = grid_.pathSlots.data();
    const int32_t width = width_, height = height_;
    constexpr int32_t dx[4] = {0, -1, 0, 1};
    constexpr int32_t dy[4] = {1, 0, -1, 0};
    for (size_t head = 0; head < queue.size(); ++head) {
        const SearchStep current = queue[head];
        const size_t currentIndex = static_cast<size_t>(current.x * height + current.y);
        const Cell& currentCell = cells[currentIndex];
        const CellPathNode* currentNode = slots[currentIndex];
        const int64_t currentCost = currentNode->cost;
        for (int direction = 0; direction < 4; ++direction) {
            const int32_t x = current.x + dx[direction];
            const int32_t y = current.y + dy[direction];
            if (x < 0 || x >= width || y < 0 || y >= height) continue;
            const size_t childIndex = static_cast<size_t>(x * height + y);
            Cell& child = cells[childIndex];
            // A negative step counts as free, and the sum cannot wrap: the
            // search always ends, whatever costs a definitions file gives.
            const int64_t step = std::max<int32_t>(costRule.stepCost(currentCell, child), 0);
            const int64_t total = step + currentCost;
            if (total > budget) continue;
            const uint32_t cost = static_cast<uint32_t>(total);
            CellPathNode*& slot = slots[childIndex];
            if (!slot) {
                slot = arena->make(cost, currentNode, &child);
                tested.push_back(slot);
                queue.push_back({x, y});
            } else if (slot->cost > cost) {
                slot->cost = cost;
                slot->previous = currentNode;
                queue.push_back({x, y});
            }
        }
    }
    finishSearch(std::move(arena), result);
    return result;
}

}  // namespace varnholt
