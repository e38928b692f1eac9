#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvane/sprite.h"

namespace varnholt {

class AnimationStop;
class Cell;
class ObjectWatch;
class Player;

// Everything that stands on a cell: terrain, buildings and units. An object is
// made detached (no cell, no owner, no animation) by a factory, owned by its
// cell once placed (see Cell and GameMap), and destroyed by
// GameMap::removeObject or with its map.
class GameObject {
public:
    // Tells the object's watches (see object_watch.h); its animation leaves
    // the input stack with them.
    virtual ~GameObject();
    GameObject& operator=(const GameObject&) = delete;

    // Queues the sprite for drawing; `viewer` is the player at the screen.
    virtual void draw(const Player& viewer);
    // Per frame: advances the animation, which ends itself when done.
    virtual void update();
    // Leaves the cell (and, for owned objects, the owner). The caller must
    // already hold the object: GameMap::removeObject is the way to take an
    // object off the map for good.
    virtual void removeFromMap();
    virtual bool isVisibleTo(const Player& player) const;
    // A copy of the values (owner too) that stands on no cell, has no
    // animation and is on no owner's list.
    virtual std::unique_ptr<GameObject> clone() const = 0;
    // The lines of the information tab, appended to `lines`.
    virtual void describe(std::vector<std::string>& lines) const;
    virtual void describeFully(std::vector<std::string>& lines) const;

    Cell* cell() const { return cell_; }
    bool standsOn(const Cell* cell) const { return cell_ && cell_ == cell; }
    int32_t layer() const { return layer_; }

    // Makes `animation` the current one: a running animation is taken off the
    // input stack (wherever it stands) and destroyed, then the new one is
    // pushed. The animation holds input until it is done or the object goes.
    void setAnimation(std::unique_ptr<AnimationStop> animation);
    AnimationStop* animation() const { return animation_; }

    int32_t defense = 0;
    int32_t id = 0;  // the definition it was made from
    std::string name;
    std::string description;
    corvane::GameSprite sprite;

protected:
    explicit GameObject(int32_t layer) : layer_(layer) {}
    // For clone(): the values only.
    GameObject(const GameObject& other);

    // The lines every kind of object starts its description with: the kind,
    // the name and "Defense: <n>".
    void describeAs(const char* kind, std::vector<std::string>& lines) const;

    // Moves to `cell` (none: off the map). Only cells call this, when they
    // store the object, and removeFromMap.
    virtual void setCell(Cell* cell);

private:
    friend class AnimationStop;
    friend class Cell;
    friend class GameMap;
    friend class ObjectWatch;
    void forgetAnimation(const AnimationStop& animation);
    // Only a running animation has anything to do in an update. The map
    // counts where such objects stand.
    bool hasUpdateWork() const;
    void recountUpdateWork(Cell* oldCell, bool hadWork);

    Cell* cell_ = nullptr;
    AnimationStop* animation_ = nullptr;  // owned by the input stack
    int32_t layer_;
    std::vector<ObjectWatch*> watches_;
};

}  // namespace varnholt
