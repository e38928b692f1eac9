#include "game/objects/rule_events.h"

#include <cstddef>
#include <vector>

namespace varnholt {

namespace {
RuleEvents* listener = nullptr;
int holds = 0;
// Kept between holds: a fall is rare, but its list need not be made anew.
std::vector<Player*> heldFalls;
}  // namespace

void setRuleEvents(RuleEvents* events) { listener = events; }
RuleEvents* ruleEvents() { return listener; }

void tellPlayerFell(Player& player) {
    if (holds > 0) {
        heldFalls.push_back(&player);
        return;
    }
    if (listener) listener->playerFell(player);
}

HeldFalls::HeldFalls() { ++holds; }

HeldFalls::~HeldFalls() {
    if (--holds > 0) return;
    // By index: telling a fall may end the match, but raises no new hold.
    for (std::size_t i = 0; i < heldFalls.size(); ++i)
        if (listener) listener->playerFell(*heldFalls[i]);
    heldFalls.clear();
}

}  // namespace varnholt
