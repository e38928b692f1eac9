#pragma once

#include <cstddef>
#include <vector>

#include "corvane/input_catcher.h"
#include "game/actions/action.h"

namespace varnholt {

// A saved match's record played back in the window: one action every half
// second (a walk shows step by step, as in play), the camera on each acting
// unit, the screens between turns passed by themselves. Space plays the rest
// at once. At the end the final "State hash:" line is shown and the match is
// left to play on.
class ReplayPlayback : public corvane::InputCatcher {
public:
    explicit ReplayPlayback(std::vector<Action> actions);

    bool handleKey(corvane::KeyEvent e) override;
    // Only the top catcher is updated: while a walk is shown, the playback
    // waits.
    void update() override;
    // The map and the lines beneath show the playback: nothing of its own.
    void draw() override {}
    void onActivate() override {}
    corvane::KeyHelp keyHelp() const override { return {{{L"Space", L"play the rest at once"}}, false}; }
    // It ends the turns itself.
    bool closesAtTurnEnd() const override { return false; }

private:
    // Applies the next action; false once there is none or it is illegal
    // (then the playback has closed itself).
    bool step();
    void finish(bool stoppedEarly);

    std::vector<Action> actions_;
    size_t next_ = 0;
    float waited_ = 0;
};

// Starts the playback of a save's record on top of the match it puts in
// place; false (with a console line) when the file cannot be replayed.
bool openReplayPlayback(const std::string& path);

}  // namespace varnholt
