// The arena: whole matches between computer players, with no window, checked
// after every action.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/run_program.h"

namespace {

using testing_support::runProgram;

int count(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

// A few matches of the normal player against the random one on each
// two-player map the game ships: the normal one loses none.
TEST(ArenaE2E, NormalBeatsRandomOnEveryTwoPlayerMap) {
    for (const char* map : {"peaisland.xml", "map.xml", "rivers.xml"}) {
        const auto run = runProgram(VARNHOLT_GAME_BIN, {"--arena", "4", "--map", map, "--players", "normal,random",
                                                        "--data", VARNHOLT_DATA_DIR, "--turn-limit", "60"});
        ASSERT_EQ(run.status, 0) << map << "\n" << run.out << run.err;
        EXPECT_EQ(count(run.out, std::regex("^match \\d+ \\(seed \\d+, [a-z,]+\\): ", std::regex::multiline)), 4)
            << run.out;
        // At most one of them may reach the turn limit; none is lost.
        EXPECT_TRUE(std::regex_search(run.out, std::regex("player normal: [34] wins, 0 losses\nplayer random: 0 wins")))
            << map << "\n"
            << run.out;
    }
}

// Random against random: the action layer soaked by whatever is legal.
TEST(ArenaE2E, AHundredRandomMatchesKeepTheModelWhole) {
    const auto run = runProgram(VARNHOLT_GAME_BIN, {"--arena", "100", "--map", "map.xml", "--players", "random,random",
                                                    "--data", VARNHOLT_DATA_DIR, "--turn-limit", "20"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\ndraws: "), std::string::npos);
    EXPECT_EQ(count(run.out, std::regex("^match ", std::regex::multiline)), 100);
}

// The arena's own maps (tests/data/arena), with the shipped definitions and
// with the edited ones beside them (in a data folder that is the shipped one
// but for its info.xml), load and play to the end.
TEST(ArenaE2E, TheArenasOwnMapsAndEditedDefinitionsPlay) {
    namespace fs = std::filesystem;
    const fs::path own = VARNHOLT_ARENA_DATA_DIR;
    const fs::path edited = fs::path(::testing::TempDir()) / ("varnholt_arena_data_" + std::to_string(::getpid()));
    fs::remove_all(edited);
    fs::create_directories(edited);
    for (const fs::directory_entry& entry : fs::directory_iterator(VARNHOLT_DATA_DIR))
        if (entry.path().filename() != "info.xml") fs::create_symlink(entry.path(), edited / entry.path().filename());
    fs::copy_file(own / "info.xml", edited / "info.xml");
    for (const fs::path& data : {fs::path(VARNHOLT_DATA_DIR), edited})
        for (const char* map : {"forest-belt.xml", "bridged-isles.xml"}) {
            const auto run =
                runProgram(VARNHOLT_GAME_BIN, {"--arena", "2", "--map", (own / map).string(), "--players",
                                               "normal,easy", "--data", data.string(), "--turn-limit", "40"});
            EXPECT_EQ(run.status, 0) << map << " with " << data << "\n" << run.out << run.err;
            EXPECT_EQ(count(run.out, std::regex("^match \\d+ \\(seed \\d+, [a-z,]+\\): ", std::regex::multiline)), 2)
                << map << " with " << data << "\n"
                << run.out;
        }
    fs::remove_all(edited);
}

TEST(ArenaE2E, BadOptionsAreRefusedWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--arena", "0", "--map", "map.xml", "--players", "normal,random"},
        {"--arena", "2", "--players", "normal,random"},
        {"--arena", "2", "--map", "map.xml", "--players", "normal,clever"},
        {"--arena", "2", "--map", "map.xml", "--players", "normal"},
        {"--arena", "2", "--map", "map.xml", "--players", "normal,random,random"},
        {"--arena", "2", "--map", "missing.xml", "--players", "normal,random"},
        {"--arena", "2", "--map", "map.xml", "--players", "normal,random", "--turn-limit", "x"},
        {"--arena", "2", "--map", "map.xml", "--players", "normal,random", "--fly"},
    };
    for (std::vector<std::string> args : cases) {
        args.insert(args.end(), {"--data", VARNHOLT_DATA_DIR});
        const auto run = runProgram(VARNHOLT_GAME_BIN, args);
        EXPECT_EQ(run.status, 2) << args[1] << " " << args[3] << "\n" << run.out << run.err;
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(ArenaE2E, HelpShowsTheArena) {
    const auto run = runProgram(VARNHOLT_GAME_BIN, {"--help"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("varnholt --arena N --map FILE --players KIND,KIND[,...]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--turn-limit T"), std::string::npos);
}

}  // namespace
