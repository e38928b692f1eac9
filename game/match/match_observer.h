#pragma once

#include "game/objects/rule_events.h"

namespace varnholt {

class Player;

// What the user interface hears from the match: the events of the rules
// (passed on as they happen) and those of the match itself. The match never
// opens, closes, draws or plays anything of the interface; the interface
// does it here.
class MatchObserver : public RuleEvents {
public:
    // The match being played is about to go (another replaces it, or it
    // ends): whatever serves its objects must go now, while they exist.
    virtual void matchEnding() = 0;
    // A match is on, started from a map or loaded.
    virtual void matchStarted() = 0;
    // The player's turn begins; its income is already paid.
    virtual void turnStarted(Player& player) = 0;
    // One player is left; the winner is the player whose turn it is.
    virtual void matchWon(Player& winner) = 0;
    // No match any more: the title.
    virtual void matchClosed() = 0;
    // Every frame the map is drawn, after it.
    virtual void mapDrawn() = 0;

protected:
    ~MatchObserver() = default;
};

// None (the default) tells nobody: a match runs without any interface. The
// observer must outlive its setting.
void setMatchObserver(MatchObserver* observer);
MatchObserver* matchObserver();

}  // namespace varnholt
