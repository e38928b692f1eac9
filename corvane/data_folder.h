#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Finding the folder a program reads its data from, when it is started from
// anywhere: from a build tree, from an installed prefix, or from a package.

namespace corvane {

struct DataFolderSearch {
    std::string named;                       // --data DIR: taken as given, not searched
    std::string variable;                    // the environment variable that may name the folder
    const char* variableValue = nullptr;     // its value, null when unset
    std::filesystem::path executable;        // the running program's file
    std::filesystem::path besideExecutable;  // the installed data, relative to the program's folder
    std::filesystem::path sourceTree;        // the data folder of the source tree a build came from
    std::string marker;                      // a file every program reads first: it marks a data folder
};

struct DataFolder {
    std::filesystem::path folder;    // empty when none was found
    bool named = false;              // the user gave it on purpose (--data)
    std::vector<std::string> tried;  // each folder looked at, in order, with where it came from
};

// In order: the named folder; the variable, which when set is the only place
// looked at (a wrong value is reported, not quietly passed over); the data
// beside the executable; the source tree. A folder counts when it holds the
// marker.
DataFolder findDataFolder(const DataFolderSearch& search);

// What to tell the user when no folder was found: what was tried and how to
// name one.
std::string missingDataFolderMessage(const std::string& program, const DataFolderSearch& search,
                                     const DataFolder& result);

// The environment variable that names the folder of the data called
// `dataName`: the name in capitals, with "_DATA" after it ("game":
// GAME_DATA). Anything but a letter or a digit becomes "_", so that a
// shell can set it.
std::string dataFolderVariable(const std::string& dataName);

// The running program's own file, or an empty path when the system does not
// say.
std::filesystem::path runningExecutable();

}  // namespace corvane
