#pragma once

#include <memory>
#include <vector>

#include "corvane/sprite.h"
#include "game/cursors/game_cursor.h"
#include "game/map/range_search.h"
#include "game/objects/object_watch.h"

namespace varnholt {

class Cell;
class Unit;

// Chooses where a unit moves: shows the cells it can reach and the path to the
// cell under the cursor; Enter sends the unit on its way. Goes with the unit
// if the unit is destroyed.
class SelectionCursor : public GameCursor {
public:
    // On the unit's cell.
    explicit SelectionCursor(Unit* unit);

    void draw() override;
    void moveBy(int32_t dx, int32_t dy) override;
    void confirm() override;
    std::wstring confirmHelp() const override { return L"move the unit there"; }

    const std::vector<Cell*>& path() const { return path_; }
    const PathNodes& reachable() const { return reachable_; }

private:
    ServedObject<Unit> unit_;
    corvane::GameSprite availableSprite_;
    PathNodes reachable_;
    std::vector<Cell*> path_;
};

}  // namespace varnholt
