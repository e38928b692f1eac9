/*
 * Ties an object on the map to its cell, its running animation and the watches on it. The input
 * stack owns the animation and this object keeps a plain pointer, so the pointer is cleared before
 * the stack is told to remove it. Outside the destructor, a change of cell or animation is
 * followed by recountUpdateWork, which keeps the map's count of animated objects per cell right.
 */
#include "game/objects/game_object.h"

#include <utility>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/text_utils.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/animation_stop.h"
#include "game/objects/object_watch.h"

namespace varnholt {

// Cell, animation and watches keep their empty defaults. A new value member must be added to this
// list, or clones silently lose it.
GameObject::GameObject(const GameObject& other)
    : defense(other.defense),
      id(other.id),
      name(other.name),
      description(other.description),
      sprite(other.sprite),
      layer_(other.layer_) {}

GameObject::~GameObject() {
    animation_ = nullptr;  // it leaves with its tie below
    for (ObjectWatch* watch : watches_)
        watch->ended_ = true;
    // The list is read afresh each round because a callback may destroy other watches, which then
    // erase themselves from it.
    while (!watches_.empty()) {
        ObjectWatch* watch = watches_.back();
        watches_.pop_back();
        watch->object_ = nullptr;
        watch->onObjectEnded();
    }
}

void GameObject::draw(const Player&) { corvane::queueWorldSprite(sprite); }

void GameObject::update() {
    if (!animation_) return;
    animation_->advance();
    if (animation_->isDone()) {
        AnimationStop* done = std::exchange(animation_, nullptr);
        recountUpdateWork(cell_, true);
        // By identity: another catcher may have been pushed over it meanwhile.
        corvane::removeCatcher(done);
    }
}

void GameObject::removeFromMap() { setCell(nullptr); }

bool GameObject::isVisibleTo(const Player&) const { return true; }

void GameObject::describe(std::vector<std::string>&) const {}

void GameObject::describeAs(const char* kind, std::vector<std::string>& lines) const {
    lines.push_back(kind);
    lines.push_back(name);
    std::string defenseLine = "Defense: ";
    corvane::appendInt(defenseLine, defense);
    lines.push_back(defenseLine);
}

void GameObject::describeFully(std::vector<std::string>& lines) const {
    describe(lines);
    std::string line;
    corvane::appendInt(line, defense);
    lines.push_back(line);
}

void GameObject::setCell(Cell* cell) {
    if (cell_ && cell_ != cell) cell_->letGo(*this);
    Cell* const old = std::exchange(cell_, cell);
    // A move leaves the animation alone, so the present answer also holds for the old cell: an
    // animated object counts -1 there and +1 on the new one.
    recountUpdateWork(old, hasUpdateWork());
    if (cell_) {
        sprite.position.x = cell_->pixelX();
        sprite.position.y = cell_->pixelY();
    }
}

void GameObject::setAnimation(std::unique_ptr<AnimationStop> animation) {
    if (animation_) {
        AnimationStop* replaced = std::exchange(animation_, nullptr);
        recountUpdateWork(cell_, true);
        corvane::removeCatcher(replaced);
    }
    if (!animation) return;
    animation->tieTo(*this);
    const bool hadWork = hasUpdateWork();
    animation_ = animation.get();
    recountUpdateWork(cell_, hadWork);
    corvane::pushCatcher(std::move(animation));
}

void GameObject::forgetAnimation(const AnimationStop& animation) {
    // An animation already replaced or finished no longer matches, so it cannot clear its
    // successor or be counted off twice.
    if (animation_ != &animation) return;
    animation_ = nullptr;
    recountUpdateWork(cell_, true);
}

bool GameObject::hasUpdateWork() const { return animation_ != nullptr; }

// Called after cell_ or animation_ changed, with what they were before.
void GameObject::recountUpdateWork(Cell* oldCell, bool hadWork) {
    const bool hasWork = hasUpdateWork();
    if (oldCell == cell_ && hadWork == hasWork) return;
    // Starting an animation on a cell skips this line and adds 1 below; a detached object counts
    // nowhere until it is placed.
    if (oldCell && hadWork) oldCell->map().countUpdateWork(*oldCell, -1);
    if (cell_ && hasWork) cell_->map().countUpdateWork(*cell_, +1);
}

}  // namespace varnholt
