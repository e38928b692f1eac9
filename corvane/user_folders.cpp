/*
 * Works out where a player's maps, saves and settings live and turns file names into paths there.
 * The folders are first computed as plain values, from the environment and the program's options,
 * and take effect once a setter stores them in the one program-wide record. Lookups read that
 * record through slot; while a folder is empty they return names unchanged.
 */
#include "corvane/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace corvane {

namespace {
UserFolders folders;

// The XDG rule: only an absolute path counts.
bool usable(const char* variable) { return variable && variable[0] == '/'; }

// Gives a reference into the shared record, so setUserFolder can assign through it, and a
// reference got from userFolder shows later changes.
std::filesystem::path& slot(UserFolder which) {
    switch (which) {
        case UserFolder::Maps: return folders.maps;
        case UserFolder::Saves: return folders.saves;
        case UserFolder::Settings: break;
    }
    return folders.settings;
}
}  // namespace

UserFolders xdgUserFolders(const std::string& app, const char* xdgDataHome, const char* xdgConfigHome,
                           const char* home) {
    const bool haveHome = home && home[0] != '\0';
    std::filesystem::path dataHome, configHome;
    // Data and settings fall back separately. With no usable variable, home "/home/u" and app
    // "game", maps becomes /home/u/.local/share/game/maps.
    if (usable(xdgDataHome))
        dataHome = xdgDataHome;
    else if (haveHome)
        dataHome = std::filesystem::path(home) / ".local" / "share";
    if (usable(xdgConfigHome))
        configHome = xdgConfigHome;
    else if (haveHome)
        configHome = std::filesystem::path(home) / ".config";

    UserFolders result;
    if (!dataHome.empty()) {
        result.maps = dataHome / app / "maps";
        result.saves = dataHome / app / "saves";
    }
    if (!configHome.empty()) result.settings = configHome / app;
    return result;
}

UserFolders programUserFolders(const UserFolders& xdg, bool dataNamed, const std::filesystem::path& saveDir) {
    UserFolders result = xdg;
    // A cleared path means the working folder. Saves are left out here and change only through
    // saveDir.
    if (dataNamed) {
        result.maps.clear();
        result.settings.clear();
    }
    if (!saveDir.empty()) result.saves = saveDir;
    return result;
}

UserFolders xdgUserFoldersFromEnvironment(const std::string& app) {
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        // The entry lies in storage that a later password lookup may overwrite, so pw_dir is used
        // up before this function returns.
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    return xdgUserFolders(app, std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CONFIG_HOME"), home);
}

void setUserFolders(const UserFolders& newFolders) { folders = newFolders; }

void setUserFolder(UserFolder which, const std::filesystem::path& folder) { slot(which) = folder; }

const std::filesystem::path& userFolder(UserFolder which) { return slot(which); }

std::filesystem::path userFilePath(UserFolder which, const std::string& name) {
    // An empty folder leaves the name exactly as typed, as the data folder
    // has always taken it.
    const std::filesystem::path& folder = slot(which);
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

std::string userOrDataFile(UserFolder which, const std::string& name) {
    if (slot(which).empty() || name.empty()) return name;
    const std::filesystem::path own = userFilePath(which, name);
    std::error_code error;
    // The error_code overload does not throw: a file that is missing or cannot be examined falls
    // back to the plain name.
    return std::filesystem::is_regular_file(own, error) ? own.string() : name;
}

bool makeUserFolder(UserFolder which, std::string& error) { return makePrivateFolder(slot(which), error); }

bool makePrivateFolder(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) return true;
    // Each missing folder is made private to the player, as XDG asks.
    std::filesystem::path made;
    // mkdir makes one level at a time, so /a/b is tried as /, /a and /a/b. Levels that exist give
    // EEXIST and keep their permissions.
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::generic_category().message(errno) + " (" + made.string() + ")";
            return false;
        }
    }
    std::error_code code;
    // A plain file of that name also gives EEXIST above, so only this check proves that the result
    // is a folder.
    if (!std::filesystem::is_directory(folder, code)) {
        error = "not a folder (" + folder.string() + ")";
        return false;
    }
    return true;
}

}  // namespace corvane
