/*
 * Two cursors that work on the map directly: one opens a menu for the cell beneath it, the other
 * stamps copies of a prototype object. The prototype stays with its cursor, which draws it as a
 * preview and places a fresh clone at each confirm.
 */
#include "game/cursors/dev_cursors.h"

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"
#include "game/ui/editor_menus.h"

namespace varnholt {

using namespace corvane;

void DevCursor::confirm() {
    if (Cell* here = cell()) openMenu<MapMenu>(here);
}

ForceReplaceCursor::ForceReplaceCursor(std::unique_ptr<GameObject> prototype)
    : GameCursor(Backspace::Closes), prototype_(std::move(prototype)) {}

ForceReplaceCursor::~ForceReplaceCursor() = default;

void ForceReplaceCursor::draw() {
    GameCursor::draw();
    if (!prototype_) return;
    GameSprite preview = prototype_->sprite;
    preview.position.x = static_cast<float>(tileSize * column_);
    preview.position.y = static_cast<float>(tileSize * row_);
    queueWorldSprite(preview);
}

void ForceReplaceCursor::confirm() {
    Cell* here = cell();
    if (!here || !prototype_) return;
    GameMap& map = here->map();
    // Only the object in the prototype's own layer is taken out here, not those in the cell's
    // other layers.
    if (GameObject* standing = here->objectAt(prototype_->layer())) map.removeObject(standing);
    std::unique_ptr<GameObject> copy = prototype_->clone();
    // The owner takes the copy before it enters the cell: the cell's listeners
    // (an ambush) may destroy it on arrival, and must see whose it is.
    auto* owned = dynamic_cast<PlayerOwned*>(copy.get());
    if (owned && owned->owner()) {
        const int32_t ownerId = owned->owner()->id();
        // `owned` points to the same object as `copy`, so `copy` must let go first; otherwise two
        // unique_ptrs would delete it.
        copy.release();
        map.placeOwned(std::unique_ptr<PlayerOwned>(owned), ownerId, here->x(), here->y());
    } else {
        map.placeObject(std::move(copy), here->x(), here->y());
    }
}

}  // namespace varnholt
