#include "game/objects/object_watch.h"

#include "corvane/input_stack.h"
#include "game/objects/game_object.h"

namespace varnholt {

ObjectWatch::ObjectWatch(GameObject& object) : object_(&object) { object.watches_.push_back(this); }

ObjectWatch::~ObjectWatch() {
    if (object_) std::erase(object_->watches_, this);
}

CatcherTie::CatcherTie(GameObject& object, corvane::InputCatcher& catcher) : ObjectWatch(object), catcher_(catcher) {}

CatcherTie::~CatcherTie() = default;

void CatcherTie::onObjectEnded() {
    // This may destroy the catcher and with it this tie: nothing may follow.
    corvane::removeCatcher(&catcher_);
}

}  // namespace varnholt
