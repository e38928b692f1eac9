#include "game/map/cell.h"
#include "game/objects/object_watch.h"
#include "game/objects/rule_events.h"
#include "game/objects/unit.h"

namespace varnholt {

// The whole path is walked here at once, inside the action that orders the
// move: replays, the computer players and network play need every action
// complete when it returns. RuleEvents hears of each step, and the interface
// shows the steps one by one afterwards (see showStep).
void Unit::walkToEnd() {
    const ObjectWatch self(*this);
    while (self.object() && cell() && static_cast<size_t>(pathIndex_) + 1 < path_.size())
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
        if (auto* hidden = dynamic_cast<Unit*>(blocker)) hidden->setAmbushing(false);
        return;
    }
    const bool lastStep = static_cast<size_t>(pathIndex_) + 1 == path_.size();
    // On the last step the unit sees again, so placing it refreshes its vision.
    if (lastStep) visionEnabled = true;

    Cell& from = *cell();
    // Entering the cell tells its listeners: an ambush may destroy this unit
    // before place returns, or stop it. A taken cell (a friendly unit)
    // refuses it and the next step goes on from here; that still counts as a
    // step.
    const ObjectWatch self(*this);
    next.place(*this);
    if (!self.object() || !cell()) return;
    // A taken destination: the walk ends one cell short, still seeing from
    // where it started unless refreshed here.
    if (lastStep && !standsOn(&next)) refreshVision();
    if (RuleEvents* events = ruleEvents()) events->unitStepped(*this, from, *cell());
}

void Unit::endWalk() {
    if (visionEnabled) return;
    visionEnabled = true;
    refreshVision();
}

}  // namespace varnholt
