/*
 * Plays a list of recorded actions on the current match. openReplayPlayback() loads them and puts
 * a ReplayPlayback on the catcher stack; update() then paces step(), while Space runs step() in a
 * loop. A step checks, shows, applies and sounds one action, and the playback removes itself at
 * the end of the list or at the first illegal action.
 */
#include "game/ui/replay_playback.h"

#include <algorithm>
#include <cstdio>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/actions/replay.h"
#include "game/match/match_state.h"
#include "game/ui/computer_turn.h"
#include "game/ui/sound_cues.h"
#include "game/ui/turn_screens.h"

namespace varnholt {

namespace {
constexpr float secondsPerAction = 0.5f;

// Screens between turns would wait for Space, which skips the playback; and
// the record holds the computer's turns already.
void passTurnScreens() {
    // Several can lie on top of one another, so this goes on until the top catcher is of neither
    // kind.
    for (;;) {
        if (auto* screen = dynamic_cast<AdvanceScreen*>(corvane::topCatcher()))
            screen->close();
        else if (auto* turn = dynamic_cast<ComputerTurn*>(corvane::topCatcher()))
            corvane::removeCatcher(turn);
        else
            return;
    }
}

void lookAt(int32_t x, int32_t y) {
    const corvane::Size client = corvane::clientSize();
    corvane::setCameraPosition(static_cast<float>(corvane::tileSize * x - client.width / 2),
                               static_cast<float>(corvane::tileSize * y - client.height / 2));
    corvane::clampCamera();
}

void show(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    corvane::consolePrint(line);
}
}  // namespace

ReplayPlayback::ReplayPlayback(std::vector<Action> actions) : actions_(std::move(actions)) {}

bool ReplayPlayback::handleKey(corvane::KeyEvent e) {
    if (e.key == corvane::vk::Space) {
        while (step()) {
        }
    }
    return true;
}

void ReplayPlayback::update() {
    waited_ += corvane::frameSeconds();
    if (waited_ < secondsPerAction) return;
    // Time beyond the half second is dropped: a slow frame of 1.2 seconds still plays one action,
    // not two.
    waited_ = 0;
    step();
}

bool ReplayPlayback::step() {
    if (next_ >= actions_.size()) {
        finish(false);
        return false;
    }
    const Action& action = actions_[next_];
    // Checked against the match as the earlier actions left it; from the first illegal one on,
    // nothing is applied.
    const Refusal refusal = checkAction(action);
    if (refusal != Refusal::legal) {
        std::string line = "Action ";
        corvane::appendInt(line, static_cast<int64_t>(next_ + 1));
        show(line + " is illegal (" + describeAction(action) + "): " + refusalText(refusal) + ".");
        finish(true);
        return false;
    }
    ++next_;
    if (action.kind != ActionKind::endTurn && action.kind != ActionKind::edit) lookAt(action.x, action.y);
    applyAction(action);
    // Comes after applying, since the capture cue depends on who owns the building by then.
    soundAfterAction(action);
    passTurnScreens();
    return true;
}

void ReplayPlayback::finish(bool stoppedEarly) {
    if (!stoppedEarly) show(stateHashLine());
    // The playback leaves; the match stays to be looked at or played on.
    corvane::removeCatcher(this);
}

bool openReplayPlayback(const std::string& path) {
    std::vector<Action> actions;
    std::string reason;
    if (!startReplay(path, actions, reason)) {
        show("Failed to replay " + path + ": " + reason + ".");
        return false;
    }
    // Must come before the playback opens: once that is the top catcher, the screens beneath it
    // would not be found.
    passTurnScreens();
    corvane::openCatcher<ReplayPlayback>(std::move(actions));
    return true;
}

}  // namespace varnholt
