/*
 * Checks where a program looks for its data folder and what it reports when it finds none. A
 * folder named by option is taken as it is; failing that, a set environment variable is the only
 * place looked at; failing that, the folder beside the program comes before the source tree. A
 * folder counts as holding the data when the marker file is in it. The fixture builds a small tree
 * under the temporary folder and a filled-in search, and each test puts the marker where it wants
 * the search to succeed.
 */
#include "corvane/data_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "corvane/application.h"
#include "corvane/program_options.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A prefix with a program in bin/ and, when wanted, its data in
// share/game/; and a source tree's data folder beside it.
class DataFolderTest : public testing::Test {
protected:
    // No data is created here, so a search with these settings finds nothing until a test calls
    // withData.
    DataFolderTest() : root_(fs::path(testing::TempDir()) / ("data_folder_" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix" / "bin");
        fs::create_directories(root_ / "empty");
        search_.variable = "GAME_DATA";
        // Only a path: no such file is created, so the search has to work from the name alone.
        search_.executable = root_ / "prefix" / "bin" / "game";
        // Counted from the program's folder: prefix/bin and "../share/game" give
        // prefix/share/game. The tests expect that shortened form in the texts.
        search_.besideExecutable = "../share/game";
        search_.sourceTree = root_ / "source" / "data";
        search_.marker = "effect.fx";
    }
    ~DataFolderTest() override { fs::remove_all(root_); }

    fs::path withData(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "effect.fx") << "x";
        return folder;
    }

    const fs::path root_;
    DataFolderSearch search_;
};

TEST_F(DataFolderTest, LooksBesideTheProgramThenInTheSourceTree) {
    const fs::path source = withData(root_ / "source" / "data");
    DataFolder found = findDataFolder(search_);
    EXPECT_EQ(found.folder, source);
    EXPECT_FALSE(found.named);
    // The list of places tried includes the one that succeeded: two here, and one below, where the
    // search stops at the first.
    ASSERT_EQ(found.tried.size(), 2u);
    EXPECT_EQ(found.tried[0], (root_ / "prefix" / "share" / "game").string() + " (beside the program)");

    const fs::path installed = withData(root_ / "prefix" / "share" / "game");
    found = findDataFolder(search_);
    EXPECT_EQ(found.folder, installed) << "the installed data comes first";
    EXPECT_EQ(found.tried.size(), 1u);
}

TEST_F(DataFolderTest, TheVariableIsTheOnlyPlaceLookedAtWhenSet) {
    withData(root_ / "source" / "data");
    const fs::path chosen = withData(root_ / "chosen");
    // variableValue is a plain character pointer, so the text has to live in a named string for as
    // long as the search uses it.
    const std::string chosenText = chosen.string();
    search_.variableValue = chosenText.c_str();
    EXPECT_EQ(findDataFolder(search_).folder, chosen);

    // A wrong value is reported rather than passed over.
    const std::string emptyText = (root_ / "empty").string();
    // The source tree does hold the data here, so an empty result proves that a set variable stops
    // the search from going on to it.
    search_.variableValue = emptyText.c_str();
    const DataFolder found = findDataFolder(search_);
    EXPECT_TRUE(found.folder.empty());
    const std::string message = missingDataFolderMessage("game", search_, found);
    EXPECT_EQ(message, "game: cannot find the data folder (a folder holding effect.fx); looked in:\n  " + emptyText +
                           " (from GAME_DATA)\nName the data folder with --data DIR, or set GAME_DATA=DIR.\n");

    // An empty value counts as unset.
    search_.variableValue = "";
    EXPECT_EQ(findDataFolder(search_).folder, root_ / "source" / "data");
}

TEST_F(DataFolderTest, ANamedFolderIsTakenAsGivenAndNothingIsSearched) {
    withData(root_ / "source" / "data");
    // This folder has no marker in it and is still returned, because a named folder is not checked
    // here.
    search_.named = (root_ / "empty").string();
    const DataFolder found = findDataFolder(search_);
    EXPECT_EQ(found.folder, root_ / "empty");
    EXPECT_TRUE(found.named);
    EXPECT_TRUE(found.tried.empty());
}

TEST_F(DataFolderTest, NamesEveryFolderTriedWhenNoneHoldsTheData) {
    const DataFolder found = findDataFolder(search_);
    EXPECT_TRUE(found.folder.empty());
    const std::string message = missingDataFolderMessage("game", search_, found);
    EXPECT_NE(message.find((root_ / "prefix" / "share" / "game").string() + " (beside the program)"), std::string::npos)
        << message;
    EXPECT_NE(message.find((root_ / "source" / "data").string() + " (the source tree)"), std::string::npos) << message;
    EXPECT_NE(message.find("--data DIR"), std::string::npos) << message;
}

TEST(DataFolder, TheVariableAndTheInstalledFolderAreNamedAfterTheData) {
    EXPECT_EQ(dataFolderVariable("varnholt"), "VARNHOLT_DATA");
    EXPECT_EQ(dataFolderVariable("corvane-demo 2"), "CORVANE_DEMO_2_DATA");
    // The last letter is two bytes in UTF-8 and each becomes an underscore. With the one before
    // DATA that makes three.
    EXPECT_EQ(dataFolderVariable("caf\xc3\xa9"), "CAF___DATA") << "a shell names no variable with other letters";

    ProgramOptions options;
    options.dataDir = "/given";
    const DataFolderSearch search = programDataFolderSearch(options, "probe-game");
    EXPECT_EQ(search.named, "/given");
    EXPECT_EQ(search.variable, "PROBE_GAME_DATA");
    EXPECT_EQ(search.besideExecutable, fs::path("../share/probe-game"));
    // Holds only if PROBE_GAME_DATA is not set in the environment the tests run in.
    EXPECT_EQ(search.variableValue, nullptr);
    ASSERT_EQ(::setenv("PROBE_GAME_DATA", "/from/the/environment", 1), 0);
    EXPECT_STREQ(programDataFolderSearch(options, "probe-game").variableValue, "/from/the/environment");
    ::unsetenv("PROBE_GAME_DATA");

    // A program that reads another's data names it; otherwise its own name counts.
    EXPECT_STREQ(programDataName({"corvane", "demo", nullptr, nullptr, "varnholt"}), "varnholt");
    EXPECT_STREQ(programDataName({"varnholt", "game"}), "varnholt");
}

TEST(DataFolder, TheRunningProgramKnowsItsOwnFile) { EXPECT_TRUE(fs::is_regular_file(runningExecutable())); }

}  // namespace
}  // namespace corvane
