#pragma once

#include <string>

// Writing the whole match to a save file and putting one back, and the
// autosave that "Continue" offers. The file's layout is in
// game/match/save_document.h.

namespace varnholt {

class MatchKeeper;
struct MatchRecord;

// Writes the match to the file, whole or not at all. False without a match,
// for a match whose definitions were replaced (see
// definitionsReplacedDuringMatch) or when writing failed.
bool saveMatch(const std::string& path);
// Replaces the match with the one in the file, resuming at the turn screen of
// the player whose turn it was. On any fault nothing changes and `reason`
// says what was wrong.
bool loadMatch(const std::string& path, std::string& reason);
// Hears the record of a save that loads, once it is known to be whole and
// just before the loaded match is put in place: the interface rebuilds from
// it what it shows of the match's past. It may put matches in place itself
// (the loaded one replaces them). None by default.
using LoadedRecordReader = void (*)(const MatchRecord& record);
void setLoadedRecordReader(LoadedRecordReader reader);
// The same with the file's bytes in memory, as a network host sends a match
// to a client: the text is empty without a match (or for one whose
// definitions were replaced), and a text is loaded under a file's limits.
std::string matchSaveText();
bool loadMatchText(std::string text, std::string& reason);

// At every turn start the match goes to "autosave.xml" in the save folder;
// a match that was won removes it. Nothing is written without a save folder.
void autosaveMatch();
// The keeper that does so, following the match's turn starts, its victory
// and its leaving (installed at start-up, see setMatchKeeper).
MatchKeeper& autosaveKeeper();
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

}  // namespace varnholt
