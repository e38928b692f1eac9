#include "game/map/cell.h"

#include <vector>

#include "corvane/draw_state.h"
#include "corvane/screen_state.h"
#include "game/map/cell_event_listener.h"
#include "game/map/game_map.h"
#include "game/objects/game_object.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"

namespace varnholt {

Cell::~Cell() {
    // Unit first, then building, then terrain.
    for (int32_t layer = layerCount - 1; layer >= 0; --layer)
        layers_[static_cast<size_t>(layer)].reset();
}

void Cell::setCoordinates(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
    pixelX_ = static_cast<float>(corvane::tileSize * x);
    pixelY_ = static_cast<float>(corvane::tileSize * y);
}

GameObject* Cell::objectAt(int32_t layer) const {
    return isValidLayer(layer) ? layers_[static_cast<size_t>(layer)].get() : nullptr;
}

namespace {
// An object moving between cells is handed over by its old cell (possibly
// the new one itself).
std::unique_ptr<GameObject> takeFromItsCell(GameObject& object) {
    return object.cell() ? object.cell()->remove(object) : nullptr;
}
}  // namespace

bool Cell::place(std::unique_ptr<GameObject>& object) {
    if (!object || !isValidLayer(object->layer())) return false;
    if (objectAt(object->layer())) return false;
    store(std::move(object));
    return true;
}

bool Cell::place(GameObject& object) {
    if (!isValidLayer(object.layer())) return false;
    if (object.standsOn(this)) return true;
    if (objectAt(object.layer())) return false;
    std::unique_ptr<GameObject> owned = takeFromItsCell(object);
    if (!owned) return false;
    // The listeners may destroy the object: it must not be touched after this.
    store(std::move(owned));
    return true;
}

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

std::unique_ptr<GameObject> Cell::put(GameObject& object) {
    if (!isValidLayer(object.layer())) return nullptr;
    std::unique_ptr<GameObject> owned = takeFromItsCell(object);
    if (!owned) return nullptr;
    return store(std::move(owned));
}

std::unique_ptr<GameObject> Cell::store(std::unique_ptr<GameObject> object, bool tellListeners) {
    GameObject& stored = *object;
    std::unique_ptr<GameObject> displaced = std::move(layers_[static_cast<size_t>(stored.layer())]);
    layers_[static_cast<size_t>(stored.layer())] = std::move(object);
    stored.setCell(this);
    if (tellListeners) notifyEntered(stored);
    return displaced;
}

void Cell::notifyEntered(GameObject& object) {
    if (listeners_.empty()) return;
    // Listeners may come and go while they are told, and may destroy the
    // object: walk a copy, skip whoever left, stop when the object is gone.
    const std::vector<CellEventListener*> listeners(listeners_.begin(), listeners_.end());
    const ObjectWatch entering(object);
    for (CellEventListener* listener : listeners) {
        if (!entering.object()) return;
        if (listeners_.contains(listener)) listener->onObjectEntered(object);
    }
}

std::unique_ptr<GameObject> Cell::remove(const GameObject& object) {
    if (!isValidLayer(object.layer())) return nullptr;
    std::unique_ptr<GameObject>& slot = layers_[static_cast<size_t>(object.layer())];
    if (slot.get() != &object) return nullptr;
    return std::move(slot);
}

void Cell::letGo(const GameObject& object) {
    if (!isValidLayer(object.layer())) return;
    std::unique_ptr<GameObject>& slot = layers_[static_cast<size_t>(object.layer())];
    // Only reached when someone took an object off the map without holding
    // it; the slot must not destroy the object that is calling.
    if (slot.get() == &object) (void)slot.release();
}

std::unique_ptr<GameObject> Cell::clearLayer(int32_t index) {
    if (!isValidLayer(index)) return nullptr;
    return std::move(layers_[static_cast<size_t>(index)]);
}

void Cell::addListener(CellEventListener& listener) { listeners_.insert(&listener); }

void Cell::removeListener(CellEventListener& listener) { listeners_.erase(&listener); }

bool Cell::hasListener(const CellEventListener& listener) const { return listeners_.contains(&listener); }

bool Cell::isVisibleTo(const Player& player) const {
    return (player.mask() & revealMask_) != 0 || viewerCount(player) > 0;
}

void Cell::addViewer(const Player& player) {
    if (player.id() >= 0 && player.id() <= maxViewerId) ++viewerCounts_[static_cast<size_t>(player.id())];
}

void Cell::removeViewer(const Player& player) {
    if (player.id() >= 0 && player.id() <= maxViewerId) --viewerCounts_[static_cast<size_t>(player.id())];
}

int32_t Cell::viewerCount(const Player& player) const {
    if (player.id() < 0 || player.id() > maxViewerId) return 0;
    return viewerCounts_[static_cast<size_t>(player.id())];
}

CellPathNode* Cell::pathNode() const { return map_->pathSlots_[map_->indexOf(*this)]; }

void Cell::draw(const Player& viewer, const corvane::GameSprite& fog) const {
    for (int32_t layer = 0; layer < layerCount; ++layer) {
        GameObject* object = objectAt(layer);
        if (object && object->isVisibleTo(viewer)) object->draw(viewer);
    }
    if (!isVisibleTo(viewer)) {
        corvane::GameSprite cover = fog;
        cover.position = {pixelX_, pixelY_, -7.0f};
        corvane::queueWorldSprite(cover);
    }
}

}  // namespace varnholt
