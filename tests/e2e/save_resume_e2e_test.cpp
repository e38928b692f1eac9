// Saved matches picked up by a new run of the game, as a player meets them:
// overlapping ambushes that strike in the order they were laid, and a match
// left by "Quit Game" or by going back to the title during a computer's turn
// that "Continue" brings back as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

using testing_support::runProgram;
using testing_support::writeTempFile;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// A script for the game's script mode that knows where the main map cursor
// stands (at (0, 0) when a match begins).
class Script {
public:
    Script& wait(int frames) {
        text_ << "wait " << frames << "\n";
        return *this;
    }
    Script& key(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i)
            text_ << "key " << name << "\nwait 1\n";
        return *this;
    }
    Script& arrows(int dx, int dy) {
        key(dx > 0 ? "Right" : "Left", std::abs(dx));
        return key(dy > 0 ? "Down" : "Up", std::abs(dy));
    }
    Script& cursorTo(int x, int y) {
        arrows(x - x_, y - y_);
        x_ = x;
        y_ = y;
        return *this;
    }
    // A new match (or a loaded one) puts the cursor back on (0, 0).
    Script& newMatch() {
        x_ = y_ = 0;
        return *this;
    }
    // Item `item` (from 0) of the menu of the cell (x, y).
    Script& choose(int x, int y, int item) { return cursorTo(x, y).key("Enter").key("Down", item).key("Enter"); }
    // The unit at (x, y) walks to (toX, toY); its menu is closed after.
    Script& move(int x, int y, int toX, int toY) {
        choose(x, y, 0).arrows(toX - x, toY - y).key("Enter").wait(40);
        x_ = toX;
        y_ = toY;
        return key("Backspace");
    }
    // The unit at (x, y) lies in wait facing down, and its menu is closed.
    Script& ambushDown(int x, int y) { return choose(x, y, 2).key("Down").key("Enter").key("Backspace"); }
    // "End Turn" from the terrain menu of (1, 1), answering "Yes" when asked
    // whether to leave units idle, then the next person's screen (none
    // before a computer's turn).
    Script& endTurn(bool asked, bool screen = true) {
        choose(1, 1, 0).wait(2);
        if (asked) key("Down").key("Enter").wait(2);
        return screen ? key("Space").wait(2) : *this;
    }
    // "Options", "Quit Game" (under "Back") and "Yes" from the terrain menu of
    // (1, 1). On the title "statehash" prints nothing: no hash shows a match
    // that was not left.
    Script& quitGame() {
        choose(1, 1, 1).key("Down").key("Enter").wait(2).key("Down").key("Enter").wait(2);
        return console("statehash");
    }
    Script& console(const std::string& line) {
        key("Tilde");
        text_ << "text " << line << "\nwait " << line.size() + 1 << "\n";
        return key("Enter").key("Tilde");
    }
    std::string finish() {
        text_ << "quit\n";
        return text_.str();
    }

private:
    std::ostringstream text_;
    int x_ = 0, y_ = 0;
};

std::string freshFolder(const std::string& name) {
    const std::string folder = testing::TempDir() + name + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

testing_support::ProgramRun play(const std::string& saves, Script& script, const std::string& name) {
    const std::string file = writeTempFile(name + ".txt", script.finish());
    return runProgram(game, {"--headless", "--data", data, "--script", file, "--echo-console", "--fixed-step", "20",
                             "--seed", "7", "--save-dir", saves});
}

std::vector<std::string> hashes(const std::string& out) {
    std::vector<std::string> found;
    const std::string start = "State hash: ";
    for (size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1))
        found.push_back(out.substr(at, start.size() + 16));
    return found;
}

std::vector<std::string> linesStartingWith(const std::string& out, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A 12 x 8 plain with forest at (5, 1) and (7, 1), where player 2's ranger
// and militia stand; player 1's militia at (6, 6).
std::string ambushMap() {
    std::string map =
        "<TileInfo><Units><Unit id=\"1\" pId=\"2\" x=\"7\" y=\"1\"/>"
        "<Unit id=\"0\" pId=\"2\" x=\"5\" y=\"1\"/><Unit id=\"0\" pId=\"1\" x=\"6\" y=\"6\"/></Units>"
        "<Tiles width=\"12\" height=\"8\" playercount=\"2\">";
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 8; ++y)
            map += "<Tile shorthand=\"" + std::string((x == 5 || x == 7) && y == 1 ? "1" : "0") + "\" x=\"" +
                   std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    return map + "</Tiles></TileInfo>";
}

}  // namespace

