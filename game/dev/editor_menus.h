#pragma once

#include <cstdint>

#include "game/ui/ui_menu.h"

namespace varnholt {

// The map editor, opened by the developer cursor on a cell: the three kinds
// of object, each leading to a palette of every definition of that kind.
class MapMenu : public UIMenu {
public:
    explicit MapMenu(Cell* cell) : UIMenu(cell) {}
    void addItems() override;
    void choose(int32_t id) override;
};

// Every terrain definition, in ID order; choosing one opens a stamping cursor.
class AllTerrainMenu : public UIMenu {
public:
    explicit AllTerrainMenu(Cell* cell) : UIMenu(cell) {}
    void addItems() override;
    void choose(int32_t id) override;
};

// Every building definition; stamped buildings belong to the current player.
class AllBuildingMenu : public UIMenu {
public:
    explicit AllBuildingMenu(Cell* cell) : UIMenu(cell) {}
    void addItems() override;
    void choose(int32_t id) override;
};

// Every unit definition; stamped units belong to the current player.
class AllUnitMenu : public UIMenu {
public:
    explicit AllUnitMenu(Cell* cell) : UIMenu(cell) {}
    void addItems() override;
    void choose(int32_t id) override;
};

}  // namespace varnholt
