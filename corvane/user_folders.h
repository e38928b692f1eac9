#pragma once

#include <filesystem>
#include <string>

// The folders for the files a player makes: maps saved at the console, saved
// matches and settings. A program told its data folder with --data keeps maps
// and settings in that folder beside the data, so that tests and the map
// tools find everything in one place. A program that found its data by itself
// (an installed one) keeps them in the player's XDG folders, because its data
// folder is shared and usually read-only. Saved matches go to the player's
// folder either way, or to the folder named with --save-dir: a match saved
// while trying a data folder is still the player's.

namespace corvane {

enum class UserFolder { Maps, Saves, Settings };

// An empty path is the working folder, which is the data folder.
struct UserFolders {
    std::filesystem::path maps;
    std::filesystem::path saves;
    std::filesystem::path settings;
};

// The XDG folders of the program `app`: $XDG_DATA_HOME/app/maps and
// $XDG_DATA_HOME/app/saves, and $XDG_CONFIG_HOME/app for settings. An unset,
// empty or relative variable counts as unset (the XDG rule), which means
// ~/.local/share and ~/.config. With no home folder either, the folders stay
// empty. Null pointers are unset variables.
UserFolders xdgUserFolders(const std::string& app, const char* xdgDataHome, const char* xdgConfigHome,
                           const char* home);
// The same from this process's environment (and the password database when
// HOME is unset).
UserFolders xdgUserFoldersFromEnvironment(const std::string& app);

// The folders a program uses, from its XDG folders `xdg`: see the top of
// this file. `saveDir` (--save-dir) names the save folder when not empty.
UserFolders programUserFolders(const UserFolders& xdg, bool dataNamed, const std::filesystem::path& saveDir);

// The folders in use, program-wide; all empty until set.
void setUserFolders(const UserFolders& folders);
// One folder on its own, for a command-line option that names it.
void setUserFolder(UserFolder which, const std::filesystem::path& folder);
const std::filesystem::path& userFolder(UserFolder which);

// Where a file the player names belongs. The name is taken relative to the
// folder: a name alone stays inside it whatever it is (".." names the
// folder's parent, which no file can be written over or read as); a name with
// a folder part was chosen on purpose and is followed, and an absolute one is
// used as it is.
std::filesystem::path userFilePath(UserFolder which, const std::string& name);

// The file to read for a name that the player's folder and the game's data
// may both hold (a map): the player's own when it exists, otherwise the name
// as given, read from the data folder.
std::string userOrDataFile(UserFolder which, const std::string& name);

// Makes the folder and its parents so that a file can be written into it.
// False with the reason when that fails.
bool makeUserFolder(UserFolder which, std::string& error);
// The same for any folder: each missing part is made private to the player
// (0700), as XDG asks. An empty path is the working folder: nothing to make.
bool makePrivateFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace corvane
