/*
 * Finds the folder that holds a program's data by trying places in a fixed order, and words the
 * message for when none fits. findDataFolder notes each folder it tests for the marker file in
 * `tried`, and missingDataFolderMessage lists them from there. Two helpers supply parts of the
 * search: the variable's name and the program's own path.
 */
#include "corvane/data_folder.h"

#include <cctype>
#include <system_error>

namespace corvane {

namespace {
bool holdsData(const std::filesystem::path& folder, const std::string& marker) {
    std::error_code error;
    // With an error code nothing is thrown: a folder that is absent or cannot be read just counts
    // as not holding the data.
    return std::filesystem::is_regular_file(folder / marker, error);
}
}  // namespace

DataFolder findDataFolder(const DataFolderSearch& search) {
    DataFolder result;
    if (!search.named.empty()) {
        result.folder = search.named;
        result.named = true;
        return result;
    }
    auto tryFolder = [&](const std::filesystem::path& folder, const std::string& from) {
        result.tried.push_back(folder.string() + " (" + from + ")");
        if (!holdsData(folder, search.marker)) return false;
        result.folder = folder;
        return true;
    };
    // A variable set to an empty value counts as unset, and the search goes on.
    if (search.variableValue && search.variableValue[0] != '\0') {
        tryFolder(search.variableValue, "from " + search.variable);
        return result;
    }
    // For /usr/bin/game and ../share/game this tries /usr/share/game; the ".." is resolved in the
    // text alone, without asking the disk.
    if (!search.executable.empty() &&
        tryFolder((search.executable.parent_path() / search.besideExecutable).lexically_normal(), "beside the program"))
        return result;
    if (!search.sourceTree.empty()) tryFolder(search.sourceTree, "the source tree");
    return result;
}

std::string missingDataFolderMessage(const std::string& program, const DataFolderSearch& search,
                                     const DataFolder& result) {
    std::string text = program + ": cannot find the data folder (a folder holding " + search.marker + ")";
    text += result.tried.empty() ? "\n" : "; looked in:\n";
    for (const std::string& folder : result.tried)
        text += "  " + folder + "\n";
    text += "Name the data folder with --data DIR, or set " + search.variable + "=DIR.\n";
    return text;
}

std::string dataFolderVariable(const std::string& dataName) {
    std::string variable;
    for (const char c : dataName) {
        // isalnum and toupper are undefined for negative values, which a plain char may have.
        // "my-game" gives MY_GAME_DATA.
        const unsigned char u = static_cast<unsigned char>(c);
        // Only ASCII: a shell names no variable with other letters.
        variable += u < 0x80 && std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return variable + "_DATA";
}

std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path makes findDataFolder leave out the place beside the program.
    return error ? std::filesystem::path() : path;
}

}  // namespace corvane
