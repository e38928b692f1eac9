#pragma once

// Connects the match to the screens, tab and cursor that show it.

namespace varnholt {

// Installs the match's screens.
void installGameInterface();

}  // namespace varnholt
