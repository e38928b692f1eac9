#include <memory>

#include "corvane/screen_state.h"
#include "game/map/cell.h"
#include "game/objects/cell_lerp_animation.h"
#include "game/objects/object_watch.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
// One cell takes a tenth of a second.
constexpr float stepSpeed = static_cast<float>(corvane::tileSize) / 0.1f;
}  // namespace

void Unit::update() {
    GameObject::update();
    // Runs for every unit every frame: nothing to do must cost nothing.
    if (animation()) return;
    if (static_cast<int64_t>(pathIndex_) + 1 >= static_cast<int64_t>(path_.size())) return;
    walk();
}

void Unit::walk() {
    if (!cell()) return;
    // What the unit sees stays as it was at the start until the move ends.
    if (pathIndex_ == 0) visionEnabled = false;
    ++pathIndex_;
    Cell& next = *path_[static_cast<size_t>(pathIndex_)];

    if (auto* blocker = dynamic_cast<PlayerOwned*>(next.objectAt(unitLayer)); blocker && blocker->isEnemyOf(*this)) {
        // A hidden enemy the path search could not avoid: the move ends here
        // (stop gives the unit its sight back) and the enemy is revealed.
        stop();
        if (auto* hidden = dynamic_cast<Unit*>(blocker)) hidden->ambushing_ = false;
        return;
    }
    const bool lastStep = static_cast<size_t>(pathIndex_) + 1 == path_.size();
    // On the last step the unit sees again, so placing it refreshes its vision.
    if (lastStep) visionEnabled = true;

    const corvane::Vec3 from = sprite.position;
    // Entering the cell tells its listeners: an ambush may destroy this unit
    // before place returns, or stop it. A taken cell (a friendly unit)
    // refuses it and the next step goes on from here.
    const ObjectWatch self(*this);
    next.place(*this);
    if (!self.object()) return;
    // A taken destination: the walk ends one cell short, still seeing from
    // where it started unless refreshed here.
    if (lastStep && !standsOn(&next)) refreshVision();
    setAnimation(std::make_unique<CellLerpAnimation>(sprite, from, sprite.position, stepSpeed));
}

void Unit::endWalk() {
    if (visionEnabled) return;
    visionEnabled = true;
    refreshVision();
}

}  // namespace varnholt
