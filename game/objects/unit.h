#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/map/cell_event_listener.h"
#include "game/map/range_search.h"
#include "game/objects/player_owned.h"
#include "game/objects/rule_events.h"

namespace varnholt {

class Building;

// The movable piece: stands in the unit layer, walks a whole path at once one
// cell per step (RuleEvents hears of each), attacks
// within its range and may ambush, bombard and capture. Listening on cells is
// how an ambush springs.
//
// Per turn: fresh (may do anything), moved (pathIndex not 0), attacked, and
// exhausted (turn over, or moved and attacked). An ambushing unit's turn is
// over until its owner's next turn.
class Unit : public PlayerOwned, public CellEventListener {
public:
    // A trooper: attack 3, defense 4, range 1, health 10, movement 210 on
    // foot, cost 500, sight 3. It may move at once but attack only from its
    // owner's next turn on.
    Unit();
    // Withdraws an ambush still set, so that no cell keeps listening to it.
    ~Unit() override;

    // Drawn as any owned object, with its health in the cell's corner ("9/12"),
    // and outlined where it stands on a building of its owner's.
    void draw(const Player& viewer) override;
    // Withdraws its ambush, then leaves cell and owner.
    void removeFromMap() override;
    // Only on a cell the player sees, and an ambush is seen by its owner only.
    bool isVisibleTo(const Player& player) const override;
    // The values and turn state; not the cells it walks or watches (a copy
    // is registered nowhere and walks no one else's path).
    std::unique_ptr<GameObject> clone() const override;
    // "Unit", the name, "Attack: a", "Defense: d", "Range: min-max" (one
    // number when they are equal), "Movement: m", "Sight: s", "Health: h/max".
    void describe(std::vector<std::string>& lines) const override;
    // Those lines, the description, the cost and what the unit can do.
    void describeFully(std::vector<std::string>& lines) const override;
    // Ready again: turn flags cleared, ambush withdrawn, path dropped.
    void startTurn() override;

    bool hasMoved() const { return pathIndex_ != 0; }
    bool hasAttackedThisTurn() const { return hasAttacked_; }
    bool isExhausted() const { return turnOver_ || (hasMoved() && hasAttacked_); }
    bool turnOver() const { return turnOver_; }
    bool ambushing() const { return ambushing_; }
    const std::vector<Cell*>& path() const { return path_; }
    int32_t pathIndex() const { return pathIndex_; }
    const std::vector<Cell*>& ambushCells() const { return ambushCells_; }

    // Everything a unit does this turn, as a save file keeps it.
    struct TurnState {
        std::vector<Cell*> path;
        int32_t pathIndex = 0;
        std::vector<Cell*> ambushCells;
        bool turnOver = false;
        bool ambushing = false;
        bool hasAttacked = false;
    };
    TurnState turnState() const;
    // Puts a saved turn state in place; the unit listens on the ambush cells
    // again (also after its ambush was sprung, as it did before).
    void restoreTurnState(TurnState state);

    // The unit may do nothing more this turn; the rest of its path is dropped
    // and, if it was walking, it sees from its cell again.
    void stop();
    // A path as pathTo gives it: the unit's own cell first, the destination
    // last. walkToEnd walks it.
    void setPath(std::vector<Cell*> cells);
    // Walks the rest of the path at once, step by step: an ambush or a hidden
    // enemy stops it at the step it springs or bumps. The unit may be
    // destroyed on the way.
    void walkToEnd();
    // Where it can move with its movement points (nothing without a cell).
    PathNodes reachableCells();

    // Cost rules. Entering a cell: impassable when a visible enemy unit
    // stands there or the cell has no terrain, else the terrain's cost for
    // the unit's movement type.
    int32_t moveCost(const Cell& from, const Cell& to) const;
    // Attack range: every step costs 1.
    int32_t rangeCost(const Cell&, const Cell&) const { return 1; }

    // Combat (combat.cpp). An attack or a counter-attack may destroy either
    // unit, this one included: hold an ObjectWatch across the call when the
    // unit is needed after it.
    void attackUnit(Unit& target);
    void bombard(Cell& cell);
    void capture(Building& building);
    // Every cell at a distance from minRange to maxRange.
    PathNodes attackableCells();
    // The cells an ambush facing `direction` watches: up to three widening
    // rows in front of the unit, cut off by the map's edges.
    std::vector<Cell*> ambushCone(int32_t direction) const;
    // Watches the cells and ends the unit's turn; an empty list changes
    // nothing.
    void setAmbush(std::vector<Cell*> cells);
    void withdrawAmbush();
    // An enemy unit entered a watched cell: strike it once.
    void onObjectEntered(GameObject& object) override;

    int32_t attack = 3;
    int32_t minRange = 1;
    int32_t maxRange = 1;
    int32_t movement = 210;
    int32_t movementType = 0;  // a MovementType
    int32_t kills = 0;         // enemy units destroyed by its own attacks
    bool canBombard = false;
    bool canAmbush = false;
    bool canCapture = false;

private:
    Unit(const Unit& other);
    // An attack as the rules tell it: a plain one, or an ambush's strike.
    void attackUnitAs(Unit& target, StrikeKind kind);
    bool standsOnOwnBuilding() const;
    // Four dark copies of the sprite a pixel out in each direction.
    void queueRim() const;
    std::string healthText_;
    int32_t shownHealth_ = 0;
    int32_t shownMaxHealth_ = 0;
    // One step along the path.
    void walk();
    // However a walk ends (arrival, a bump, an ambush), the unit's vision is
    // switched back on and taken from the cell it stands on.
    void endWalk();
    // Hides or shows the unit to its enemies, which changes where they may go.
    void setAmbushing(bool on);

    std::vector<Cell*> path_;
    int32_t pathIndex_ = 0;  // the path's cell the unit stands on
    std::vector<Cell*> ambushCells_;
    bool turnOver_ = false;
    bool ambushing_ = false;
    bool hasAttacked_ = true;
};

// A new unit from its definition, on no cell and without owner; none without
// a definition.
std::unique_ptr<Unit> createUnit(int32_t id);

}  // namespace varnholt
