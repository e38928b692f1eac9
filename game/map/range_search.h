#pragma once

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
// one search form a tree and are shared as a whole: holding any node keeps
// every node of its search, so a path stays complete as long as its last node
// is held.
struct CellPathNode {
    uint32_t cost = std::numeric_limits<uint32_t>::max();  // unreached
    const CellPathNode* previous = nullptr;
    Cell* cell = nullptr;
};

using PathNodeRef = std::shared_ptr<const CellPathNode>;
using PathNodes = std::vector<PathNodeRef>;

// The price of one step. Asked for every edge the search looks at, also
// edges back towards reached cells, so it must be cheap, free of side effects
// and must not start a search itself.
class TraversalCostHelper {
  public:
    virtual ~TraversalCostHelper() = default;
    // Cost of entering `to` from its neighbour `from`.
    virtual int32_t stepCost(const Cell& from, const Cell& to) const = 0;
};

// A cost rule that is one of an object's own cost functions.
template <class Object>
class BoundTraversalHelper final : public TraversalCostHelper {
  public:
    using CostFunction = int32_t (Object::*)(const Cell& from, const Cell& to) const;
    BoundTraversalHelper(const Object& object, CostFunction cost) : object_(object), cost_(cost) {}
    int32_t stepCost(const Cell& from, const Cell& to) const override { return (object_.*cost_)(from, to); }

  private:
    const Object& object_;
    CostFunction cost_;
};

using POwnedTraversalHelper = BoundTraversalHelper<PlayerOwned>;
using UnitTraversalHelper = BoundTraversalHelper<Unit>;

// The cells from the start of `node`'s search to `node`'s cell, both included.
std::vector<Cell*> pathTo(const CellPathNode& node);

}  // namespace varnholt
