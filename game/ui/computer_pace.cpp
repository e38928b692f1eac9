/*
 * Picks the pause between a computer's actions and counts frame time against it.
 */
#include "game/ui/computer_pace.h"

#include "corvane/application.h"
#include "corvane/platform/platform.h"

namespace varnholt {

namespace {
constexpr float machineSeconds = 0.4f;
}  // namespace

float computerActionSeconds(ComputerSpeed speed, bool watchedLive) {
    if (!watchedLive) return machineSeconds;
    switch (speed) {
        case ComputerSpeed::slow: return 1.2f;
        case ComputerSpeed::normal: return 0.6f;
        case ComputerSpeed::fast: return 0.25f;
        case ComputerSpeed::instant: return 0;
    }
    return machineSeconds;
}

bool computerTurnsWatchedLive() {
    return !corvane::platform::isHeadless() && corvane::activeOptions().scriptPath.empty();
}

bool ComputerPace::due(float seconds, float secondsPerAction) {
    waited_ += seconds;
    // At instant speed the pause is 0, so this never holds.
    if (!hurried_ && waited_ < secondsPerAction) return false;
    // Overshoot is dropped: with a 0.6 pause, three 0.25 frames reach 0.75, and counting restarts
    // from 0.
    waited_ = 0;
    return true;
}

}  // namespace varnholt
