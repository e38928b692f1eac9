#include "game/saves/save_folder.h"

#include <filesystem>

#include "corvane/user_folders.h"

namespace varnholt {

bool hasSaveFolder() { return !corvane::userFolder(corvane::UserFolder::Saves).empty(); }

std::string savePath(const std::string& name) {
    if (std::filesystem::path(name).is_absolute()) return name;
    // No save folder (a test, a tool): relative names go nowhere rather than
    // into the working folder, which is the data folder.
    if (!hasSaveFolder()) return {};
    // A folder that cannot be made shows when the file cannot be written.
    std::string error;
    corvane::makeUserFolder(corvane::UserFolder::Saves, error);
    return corvane::userFilePath(corvane::UserFolder::Saves, name).string();
}

}  // namespace varnholt
