/*
 * Turns a name typed at the console into a save path, runs the save or load, and prints one line
 * with the outcome.
 */
#include "game/dev/save_commands.h"

#include "corvane/console.h"
#include "game/match/match.h"
#include "game/saves/save_file.h"
#include "game/saves/save_folder.h"

namespace varnholt {

void saveGameCommand(const std::string& name) {
    // Checked left to right: an empty name or no current match fails before a path is made or a
    // file written.
    if (name.empty() || !currentMap() || !saveMatch(savePath(name))) {
        corvane::consolePrint("Failed to save game " + name + ".");
        return;
    }
    corvane::consolePrint("Saved game " + name + ".");
}

void loadGameCommand(const std::string& name) {
    std::string reason;
    if (!loadMatch(savePath(name), reason)) {
        corvane::consolePrint("Failed to load game " + name + ": " + reason + ".");
        return;
    }
    corvane::consolePrint("Loaded game " + name + ".");
}

}  // namespace varnholt
