#pragma once

#include <string>
#include <vector>

#include "game/actions/action.h"

namespace varnholt {

// Puts the state a record starts from (`start`, as the record holds it) in
// place, resuming at its first turn screen, with a record of no actions yet;
// false with the reason, and nothing changed, when the start cannot be read.
bool resumeRecordStart(const std::string& start, std::string& reason);

// Puts the state a save's record starts from in place (resuming at its first
// turn screen) and hands back the record's actions; false with the reason,
// and nothing changed, when the file cannot be replayed.
bool startReplay(const std::string& path, std::vector<Action>& actions, std::string& reason);

// Replays a save's whole record at once and prints the final "State hash:"
// line: the exit status of a headless replay, 0, or 1 after a line that
// names the file's fault or the first action that was illegal.
int replayAtOnce(const std::string& path);

}  // namespace varnholt
