#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/ui_menu.h"

namespace varnholt {

class Building;
class Cell;
class Terrain;
class Unit;

// The orders of one of the current player's units. It follows the unit when
// it moves, rebuilds its items whenever it is on top again or the unit's turn
// state changed, and checks an order against the unit's state once more when
// it is chosen.
class UnitMenu : public UIMenu {
public:
    explicit UnitMenu(Unit* unit);
    // The selection stays on its item as the items change, and never comes to
    // rest on "End Turn" by itself: after an order "End Turn" may appear at
    // the top, where a careless Enter or click would end the turn.
    void onActivate() override;
    // For the same reason a click on "End Turn" only selects it, unless it
    // was selected already (the pointer went there, or the keys): the menu
    // comes back under a pointer left where the last order was given.
    bool handleMouse(const corvane::MouseEvent& e) override;
    void addItems() override;
    void choose(int32_t id) override;
    // Rebuilds the items when the unit's turn state changed under the menu.
    void update() override;

protected:
    // The unit, the enemies it sees and those it could strike.
    void addPlacesToKeepClear(std::vector<PixelRect>& places) const override;

private:
    struct Order {
        std::wstring label;
        int32_t id;
        bool enabled;
    };
    // What the unit may be ordered to do now, in menu order.
    static std::vector<Order> ordersFor(const Unit& u);

    // What the items were built from.
    struct UnitState {
        const Cell* cell = nullptr;
        int32_t pathIndex = 0;
        bool turnOver = false, hasAttacked = false, ambushing = false;
        bool operator==(const UnitState&) const = default;
    };
    static UnitState stateOf(const Unit& u);
    void rebuild();

    Unit* unit() const;
    UnitState shown_;
};

// "Build" for one of the current player's buildings.
class BuildingMenu : public UIMenu {
public:
    explicit BuildingMenu(Building* building);
    void addItems() override;
    void choose(int32_t id) override;

protected:
    // The building and the information tab that describes it.
    void addPlacesToKeepClear(std::vector<PixelRect>& places) const override;
};

// What a building can produce; grey what the player cannot afford.
class UnitProductionMenu : public UIMenu {
public:
    explicit UnitProductionMenu(Building* building);
    // Each kind with its price.
    void addItems() override;
    void layout() override;
    void choose(int32_t id) override;

protected:
    // The building and the information tab that describes it.
    void addPlacesToKeepClear(std::vector<PixelRect>& places) const override;

private:
    Building* building() const;
};

// "End Turn" and "Options" ("Skip" too in the tutorial), opened on terrain
// and on what the player does not own.
class TerrainMenu : public UIMenu {
public:
    explicit TerrainMenu(Terrain* terrain);
    void addItems() override;
    void choose(int32_t id) override;
};

// "Back", "Quit Game", "Settings" and "Battle Log".
class InGameOptions : public UIMenu {
public:
    explicit InGameOptions(Cell* cell);
    void addItems() override;
    void choose(int32_t id) override;
};

// Opens the menu an object offers the current player (units and buildings to
// their owner, terrain otherwise).
void openMenuFor(GameObject& object);

}  // namespace varnholt
