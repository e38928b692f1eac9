#include "game/objects/rule_events.h"

namespace varnholt {

namespace {
RuleEvents* listener = nullptr;
}

void setRuleEvents(RuleEvents* events) { listener = events; }
RuleEvents* ruleEvents() { return listener; }

}  // namespace varnholt
