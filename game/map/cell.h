#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "corvane/sprite.h"

namespace varnholt {

class CellEventListener;
class GameMap;
class GameObject;
class Player;
struct CellPathNode;

// The three object layers of a cell; every object belongs to exactly one.
constexpr int32_t terrainLayer = 0;
constexpr int32_t buildingLayer = 1;
constexpr int32_t unitLayer = 2;
constexpr int32_t layerCount = 3;

// Player IDs that have a viewer counter on every cell (0 to 31).
constexpr int32_t maxViewerId = 31;

// One square of the map: up to three objects (terrain, building, unit), which
// the cell owns; the listeners told about every object put here (not owned);
// and the fog-of-war data. Cells are made by their map and live as long as it.
class Cell {
public:
    ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    GameMap& map() const { return *map_; }
    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    // Where objects on this cell are drawn: (32 x, 32 y).
    float pixelX() const { return pixelX_; }
    float pixelY() const { return pixelY_; }

    static bool isValidLayer(int32_t index) { return index >= 0 && index < layerCount; }
    // The object in that layer; none for an empty slot or an invalid index.
    GameObject* objectAt(int32_t layer) const;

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

    // Listeners are kept ordered by identity, without duplicates.
    void addListener(CellEventListener& listener);
    void removeListener(CellEventListener& listener);
    bool hasListener(const CellEventListener& listener) const;

    // Fog of war: visible when the player is in the reveal mask or one of the
    // player's objects sees the cell.
    bool isVisibleTo(const Player& player) const;
    void addViewer(const Player& player);
    void removeViewer(const Player& player);
    int32_t viewerCount(const Player& player) const;
    uint32_t revealMask() const { return revealMask_; }
    void setRevealMask(uint32_t mask) { revealMask_ = mask; }

    // The scratch slot of the range search: empty outside a search.
    CellPathNode* pathNode() const;

    // Draws the objects `viewer` may see, terrain first, then fog over the
    // cell when the viewer cannot see it.
    void draw(const Player& viewer, const corvane::GameSprite& fog) const;

private:
    friend class GameMap;
    friend class GameObject;
    Cell() = default;
    void setCoordinates(int32_t x, int32_t y);
    // Stores an object that has no slot anywhere, tells it its new cell and
    // then the listeners. Returns what the slot held.
    std::unique_ptr<GameObject> store(std::unique_ptr<GameObject> object, bool tellListeners = true);
    void notifyEntered(GameObject& object);
    // An object is leaving by itself: the slot forgets it without destroying
    // it (whoever moves it already holds it).
    void letGo(const GameObject& object);

    std::array<std::unique_ptr<GameObject>, layerCount> layers_;
    GameMap* map_ = nullptr;
    std::set<CellEventListener*, std::less<>> listeners_;
    int32_t x_ = 0, y_ = 0;
    float pixelX_ = 0, pixelY_ = 0;
    uint32_t revealMask_ = 0;
    std::array<int32_t, maxViewerId + 1> viewerCounts_{};
};

}  // namespace varnholt
