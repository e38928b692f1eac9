#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "corvane/screen_state.h"
#include "corvane/sprite.h"
#include "game/map/cell_grid.h"

namespace varnholt {

class Player;

// The highest player ID a reveal mask can name (one bit per player).
constexpr int32_t maxViewerId = 31;

// One square of the map: up to three objects (terrain, building, unit), which
// the cell owns; the listeners told about every object put here (not owned);
// and the fog-of-war data. Cells are made by their map and live as long as it;
// the map destroys the objects before its cells.
//
// A cell itself holds only the way to its map's grid: its place follows from
// where it stands in the grid's array, and its objects, listeners, reveal
// mask and viewer counts are kept in the grid (see CellGrid), so that the
// million empty cells of a big map cost little.
class Cell {
public:
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    GameMap& map() const { return *grid_->map; }
    int32_t x() const { return static_cast<int32_t>(index()) / grid_->height; }
    int32_t y() const { return static_cast<int32_t>(index()) % grid_->height; }
    // Where objects on this cell are drawn: (32 x, 32 y).
    float pixelX() const { return static_cast<float>(corvane::tileSize * x()); }
    float pixelY() const { return static_cast<float>(corvane::tileSize * y()); }

    static bool isValidLayer(int32_t index) { return index >= 0 && index < layerCount; }
    // The object in that layer; none for an empty slot or an invalid index.
    GameObject* objectAt(int32_t layer) const {
        const CellExtras* extras = grid_->extras.find(index());
        return extras && isValidLayer(layer) ? extras->layers[static_cast<size_t>(layer)].get() : nullptr;
    }

    // The same as objectAt(terrainLayer), read from a table of every cell's
    // terrain: quicker for code that reads the terrain of many cells.
    GameObject* ground() const { return grid_->grounds[index()]; }

    // The normal way onto a cell. Fails when the object's layer is taken by
    // another object. The object already standing here: true, nothing happens.
    //
    // For an object that stands on no cell: on success the cell owns it and
    // `object` is left empty; on failure `object` stays with the caller.
    // After a success the cell's listeners may already have destroyed the
    // object (an ambush): keep an ObjectWatch on it to find out.
    bool place(std::unique_ptr<GameObject>& object);
    // For an object that stands on a cell: its old cell hands it
    // over. An object on no cell cannot be moved this way (false).
    bool place(GameObject& object);

    // Takes back a move that revealed nothing (undo): as place, but the
    // listeners are not told, for the object is only returning.
    bool placeQuietly(GameObject& object);

    // Developer placement without the occupancy check. Whatever the slot held
    // is handed back to the caller (who decides its fate; dropping it destroys
    // it without taking it off its owner's books, so remove it from the map
    // first when it matters). On an invalid layer nothing changes and nothing
    // is returned; for the unique_ptr form `object` then stays with the caller.
    std::unique_ptr<GameObject> put(std::unique_ptr<GameObject>& object);
    std::unique_ptr<GameObject> put(GameObject& object);

    // Takes `object` off this cell if its slot holds exactly it, handing its
    // ownership to the caller; otherwise returns none. The object still names
    // this cell until it is given another.
    [[nodiscard]] std::unique_ptr<GameObject> remove(const GameObject& object);
    // Empties a slot, handing its object (if any) to the caller.
    std::unique_ptr<GameObject> clearLayer(int32_t index);

    // Listeners are kept in the order they came, without duplicates, and
    // told in that order: the first to lie in wait strikes first, and a
    // match plays the same again wherever its objects lie in memory.
    void addListener(CellEventListener& listener);
    void removeListener(CellEventListener& listener);
    bool hasListener(const CellEventListener& listener) const;
    // The listeners in the order they are told.
    std::span<CellEventListener* const> listeners() const;
    // Puts the listeners in that order (a saved match coming back); false,
    // and nothing changes, unless `order` names every listener exactly once.
    bool orderListeners(const std::vector<CellEventListener*>& order);

    // Fog of war: visible when the player is in the reveal mask or one of the
    // player's objects sees the cell. Only the map's own players are counted:
    // for any other player the count stays 0.
    bool isVisibleTo(const Player& player) const;
    void addViewer(const Player& player);
    void removeViewer(const Player& player);
    int32_t viewerCount(const Player& player) const;
    uint32_t revealMask() const { return grid_->revealMasks.empty() ? 0 : grid_->revealMasks[index()]; }
    void setRevealMask(uint32_t mask);

    // The scratch slot of the range search: empty outside a search.
    CellPathNode* pathNode() const { return grid_->pathSlots[index()]; }

    // Draws the objects `viewer` may see, terrain first, then fog over the
    // cell when the viewer cannot see it.
    void draw(const Player& viewer, const corvane::GameSprite& fog) const;

private:
    friend class GameMap;
    friend class GameObject;
    Cell() = default;
    size_t index() const { return static_cast<size_t>(this - grid_->first); }
    CellExtras* extras() const { return grid_->extras.find(index()); }
    // Drops the extras once they hold nothing; nothing may refer into them then.
    void dropExtrasIfUnused();
    // The slot of that layer was just emptied: the terrain table and the
    // count of changes follow, and the extras go if nothing is left.
    void slotEmptied(int32_t layer);
    // None for a player ID that is not one of the map's.
    int32_t* viewerCountOf(const Player& player) const;
    // Stores an object that has no slot anywhere, tells it its new cell and
    // then the listeners. Returns what the slot held.
    std::unique_ptr<GameObject> store(std::unique_ptr<GameObject> object, bool tellListeners = true);
    void notifyEntered(GameObject& object);
    // An object is leaving by itself: the slot forgets it without destroying
    // it (whoever moves it already holds it).
    void letGo(const GameObject& object);

    CellGrid* grid_ = nullptr;
};

}  // namespace varnholt
