#include "game/saves/save_folder.h"

#include <filesystem>

#include "corvane/user_folders.h"

namespace varnholt {

namespace {
std::string folder;
}  // namespace

void setSaveFolder(const std::string& saves) { folder = saves; }
const std::string& saveFolder() { return folder; }

std::string defaultSaveFolder(const std::string& saveDirOption) {
    if (!saveDirOption.empty()) return saveDirOption;
    // The player's own folder, the one "savemap" uses for maps when the game
    // is installed; saves go there whether or not --data names the data.
    return corvane::xdgUserFoldersFromEnvironment("varnholt").saves.string();
}

std::string savePath(const std::string& name) {
    if (std::filesystem::path(name).is_absolute()) return name;
    // No save folder (a test, a tool): relative names go nowhere rather than
    // into the working folder, which is the data folder.
    if (folder.empty()) return {};
    // A folder that cannot be made shows when the file cannot be written.
    std::string error;
    corvane::makePrivateFolder(folder, error);
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace varnholt
