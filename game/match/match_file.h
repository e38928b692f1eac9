#pragma once

#include <cstdint>
#include <string>

// Save files: a whole match in XML, enough to continue exactly where it was.
// The root "VarnholtSave" has a "version" and the "definitions" it was made
// with (an identity of the definitions read); it holds the "Match" (the map
// with every object's state, the players with their glory and card piles in
// order, whose turn it is, the fog and the generator) and the "Record" (the
// state the match started from and every action applied since).

namespace varnholt {

// The version this game writes; files of a later one are refused.
constexpr int32_t saveFileVersion = 1;

// The state of the match being played, without its record, as the save file
// writes it: the start of a record, and what the state hash reads.
std::string matchStateText();
// A hash of that text: the same for the same state, however it was reached.
uint64_t matchStateHash();
// "State hash: " and the hash in 16 hexadecimal digits.
std::string stateHashLine();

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

// Writes the match to the file, whole or not at all. False without a match,
// for a match whose definitions were replaced (see
// definitionsReplacedDuringMatch) or when writing failed.
bool saveMatch(const std::string& path);
// Replaces the match with the one in the file, resuming at the turn screen of
// the player whose turn it was. On any fault nothing changes and `reason`
// says what was wrong.
bool loadMatch(const std::string& path, std::string& reason);

// The console's "savegame NAME" and "loadgame NAME", with their messages.
void saveGameCommand(const std::string& name);
void loadGameCommand(const std::string& name);

// At every turn start the match goes to "autosave.xml" in the save folder;
// a match that was won removes it. Nothing is written without a save folder.
void autosaveMatch();
// The test build's check that every save the game writes loads again: each
// autosave (or, without a save folder, the save it would be) is read back as
// a load would read it and compared with the match. The first fault is kept
// (and told on the console) until taken. On where VARNHOLT_CHECK_SAVES is
// defined, which the release build leaves out. Returns whether it was on.
bool setSaveChecks(bool on);
std::string takeSaveCheckFault();
void removeAutosave();
std::string autosavePath();
bool autosaveExists();

// An identity of the definitions read: a save made with other ones is refused.
uint64_t definitionsIdentity();

}  // namespace varnholt
