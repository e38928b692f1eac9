/*
 * Moves objects in and out of a cell's layer slots and keeps the shared grid in step. The place
 * and put forms end in store, which fills the slot, updates the terrain table and change count,
 * gives the object its new cell and then tells the listeners. remove, letGo and clearLayer end in
 * slotEmptied, which clears the terrain entry if need be, counts the change and drops a record
 * left empty. References into a record must therefore not outlive a call that may empty it. Reveal
 * masks and viewer counts lie in separate grid tables and decide where draw lays fog.
 */
#include "game/map/cell.h"

#include <algorithm>
#include <vector>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/map/cell_event_listener.h"
#include "game/map/game_map.h"
#include "game/objects/game_object.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"

namespace varnholt {

// The extra player is the neutral one, ID 0. With 3 playing players on a 10 by 10 map,
// viewerPlayers is 4 and viewerCounts has 400 entries. The tables are sized from width, height and
// viewerPlayers, so those must stay declared before them in CellGrid.
CellGrid::CellGrid(GameMap& owner, int32_t mapWidth, int32_t mapHeight, int32_t playerCount)
    : map(&owner),
      width(mapWidth),
      height(mapHeight),
      viewerPlayers(playerCount + 1),
      extras(cellCount()),
      viewerCounts(static_cast<size_t>(viewerPlayers) * cellCount()),
      grounds(cellCount()),
      pathSlots(cellCount()) {}

// A listener alone is enough to keep the record, so a watched cell without objects still has one.
void Cell::dropExtrasIfUnused() {
    const CellExtras* record = extras();
    if (!record || !record->listeners.empty()) return;
    for (const std::unique_ptr<GameObject>& slot : record->layers)
        if (slot) return;
    grid_->extras.drop(index());
}

namespace {
// An object moving between cells is handed over by its old cell (possibly
// the new one itself).
std::unique_ptr<GameObject> takeFromItsCell(GameObject& object) {
    // Also none when the object names a cell whose slot no longer holds it; callers then refuse
    // the move.
    return object.cell() ? object.cell()->remove(object) : nullptr;
}
}  // namespace

// Both refusals come before the move, so a refused object is still in the caller's hands. The slot
// is known to be empty here, so store has nothing to hand back.
bool Cell::place(std::unique_ptr<GameObject>& object) {
    if (!object || !isValidLayer(object->layer())) return false;
    if (objectAt(object->layer())) return false;
    store(std::move(object));
    return true;
}

bool Cell::place(GameObject& object) {
    if (!isValidLayer(object.layer())) return false;
    // Must come before the occupancy check, which would otherwise find the object itself in the
    // slot and refuse.
    if (object.standsOn(this)) return true;
    if (objectAt(object.layer())) return false;
    // The old cell gives the object up only after the checks have passed, so a refused move leaves
    // it where it stood.
    std::unique_ptr<GameObject> owned = takeFromItsCell(object);
    if (!owned) return false;
    // The listeners may destroy the object: it must not be touched after this.
    store(std::move(owned));
    return true;
}

// The change count still rises, at the old cell and here, so results kept from before the undo do
// not pass as current.
bool Cell::placeQuietly(GameObject& object) {
    if (!isValidLayer(object.layer())) return false;
    if (object.standsOn(this)) return true;
    if (objectAt(object.layer())) return false;
    std::unique_ptr<GameObject> owned = takeFromItsCell(object);
    if (!owned) return false;
    store(std::move(owned), false);
    return true;
}

std::unique_ptr<GameObject> Cell::put(std::unique_ptr<GameObject>& object) {
    if (!object || !isValidLayer(object->layer())) return nullptr;
    return store(std::move(object));
}

// Unlike place, an object already standing here is taken out and stored again: the listeners hear
// of it once more, and nothing is returned because its own slot was emptied first.
std::unique_ptr<GameObject> Cell::put(GameObject& object) {
    if (!isValidLayer(object.layer())) return nullptr;
    std::unique_ptr<GameObject> owned = takeFromItsCell(object);
    if (!owned) return nullptr;
    return store(std::move(owned));
}

std::unique_ptr<GameObject> Cell::store(std::unique_ptr<GameObject> object, bool tellListeners) {
    // Taken before the pointer is moved from; the object itself stays at the same address.
    GameObject& stored = *object;
    // Makes the record if the cell has none, which also covers a record dropped a moment ago when
    // the object was taken from this same cell.
    std::unique_ptr<GameObject>& slot = grid_->extras.make(index()).layers[static_cast<size_t>(stored.layer())];
    std::unique_ptr<GameObject> displaced = std::move(slot);
    slot = std::move(object);
    // Slot, terrain table and change count are settled before the object and the listeners are
    // told, so code they run finds the object standing here.
    if (stored.layer() == terrainLayer) grid_->grounds[index()] = &stored;
    ++grid_->changes;
    stored.setCell(this);
    // Neither `stored` nor `slot` may be used after this: a listener can destroy the object, and
    // the record may go with it.
    if (tellListeners) notifyEntered(stored);
    return displaced;
}

void Cell::notifyEntered(GameObject& object) {
    if (!extras() || extras()->listeners.empty()) return;
    // Listeners may come and go while they are told, and may destroy the
    // object: walk a copy, skip whoever left, stop when the object is gone.
    const std::vector<CellEventListener*> listeners = extras()->listeners;
    const ObjectWatch entering(object);
    for (CellEventListener* listener : listeners) {
        if (!entering.object()) return;
        // Looks the listener up afresh, since an earlier one may have changed the list or had the
        // record dropped. If A, B and C are listed and A takes B off, C is still told. One added
        // during the walk does not hear of this object.
        if (hasListener(*listener)) listener->onObjectEntered(object);
    }
}

std::unique_ptr<GameObject> Cell::remove(const GameObject& object) {
    if (objectAt(object.layer()) != &object) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(extras()->layers[static_cast<size_t>(object.layer())]);
    // Has to follow the move, because it may drop the record in which the slot lies.
    slotEmptied(object.layer());
    return taken;
}

// After remove the slot no longer holds the object, so a later call here finds no match and the
// change is not counted twice.
void Cell::letGo(const GameObject& object) {
    // Only reached when someone took an object off the map without holding
    // it; the slot must not destroy the object that is calling.
    if (objectAt(object.layer()) != &object) return;
    (void)extras()->layers[static_cast<size_t>(object.layer())].release();
    slotEmptied(object.layer());
}

// objectAt answers none for an invalid index, so the index is in range by the time it is cast.
std::unique_ptr<GameObject> Cell::clearLayer(int32_t index) {
    if (!objectAt(index)) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(extras()->layers[static_cast<size_t>(index)]);
    slotEmptied(index);
    return taken;
}

void Cell::slotEmptied(int32_t layer) {
    if (layer == terrainLayer) grid_->grounds[index()] = nullptr;
    ++grid_->changes;
    dropExtrasIfUnused();
}

// Makes a record even on a cell without objects. The change count stays as it is, since it follows
// objects and sight, not listeners.
void Cell::addListener(CellEventListener& listener) {
    std::vector<CellEventListener*>& listeners = grid_->extras.make(index()).listeners;
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

void Cell::removeListener(CellEventListener& listener) {
    CellExtras* record = extras();
    if (!record) return;
    std::vector<CellEventListener*>& listeners = record->listeners;
    const auto at = std::find(listeners.begin(), listeners.end(), &listener);
    if (at == listeners.end()) return;
    // erase closes the gap and keeps the others in their order, on which the order of telling
    // depends.
    listeners.erase(at);
    dropExtrasIfUnused();
}

bool Cell::hasListener(const CellEventListener& listener) const {
    const CellExtras* record = extras();
    return record &&
           std::find(record->listeners.begin(), record->listeners.end(), &listener) != record->listeners.end();
}

// The span looks straight into the record's list: adding, removing or reordering listeners, or
// dropping the record, can leave it dangling. Copy it before doing any of these.
std::span<CellEventListener* const> Cell::listeners() const {
    const CellExtras* record = extras();
    if (!record) return {};
    return record->listeners;
}

bool Cell::orderListeners(const std::vector<CellEventListener*>& order) {
    CellExtras* record = extras();
    // The sizes are compared first because this form of is_permutation takes the second range to
    // be as long as the first.
    if (!record || order.size() != record->listeners.size() ||
        !std::is_permutation(order.begin(), order.end(), record->listeners.begin()))
        return false;
    // Listeners are never listed twice, so a permutation names each once.
    record->listeners = order;
    return true;
}

bool Cell::isVisibleTo(const Player& player) const {
    return (player.mask() & revealMask()) != 0 || viewerCount(player) > 0;
}

void Cell::setRevealMask(uint32_t mask) {
    if (grid_->revealMasks.empty()) {
        // Clearing a mask on a map with no reveal table changes nothing, so the table is not made
        // and no change is counted.
        if (mask == 0) return;
        grid_->revealMasks.resize(grid_->cellCount(), 0);
    }
    grid_->revealMasks[index()] = mask;
    ++grid_->changes;
}

int32_t* Cell::viewerCountOf(const Player& player) const {
    if (player.id() < 0 || player.id() >= grid_->viewerPlayers) return nullptr;
    // One player's counts lie together: on a map of 100 cells, player 2's count for cell 35 is
    // entry 235.
    return &grid_->viewerCounts[static_cast<size_t>(player.id()) * grid_->cellCount() + index()];
}

void Cell::addViewer(const Player& player) {
    if (int32_t* count = viewerCountOf(player)) {
        ++*count;
        ++grid_->changes;
    }
}

// Sight is counted, not flagged: if two objects see the cell and one leaves, the count goes from 2
// to 1 and the cell stays visible. Each call must match an earlier addViewer.
void Cell::removeViewer(const Player& player) {
    if (int32_t* count = viewerCountOf(player)) {
        --*count;
        ++grid_->changes;
    }
}

int32_t Cell::viewerCount(const Player& player) const {
    const int32_t* count = viewerCountOf(player);
    return count ? *count : 0;
}

void Cell::draw(const Player& viewer, const corvane::GameSprite& fog) const {
    for (int32_t layer = 0; layer < layerCount; ++layer) {
        GameObject* object = objectAt(layer);
        if (object && object->isVisibleTo(viewer)) object->draw(viewer);
    }
    // Objects are asked about their own visibility above, apart from this test, so fog can also
    // cover a cell on which something was drawn.
    if (!isVisibleTo(viewer)) {
        corvane::GameSprite cover = fog;
        cover.position = {pixelX(), pixelY(), -7.0f};
        corvane::queueWorldSprite(cover);
    }
}

}  // namespace varnholt
