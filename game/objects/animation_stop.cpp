#include "game/objects/animation_stop.h"

#include "game/objects/game_object.h"

namespace varnholt {

AnimationStop::~AnimationStop() {
    // Popped by someone else (the whole stack emptied, say): the object must
    // not keep a pointer to it.
    if (tie_ && tie_->object()) tie_->object()->forgetAnimation(*this);
}

}  // namespace varnholt
