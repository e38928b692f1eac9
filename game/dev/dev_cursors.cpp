/*
 * The two cursors are the ends of the editing path: one opens the menus on a cell, the other
 * stamps what was chosen there. Stamping changes no map directly; it writes a console line, and
 * the command builds a fresh object from the prototype's ID.
 */
#include "game/dev/dev_cursors.h"

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/dev/console_commands.h"
#include "game/dev/editor_menus.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"

namespace varnholt {

using namespace corvane;

void DevCursor::confirm() {
    if (Cell* here = cell()) openMenu<MapMenu>(here);
}

ForceReplaceCursor::ForceReplaceCursor(std::unique_ptr<GameObject> prototype)
    : GameCursor(Backspace::Closes), prototype_(std::move(prototype)) {}

// Defined here because the header only forward-declares GameObject, and unique_ptr needs the
// complete type to delete it.
ForceReplaceCursor::~ForceReplaceCursor() = default;

void ForceReplaceCursor::draw() {
    GameCursor::draw();
    if (!prototype_) return;
    // Moves a copy, so the prototype's own sprite keeps its position.
    GameSprite preview = prototype_->sprite;
    preview.position.x = static_cast<float>(tileSize * column());
    preview.position.y = static_cast<float>(tileSize * row());
    queueWorldSprite(preview);
}

void ForceReplaceCursor::confirm() {
    Cell* here = cell();
    if (!here || !prototype_) return;
    // Through the console's "stamp", so that the match's record keeps it.
    const auto* owned = dynamic_cast<const PlayerOwned*>(prototype_.get());
    // Terrain 3 confirmed at x 4, y 7 gives "stamp 0 3 -1 4 7"; the -1 stands for no owner, which
    // the command looks at only for owned objects.
    std::string line = "stamp ";
    corvane::appendInt(line, prototype_->layer());
    for (const int32_t value :
         {prototype_->id, owned && owned->owner() ? owned->owner()->id() : -1, here->x(), here->y()})
        corvane::appendInt(line.append(" "), value);
    runCommand(line);
}

}  // namespace varnholt
