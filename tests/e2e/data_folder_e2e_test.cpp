/*
 * Starts the game through env, which sets the working folder and the environment for each run, and
 * checks where the game looks for its data and where it puts saved maps and saved games. The first
 * three tests go through runElsewhere; the last builds its own command, because it also needs
 * XDG_DATA_HOME unset, empty or relative. Home and XDG folders lie in a temporary folder, so a run
 * does not depend on the files of whoever starts the tests. What is checked is the exit status,
 * the printed text and the files left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

// The game started the way a player starts it: from any folder, without
// --data. The build's game finds the source tree's data; files the player
// makes go to the XDG folders named in the environment.

namespace {

using testing_support::newTempFolder;
using testing_support::runProgram;
using testing_support::writeTempFile;
namespace fs = std::filesystem;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// The game run in `folder` with the XDG folders under `home` and
// VARNHOLT_DATA set to `dataVariable` (unset when empty).
testing_support::ProgramRun runElsewhere(const fs::path& folder, const fs::path& home, const std::string& dataVariable,
                                         std::vector<std::string> args) {
    // The order matters to env: its options come first, then the NAME=value pairs, then the
    // program and its arguments. VARNHOLT_DATA is removed first so that a value set in the
    // tester's own shell cannot reach the game.
    std::vector<std::string> command = {"-C",
                                        folder.string(),
                                        "-u",
                                        "VARNHOLT_DATA",
                                        "HOME=" + home.string(),
                                        "XDG_DATA_HOME=" + (home / "share").string(),
                                        "XDG_CONFIG_HOME=" + (home / "config").string()};
    if (!dataVariable.empty()) command.push_back("VARNHOLT_DATA=" + dataVariable);
    command.push_back(game);
    command.insert(command.end(), args.begin(), args.end());
    return runProgram("/usr/bin/env", command);
}

// Gives an empty string when the file cannot be opened, so a search in a map that was not saved
// fails.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DataFolderEndToEnd, StartsFromAnotherFolderWithoutData) {
    const fs::path folder = newTempFolder("varnholt_elsewhere");
    // With neither --data nor VARNHOLT_DATA, and a start folder that holds no data, the game has
    // to find the folder by itself.
    auto run = runElsewhere(folder, folder, "", {"--headless", "--frames", "3", "--echo-console"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Press ~ to toggle console visibility"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("Could not load effect file!"), std::string::npos) << run.err;
    fs::remove_all(folder);
}

TEST(DataFolderEndToEnd, SaysWhichFolderItTriedAndHowToNameOne) {
    const fs::path folder = newTempFolder("varnholt_no_data");
    // The variable names a folder that exists but holds no game data, so existence alone must not
    // be enough.
    auto run = runElsewhere(folder, folder, folder.string(), {"--headless", "--frames", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot find the data folder"), std::string::npos) << run.err;
    // The leading blanks and the newline pin the whole line: the folder tried, then where its name
    // came from.
    EXPECT_NE(run.err.find("  " + folder.string() + " (from VARNHOLT_DATA)\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--data DIR"), std::string::npos) << run.err;
    // The refusal must come before anything is loaded from the folder.
    EXPECT_EQ(run.err.find("Could not load effect file!"), std::string::npos) << run.err;
    fs::remove_all(folder);
}

TEST(DataFolderEndToEnd, SavedMapsGoToThePlayersFolderAndLoadBeforeTheGamesOwn) {
    const fs::path home = newTempFolder("varnholt_player_maps");
    // XDG_DATA_HOME is the folder "share" under home here, and the game adds varnholt/maps to it.
    const fs::path maps = home / "share" / "varnholt" / "maps";
    const fs::path shipped = fs::path(data) / "map.xml";
    // Read before the run, to show afterwards that saving under the same name left the shipped
    // file alone.
    const std::string shippedBefore = readFile(shipped);
    // Saves a 4 by 3 map under the name of the shipped default, loads a map that only the game
    // has, then loads the default. The load in between replaces the current map, so the last size
    // printed must come from a file.
    const std::string script = writeTempFile("player_maps.txt",
                                             "key Tilde\n"
                                             "text newmap 4 3 2\nkey Enter\n"
                                             "text savemap map.xml\nkey Enter\n"
                                             "text load map peaisland.xml\nkey Enter\n"
                                             "text load map\nkey Enter\n"
                                             "wait 20\nquit\n");
    auto run = runElsewhere(home, home, "", {"--headless", "--script", script, "--echo-console"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Saved " + (maps / "map.xml").string() + "\n"), std::string::npos) << run.out;
    // The game's own map still loads by name, and the player's map.xml is the
    // default map now.
    EXPECT_NE(run.out.find("Loaded new map with 2 players with grid size 20, 15"), std::string::npos) << run.out;
    // The two lines are searched as one string, which ties the size 4, 3 to the default map and
    // not to some other load.
    EXPECT_NE(run.out.find("Loaded new map with 2 players with grid size 4, 3\nLoaded default map.xml map."),
              std::string::npos)
        << run.out;
    EXPECT_NE(readFile(maps / "map.xml").find("<Tiles width=\"4\" height=\"3\""), std::string::npos);
    EXPECT_EQ(readFile(shipped), shippedBefore) << "the game's data is not written";
    fs::remove_all(home);
}

// The save folder's rule, with and without --data: --save-dir (relative to
// the folder the game was started in), else $XDG_DATA_HOME/varnholt/saves
// when that is an absolute path, else ~/.local/share/varnholt/saves.
TEST(DataFolderEndToEnd, SavedGamesGoToTheSaveFolderWhateverTheDataFolder) {
    // The blanks in the folder name are deliberate: paths with blanks must work all the way
    // through.
    const fs::path home = newTempFolder("varnholt saved games");
    const fs::path inHome = home / ".local" / "share" / "varnholt" / "saves";
    // Only "x" is saved by command; the autosave checked below is written by the game itself
    // during the match.
    const std::string script = writeTempFile("saved_games.txt",
                                             "key Tilde\n"
                                             "text load map peaisland.xml\nkey Enter\n"
                                             "text savegame x\nkey Enter\n"
                                             "wait 2\nquit\n");
    struct Case {
        const char* dataHome;  // XDG_DATA_HOME; unset when null
        std::vector<std::string> options;
        fs::path saves;
    };
    // Kept in a variable of its own because the cases hold only a pointer into it, which must stay
    // valid until the loop ends.
    const std::string xdg = (home / "xdg").string();
    // Null leaves the variable unset, while "" sets it to nothing; both lead to the folder under
    // home, as does a relative path. In the last two cases --save-dir is taken from the start
    // folder, so "A B/saves" becomes a folder under home, and it wins over a valid XDG_DATA_HOME.
    const std::vector<Case> cases = {
        {nullptr, {"--data", data}, inHome},
        {nullptr, {}, inHome},
        {"", {"--data", data}, inHome},
        {"relative/share", {"--data", data}, inHome},
        {xdg.c_str(), {"--data", data}, home / "xdg" / "varnholt" / "saves"},
        {nullptr, {"--data", data, "--save-dir", "A B/saves"}, home / "A B" / "saves"},
        {xdg.c_str(), {"--save-dir", "A B/saves"}, home / "A B" / "saves"},
    };
    for (const Case& c : cases) {
        // Holds only options of env at this point. A further -u is therefore inserted after the
        // first two entries, and the assignments and the game follow behind.
        std::vector<std::string> command = {"-C", home.string(), "-u", "VARNHOLT_DATA"};
        if (c.dataHome)
            command.push_back("XDG_DATA_HOME=" + std::string(c.dataHome));
        else
            command.insert(command.begin() + 2, {"-u", "XDG_DATA_HOME"});
        command.insert(command.end(),
                       {"HOME=" + home.string(), game, "--headless", "--script", script, "--echo-console"});
        command.insert(command.end(), c.options.begin(), c.options.end());
        // Describes the case in failure messages, since all the cases share the same checks.
        std::string what = c.dataHome ? "XDG_DATA_HOME=" + std::string(c.dataHome) : "no XDG_DATA_HOME";
        for (const std::string& option : c.options)
            what += " " + option;
        auto run = runProgram("/usr/bin/env", command);
        ASSERT_EQ(run.status, 0) << what << "\n" << run.err;
        EXPECT_TRUE(fs::is_regular_file(c.saves / "x")) << what << "\n" << run.out;
        EXPECT_TRUE(fs::is_regular_file(c.saves / "autosave.xml")) << what;
        // Four cases expect the same folder, so files left by one would let the next pass without
        // saving anything.
        fs::remove_all(c.saves);
        // A relative XDG_DATA_HOME is not followed from either folder.
        EXPECT_FALSE(fs::exists(home / "relative") || fs::exists(fs::path(data) / "relative")) << what;
    }
    fs::remove_all(home);
}

}  // namespace
