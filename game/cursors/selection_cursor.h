#pragma once

#include <memory>
#include <string>
#include <vector>

#include "corvane/sprite.h"
#include "game/ai/enemy_replies.h"
#include "game/cursors/game_cursor.h"
#include "game/map/range_search.h"
#include "game/objects/object_watch.h"
#include "game/ui/text_box.h"

namespace varnholt {

class Cell;
class Unit;

// Chooses where a unit moves: shows the cells it can reach and the path to the
// cell under the cursor; Enter sends the unit on its way. Goes with the unit
// if the unit is destroyed. Of the cells it can reach, those the enemies its
// player sees could strike next turn are marked, and over one of them a line
// names the enemies ("In reach of: Tank, Mortar"). What the enemies reach is
// worked out once, when the cursor opens.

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
    // The reachable cells within a seen enemy's reach.
    const std::vector<Cell*>& threatened() const { return threatened_; }
    // "In reach of: ..." over a threatened cell, else empty.
    const std::string& threatLine() const { return threatLine_; }

private:
    void findThreats(Unit& unit);
    void describeThreat(const Cell* cell);

    ServedObject<Unit> unit_;
    corvane::GameSprite availableSprite_;
    corvane::GameSprite threatSprite_;
    PathNodes reachable_;
    std::vector<Cell*> path_;
    EnemyReplies replies_;
    std::vector<Cell*> threatened_;
    std::string threatLine_;
    int threatWidth_ = 0;
    TextBox box_;
};

}  // namespace varnholt
