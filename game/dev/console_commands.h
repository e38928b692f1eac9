#pragma once

#include <string>

namespace varnholt {

// Runs one line typed at the console: the developer commands that load and
// save maps and definitions, start matches on new maps, make and remove
// units, drive turns, fog and cards, try the music and switch sprite drawing.
// The command word and the keywords after it are read case-blind; a file
// name, always the last argument, is the rest of the line as typed, capitals
// and spaces included. A line whose first word is no command does nothing.
// Commands that change the match being played go through the action layer
// (and so onto its record): "next" and "playcard" as the actions they are,
// the others as edits.
void runCommand(const std::string& line);

// The edit runner of the action layer (see setEditRunner): runs a recorded
// edit's line, or only answers whether it is one.
bool runMatchEdit(const std::string& line, bool run);

}  // namespace varnholt
