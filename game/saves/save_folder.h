#pragma once

#include <string>

// The folder the player's saves go to, and where a save's name leads.

namespace varnholt {

// The folder names without a folder go to: set at start-up (see
// defaultSaveFolder), empty until then, so that nothing is written anywhere
// by a game that did not ask for it.
void setSaveFolder(const std::string& folder);
const std::string& saveFolder();
// --save-dir when given, else $XDG_DATA_HOME/varnholt/saves, else
// ~/.local/share/varnholt/saves; empty when none of them can be named.
std::string defaultSaveFolder(const std::string& saveDirOption);
// A relative name, with or without a folder part, inside the save folder
// (made when needed), or empty without a save folder; an absolute path as it
// is.
std::string savePath(const std::string& name);

}  // namespace varnholt
