#pragma once

#include <cstdint>

#include "game/ui/ui_menu.h"

namespace varnholt {

class Building;
class Terrain;
class Unit;

// The orders of one of the current player's units. It follows the unit when
// it moves and rebuilds its items whenever it is on top again.
class UnitMenu : public UIMenu {
public:
    explicit UnitMenu(Unit* unit);
    void addItems() override;
    void choose(int32_t id) override;

private:
    Unit* unit() const;
};

// "Build" for one of the current player's buildings.
class BuildingMenu : public UIMenu {
public:
    explicit BuildingMenu(Building* building);
    void addItems() override;
    void choose(int32_t id) override;
};

// What a building can produce; grey what the player cannot afford.
class UnitProductionMenu : public UIMenu {
public:
    explicit UnitProductionMenu(Building* building);
    void addItems() override;
    void choose(int32_t id) override;

private:
    Building* building() const;
};

// "End Turn" and "Options", opened on terrain and on what the player does
// not own.
class TerrainMenu : public UIMenu {
public:
    explicit TerrainMenu(Terrain* terrain);
    void addItems() override;
    void choose(int32_t id) override;
};

// "Back", "Quit Game" and the grey "Settings".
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
