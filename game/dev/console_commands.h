#pragma once

#include <string>

namespace varnholt {

// Runs one line typed at the console: the developer commands that load and
// save maps and definitions, start matches on new maps, make and remove
// units, drive turns, fog and cards, try the music and switch sprite drawing.
// The line is lower-cased first; a line whose first word is no command does
// nothing.
void runCommand(const std::string& line);

}  // namespace varnholt
