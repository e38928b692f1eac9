#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace varnholt {

class Cell;
class PlayerOwned;
class Unit;

// A cost that makes a cell impassable for every realistic budget.
constexpr int32_t impassableCost = 5000;

// One reached cell of a range search: its cheapest known total cost from the
// start, and the node it was reached from (none for the start). The nodes of
// one search form a tree and are shared as a whole: holding the result keeps
// every node of that search, so its paths stay complete.
struct CellPathNode {
    uint32_t cost = std::numeric_limits<uint32_t>::max();  // unreached
    const CellPathNode* previous = nullptr;
    Cell* cell = nullptr;
};

// The nodes of one search, made in one block sized for the expected reach
// (more blocks only when free steps reach further). Nodes never move, so the
// `previous` links stay valid as long as the arena lives.
class PathNodeArena {
public:
    explicit PathNodeArena(size_t expected) : blockSize_(expected > 0 ? expected : 1) {
        blocks_.push_back(std::make_unique<CellPathNode[]>(blockSize_));
    }

    CellPathNode* make(uint32_t cost, const CellPathNode* previous, Cell* cell) {
        if (used_ == blockSize_) addBlock();
        CellPathNode* node = &blocks_.back()[used_++];
        node->cost = cost;
        node->previous = previous;
        node->cell = cell;
        return node;
    }

private:
    void addBlock();

    std::vector<std::unique_ptr<CellPathNode[]>> blocks_;
    size_t blockSize_;
    size_t used_ = 0;
};

// What a range search reached: one node per cell, in the order the cells were
// first reached, the start first. The list shares the nodes of its search
// (one allocation for all of them), so keeping or copying it is cheap.
class PathNodes {
public:
    using const_iterator = std::vector<const CellPathNode*>::const_iterator;

    size_t size() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    const CellPathNode* operator[](size_t index) const { return nodes_[index]; }
    const CellPathNode* front() const { return nodes_.front(); }
    const CellPathNode* back() const { return nodes_.back(); }
    const_iterator begin() const { return nodes_.begin(); }
    const_iterator end() const { return nodes_.end(); }

    // Drops the nodes for which `drop` is true; the rest keep their order.
    template <class Predicate>
    void removeIf(Predicate drop) {
        std::erase_if(nodes_, drop);
    }
    void clear() {
        nodes_.clear();
        search_.reset();
    }

private:
    friend class GameMap;
    std::shared_ptr<const PathNodeArena> search_;
    std::vector<const CellPathNode*> nodes_;
};

// The price of one step. Asked for every edge the search looks at, also
// edges back towards reached cells, so it must be cheap, free of side effects
// and must not start a search itself.
class TraversalCostHelper {
public:
    virtual ~TraversalCostHelper() = default;
    // Cost of entering `to` from its neighbour `from`.
    virtual int32_t stepCost(const Cell& from, const Cell& to) const = 0;
};

// A cost rule that is one of an object's own cost functions, for example
// POwnedTraversalHelper<&PlayerOwned::sightCost>(object). The function is part
// of the type so that the search, a template over its cost rule, can call it
// directly: the rule is asked several times for every cell reached.
template <class Object, int32_t (Object::*Cost)(const Cell& from, const Cell& to) const>
class BoundTraversalHelper final : public TraversalCostHelper {
public:
    explicit BoundTraversalHelper(const Object& object) : object_(object) {}
    int32_t stepCost(const Cell& from, const Cell& to) const override { return (object_.*Cost)(from, to); }

private:
    const Object& object_;
};

template <int32_t (PlayerOwned::*Cost)(const Cell&, const Cell&) const>
using POwnedTraversalHelper = BoundTraversalHelper<PlayerOwned, Cost>;
template <int32_t (Unit::*Cost)(const Cell&, const Cell&) const>
using UnitTraversalHelper = BoundTraversalHelper<Unit, Cost>;

// The cells from the start of `node`'s search to `node`'s cell, both included.
std::vector<Cell*> pathTo(const CellPathNode& node);

}  // namespace varnholt
