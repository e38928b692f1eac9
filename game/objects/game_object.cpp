#include "game/objects/game_object.h"

#include <utility>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/text_utils.h"
#include "game/map/cell.h"
#include "game/objects/animation_stop.h"
#include "game/objects/object_watch.h"

namespace varnholt {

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
        // By identity: another catcher may have been pushed over it meanwhile.
        corvane::removeCatcher(std::exchange(animation_, nullptr));
    }
}

void GameObject::removeFromMap() { setCell(nullptr); }

bool GameObject::isVisibleTo(const Player&) const { return true; }

void GameObject::describe(std::vector<std::string>&) const {}

void GameObject::describeFully(std::vector<std::string>& lines) const {
    describe(lines);
    std::string line;
    corvane::appendInt(line, defense);
    lines.push_back(line);
}

void GameObject::setCell(Cell* cell) {
    if (cell_ && cell_ != cell) cell_->letGo(*this);
    cell_ = cell;
    if (cell_) {
        sprite.position.x = cell_->pixelX();
        sprite.position.y = cell_->pixelY();
    }
}

void GameObject::setAnimation(std::unique_ptr<AnimationStop> animation) {
    if (animation_) corvane::removeCatcher(std::exchange(animation_, nullptr));
    if (!animation) return;
    animation->tieTo(*this);
    animation_ = animation.get();
    corvane::pushCatcher(animation.release());
}

void GameObject::forgetAnimation(const AnimationStop& animation) {
    if (animation_ == &animation) animation_ = nullptr;
}

}  // namespace varnholt
