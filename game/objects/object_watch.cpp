#include "game/objects/object_watch.h"

#include "corvane/input_stack.h"
#include "game/objects/game_object.h"

namespace varnholt {

ObjectWatch::ObjectWatch(GameObject& object) : object_(&object) { object.watches_.push_back(this); }

ObjectWatch::~ObjectWatch() {
    if (object_) std::erase(object_->watches_, this);
}

namespace {

std::vector<const CatcherTie*>& ties() {
    static std::vector<const CatcherTie*> all;
    return all;
}

}  // namespace

CatcherTie::CatcherTie(GameObject& object, corvane::InputCatcher& catcher) : ObjectWatch(object), catcher_(catcher) {
    ties().push_back(this);
}

CatcherTie::~CatcherTie() { std::erase(ties(), this); }

const std::vector<const CatcherTie*>& liveCatcherTies() { return ties(); }

void CatcherTie::onObjectEnded() {
    // This may destroy the catcher and with it this tie: nothing may follow.
    corvane::removeCatcher(&catcher_);
}

}  // namespace varnholt
