#pragma once

#include <string>

// Where a save's name leads. The save folder itself is the framework's
// (corvane::UserFolder::Saves): --save-dir, else the player's XDG folder, set
// at start-up; the game empties it when it keeps no saves (tests, tools,
// replays), so that nothing is written anywhere by a game that did not ask
// for it.

namespace varnholt {

// Whether saves have a folder to go to.
bool hasSaveFolder();
// A relative name, with or without a folder part, inside the save folder
// (made when needed), or empty without a save folder; an absolute path as it
// is.
std::string savePath(const std::string& name);

}  // namespace varnholt
