#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "corvane/input_catcher.h"
#include "game/map/cell.h"
#include "game/map/cell_event_listener.h"
#include "game/map/range_search.h"
#include "game/objects/cell_lerp_animation.h"
#include "game/objects/player_owned.h"
#include "game/objects/rule_events.h"

// Stand-ins the rules tests share: a player-owned object in the unit layer, a
// listener that records and can act, a cost rule from a function, and a
// catcher that records the keys it sees.

namespace varnholt::testing_rules {

class Piece : public PlayerOwned {
public:
    Piece() : PlayerOwned(unitLayer) {}
    std::unique_ptr<GameObject> clone() const override { return std::unique_ptr<GameObject>(new Piece(*this)); }
};

class Listener : public CellEventListener {
public:
    void onObjectEntered(GameObject& object) override {
        entered.push_back(&object);
        if (action) action(object);
    }
    std::vector<GameObject*> entered;
    std::function<void(GameObject&)> action;
};

class CostRule : public TraversalCostHelper {
public:
    explicit CostRule(std::function<int32_t(const Cell& from, const Cell& to)> cost) : cost_(std::move(cost)) {}
    int32_t stepCost(const Cell& from, const Cell& to) const override { return cost_(from, to); }

private:
    std::function<int32_t(const Cell&, const Cell&)> cost_;
};

inline CostRule onePerStep() {
    return CostRule([](const Cell&, const Cell&) { return 1; });
}

// Hears the rules as the game's interface would: every step is shown (and so
// holds the keys), and fallen players are counted.
class RulesHeard : public RuleEvents {
public:
    void unitStepped(Unit& unit, Cell& from, Cell& to) override {
        steps.push_back({&from, &to});
        if (onStepped) onStepped(unit);
        showStep(unit, from);
    }
    void unitAttacked(Unit&, Cell& target, const Strike& strike) override {
        strikes.push_back({strike.kind, target.x(), strike.struck != nullptr, strike.healthBefore, strike.healthAfter});
    }
    void cardPlayed(Player&, const Card&, Cell&) override {}
    void objectDestroyed(PlayerOwned&) override {}
    void buildingChangedHands(Building&, Player*) override {}
    void playerFell(Player& player) override {
        fallen.push_back(&player);
        if (onFallen) onFallen(player);
    }
    // Each step as told: from a cell to the one the unit stands on after it
    // (the same one when the cell it tried was taken).
    std::vector<std::pair<const Cell*, const Cell*>> steps;
    std::function<void(Unit&)> onStepped;
    std::vector<Player*> fallen;
    std::function<void(Player&)> onFallen;
    // Each blow as told, with plain values: the units may be gone.
    struct HeardStrike {
        StrikeKind kind;
        int32_t targetX;
        bool struckUnit;
        int32_t before, after;
        bool operator==(const HeardStrike&) const = default;
    };
    std::vector<HeardStrike> strikes;
};

class KeyRecorder : public corvane::InputCatcher {
public:
    explicit KeyRecorder(int* keysSeen) : keysSeen_(keysSeen) {}
    bool handleKey(corvane::KeyEvent) override {
        ++*keysSeen_;
        return true;
    }
    void draw() override {}
    void onActivate() override {}

private:
    int* keysSeen_;
};

}  // namespace varnholt::testing_rules
