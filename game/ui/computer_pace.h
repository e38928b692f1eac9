#pragma once

#include "game/settings/settings.h"

namespace varnholt {

// How long a computer's action stays on screen before the next one: long
// enough to read at the player's speed (1.2 s slow, 0.6 s normal, 0.25 s
// fast, none at instant). A run nobody watches live (headless, or played
// from a script) keeps its machine pace of 0.4 s whatever the setting, so
// that tests and recordings run as fast as before and with the same frames.
float computerActionSeconds(ComputerSpeed speed, bool watchedLive);
// Whether this run is watched live: a window, and no script at its keys.
bool computerTurnsWatchedLive();

// Counts the time the last action has been on screen and says when the next
// one may be shown. Only the frames it is given count: while a walk or a
// blow is shown the turn is not updated, so every action keeps its full time
// after its animation. Hurried (Space), it allows an action every frame.
class ComputerPace {
public:
    // A frame of `seconds` has passed; true when the next action is due
    // now, and the count starts again from it.
    bool due(float seconds, float secondsPerAction);
    void hurry() { hurried_ = true; }
    bool hurried() const { return hurried_; }

private:
    float waited_ = 0;
    bool hurried_ = false;
};

}  // namespace varnholt
