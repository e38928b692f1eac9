#pragma once

namespace varnholt {

// Connects the match to what the program around it provides: the interface
// that shows it, the console's developer commands that run its recorded
// edits, and the autosave that keeps it. Called at start-up (and by tests
// that start the program's state afresh).
void installMatchServices();

}  // namespace varnholt