// Player 2 lays an ambush with the ranger, then with the militia, and saves;
// player 1's militia walks into the cells both watch. A second run that
// loads the save and gives the same input sees the same strikes in the same
// order and reaches the same state, and the record of a save it writes
// replays to that state.
TEST(SaveResumeEndToEnd, OverlappingAmbushesStrikeInTheOrderLaidAfterALoad) {
    const std::string saves = freshFolder("ambush_order");
    const std::string map = saves + "ambushes.xml";
    std::ofstream(map) << ambushMap();
    auto walkIn = [](Script& script) { script.endTurn(false).move(6, 6, 6, 3).console("statehash"); };

    Script live;
    live.wait(3).console("load map " + map).key("Space").wait(2).newMatch().endTurn(true);
    live.ambushDown(7, 1).ambushDown(5, 1).console("savegame laid");
    walkIn(live);
    const auto first = play(saves, live, "ambush_live");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_NE(first.out.find("Saved game laid."), std::string::npos) << first.out;
    const std::vector<std::string> struck = linesStartingWith(first.out, "Ambush!");
    ASSERT_EQ(struck, (std::vector<std::string>{"Ambush! Ranger strikes Militia", "Ambush! Militia strikes Militia"}))
        << first.out;
    ASSERT_EQ(hashes(first.out).size(), 1u) << first.out;

    Script loaded;
    loaded.wait(3).console("loadgame laid").key("Space").wait(2).newMatch();
    walkIn(loaded);
    loaded.console("savegame walked");
    const auto second = play(saves, loaded, "ambush_loaded");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_NE(second.out.find("Loaded game laid."), std::string::npos) << second.out;
    EXPECT_EQ(linesStartingWith(second.out, "Ambush!"), struck) << second.out;
    EXPECT_EQ(hashes(second.out), hashes(first.out));

    const auto replay = runProgram(game, {"--headless", "--data", data, "--replay", saves + "walked"});
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_EQ(hashes(replay.out), hashes(first.out)) << replay.out;
}

// "Quit Game" keeps the match as it is on screen: the move made this turn,
// and a match loaded at the console in place of the one autosaved. The
// title's "Continue" brings it back, in the same run and in the next.
TEST(SaveResumeEndToEnd, QuitGameKeepsTheMatchAsItStandsForContinue) {
    const std::string saves = freshFolder("quit_continue");
    Script first;
    first.wait(3).key("Enter").wait(2).key("Space").wait(2).newMatch();  // "Play Now!"
    first.move(4, 3, 4, 4).console("statehash").console("savegame moved");
    first.quitGame().wait(3).key("Enter").wait(2).key("Space").wait(2).newMatch();  // "Continue"
    first.console("statehash");
    first.endTurn(true).console("loadgame moved").key("Space").wait(2).newMatch();
    first.quitGame().wait(3).key("Enter").wait(2).key("Space").wait(2).newMatch();
    first.console("statehash").quitGame();
    const auto run = play(saves, first, "quit_first");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("Loaded game moved."), std::string::npos) << run.out;
    const std::vector<std::string> seen = hashes(run.out);
    ASSERT_EQ(seen.size(), 3u) << run.out;
    EXPECT_EQ(seen[1], seen[0]) << "Continue after Quit Game, with the move of the turn";
    EXPECT_EQ(seen[2], seen[0]) << "Continue after a match loaded at the console";

    Script next;
    next.wait(3).key("Enter").wait(2).key("Space").wait(2).console("statehash");
    const auto again = play(saves, next, "quit_next");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(hashes(again.out), std::vector<std::string>{seen[0]}) << again.out;
}

// Backspace back to the title during a computer's turn keeps what the
// computer did so far; so does closing the game in the middle of a match.
TEST(SaveResumeEndToEnd, LeavingDuringAComputersTurnKeepsItsActions) {
    const std::string saves = freshFolder("computer_leave");
    Script script;
    // "Versus Computer!", at the level it offers first.
    script.wait(3).key("Down").key("Enter").wait(2).key("Enter").wait(2).key("Space").wait(2).newMatch();
    // Backspace reaches the computer's turn once no walk or blow holds the keys.
    script.endTurn(true, false).wait(45);
    for (int i = 0; i < 10; ++i)
        script.key("Backspace").wait(4);
    const auto run = play(saves, script, "computer_leave");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string autosave = slurp(saves + "autosave.xml");
    const size_t handedOver = autosave.rfind("<A kind=\"endturn\" player=\"1\"");
    ASSERT_NE(handedOver, std::string::npos) << autosave;
    EXPECT_NE(autosave.find("<A kind=", handedOver + 1), std::string::npos)
        << "player 2's actions after player 1 handed over";
    const auto replay = runProgram(game, {"--headless", "--data", data, "--replay", saves + "autosave.xml"});
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;

    // Closing the game in player 1's turn, after a move.
    const std::string closingSaves = freshFolder("computer_close");
    Script closing;
    closing.wait(3).key("Down").key("Enter").wait(2).key("Enter").wait(2).key("Space").wait(2).newMatch();
    closing.move(4, 3, 4, 4).console("statehash");
    const auto closed = play(closingSaves, closing, "computer_close");
    ASSERT_EQ(closed.status, 0) << closed.err;
    Script reopened;
    reopened.wait(3).key("Enter").wait(2).key("Space").wait(2).console("statehash");
    const auto continued = play(closingSaves, reopened, "computer_reopen");
    ASSERT_EQ(continued.status, 0) << continued.err;
    EXPECT_EQ(hashes(continued.out), hashes(closed.out)) << continued.out;
}
