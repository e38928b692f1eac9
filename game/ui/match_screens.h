#pragma once

// Connects the match to the screens, tab and cursor that show it, and the
// game to the framework's start-up and frame.

namespace varnholt {

// Makes the interface the match's observer and installs the game's start-up
// and frame hooks.
void installGameInterface();

}  // namespace varnholt
