/*
 * Runs the game once, headless, with one long script, and compares what it prints with a list of
 * lines built up side by side with that script. Script gathers the typed lines and key presses,
 * and each command that should print is followed by a call that appends its lines to the expected
 * list. Because the two texts are compared whole, a command that should stay silent is checked
 * too: a line it printed would break the match. At the end the map file saved by the script is
 * read back and its units are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

// The developer commands typed at the console of the running game, one line
// after the other, with everything they print checked line by line.

namespace {

using testing_support::newTempFolder;
using testing_support::runProgram;
using testing_support::writeTempFile;
namespace fs = std::filesystem;

const std::string game = VARNHOLT_GAME_BIN;
const std::string data = VARNHOLT_DATA_DIR;

// A file that cannot be opened gives an empty string, so a map that was not saved shows up as a
// failed search in the test.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A script: console lines typed and entered, and bare keys, in order.
class Script {
public:
    // Returns the script itself so that calls can be chained; type("next") adds the two lines
    // "text next" and "key Enter".
    Script& type(const std::string& line) {
        text_ += "text " + line + "\nkey Enter\n";
        return *this;
    }
    Script& key(const std::string& name) {
        text_ += "key " + name + "\n";
        return *this;
    }
    // The wait lets frames pass between the last entered line and the end of the run. The
    // collected text itself is left unchanged.
    std::string finish() { return text_ + "wait 20\nquit\n"; }

private:
    // Starts with Tilde because the console must be open before typed lines can reach it.
    std::string text_ = "key Tilde\n";
};

// Ends the last line with a newline as well, and turns an empty entry into a blank line, as the
// game prints them.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

const std::vector<std::string> help = {
    "",
    "load [map/headers] +fileName   - loads an xml file. Loads default if no file specified",
    "controls                       - display a list of controls",
    "toggledraw                     - Makes a thing of beauty appear",
    "mkunit +unitId +playerId +x +y - Makes a unit",
    "rmunit +x +y                   - Removes a unit",
};

TEST(ConsoleCommandsEndToEnd, EveryCommandAnswersAtTheConsoleOfARunningGame) {
    const fs::path folder = newTempFolder("varnholt_console_e2e");
    const std::string shifted = (folder / "shifted.xml").string();
    Script script;
    std::vector<std::string> expected;
    // Appends in script order; a call placed out of step with its command makes the final
    // comparison fail.
    auto expect = [&](std::initializer_list<std::string> lines) { expected.insert(expected.end(), lines); };

    // At the title, before any match.
    script.type("wemble");
    // This must stay the first command that prints: its first line marks where the comparison
    // starts, which leaves out the greeting printed before it.
    expect({"Test with 20x20, range 5, move 1", "61"});
    script.type("help").type("HALP");
    expected.insert(expected.end(), help.begin(), help.end());
    expected.insert(expected.end(), help.begin(), help.end());
    // None of these five prints anything here, so no expected lines follow them.
    script.type("listhand").type("next").type("mkunit 0 1 2 2").type("shift").type("controls");
    script.type("load");
    expect({"Please specify a file type [map/headers]"});
    script.type("load textures");
    // The three counts come from the shipped info.xml and change with its definitions.
    script.type("load headers");
    expect({"Buildings Loaded: 7", "Units Loaded: 11", "Terrain Loaded: 29", "Loaded default info.xml headers."});
    script.type("load map");
    expect({"", "Loaded new map with 2 players with grid size 16, 12", "Loaded default map.xml map."});

    // Cards of the shipped map, for player 1.
    script.type("listdeck");
    expect({"Current Player's Deck", "Rally", "Forced March", "Field Surgeon", "Plunder", "Reinforcements", "Entrench",
            "Battlefield Commission", "Plant Forest"});
    // Two draws take the first two cards of the deck listed above, in the same order.
    script.type("drawcard").type("drawcard").type("listhand");
    expect({"Current Player's Hand", "Rally", "Forced March"});
    // One card leaves the hand over these two commands, not two, so Forced March is still listed.
    script.type("discardcard 0").type("playcard 0 1").type("listhand");
    expect({"Current Player's Hand", "Forced March"});

    // Wrong argument counts and refused sizes; the match goes on.
    script.type("mkunit 0 1").type("rmunit 3").type("savemap").type("newmap 5");
    expect({"Needs 5 arguments - mkunit +unitId +playerId +x +y", "Needs 2 arguments - rmunit +x +y",
            "Please include a file name.", "newmap size-x size-y playercount"});
    // The limits are tried from outside: a negative width, 0 players, and 32 where 31 is the most.
    script.type("newmap -1 4 2").type("newmap 4 4 0").type("newmap 4 4 32");
    expect({"Invalid dimensions -1 4", "Invalid. Must have at least one player.", "Invalid. At most 31 players."});
    // The hand is unchanged, which shows that the refused newmap commands did not replace the
    // match.
    script.type("listhand");
    expect({"Current Player's Hand", "Forced March"});

    // A new empty map: units made and removed by hand.
    script.type("newmap 4 3 2").type("listdeck");
    expect({"Current Player's Deck"});
    // The third unit lies outside the 4 by 3 map and is silently not made.
    script.type("mkunit 0 1 2 1").type("mkunit 0 2 3 2").type("mkunit 0 1 9 9");
    // Four removals answer with only two lines, one for each unit made. The repeat at (3, 2) finds
    // nothing, and of the two oddly spaced commands for (2, 1) only one can still find a unit.
    script.type("rmunit 3 2").type("rmunit 3 2").type(" rmunit 2 1").type("rmunit  2   1 ");
    expect({"Destroyed unit", "Destroyed unit"});
    // Put back so that the saved map holds a typed unit beside the stamped one.
    script.type("mkunit 0 1 2 1");
    script.type("togglefog").type("togglefog").type("toggledraw").type("toggledraw");
    script.type("musictest").type("stopmusic").type("next").type("neutralplayer").type("next");

    // The map editor: a Militia of player 1 (whose turn it is again) at (1, 0).
    script.type("devcursor").key("F2");
    script.key("Enter").key("Down").key("Down").key("Enter");  // the map menu, then "Unit"
    script.key("Enter").key("Right").key("Enter");             // the first unit, stamped at (1, 0)
    // The closing F2 switches catching on again; without it the commands below would not be typed
    // into the console.
    script.key("Backspace").key("Backspace").key("Backspace").key("Backspace").key("F2");

    // Everything one column on, saved, and read back.
    script.type("shift").type("savemap " + shifted).type("load map " + shifted);
    expect({"", "Loaded new map with 2 players with grid size 4, 3"});
    // Upper case must work like lower case, and a missing file name means the default map.
    script.type("LOAD MAP");
    expect({"", "Loaded new map with 2 players with grid size 16, 12", "Loaded default map.xml map."});

    const std::string scriptFile = writeTempFile("console_commands.txt", script.finish());
    // The fixed step and the seed make the run repeatable, which an exact comparison of the output
    // needs.
    auto run = runProgram(game, {"--headless", "--data", data, "--script", scriptFile, "--echo-console", "--fixed-step",
                                 "20", "--seed", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t first = run.out.find("Test with 20x20");
    ASSERT_NE(first, std::string::npos) << run.out;
    // Takes everything to the end of the output, so extra lines after the last command fail as
    // well.
    EXPECT_EQ(run.out.substr(first), joined(expected));

    const std::string saved = readFile(shifted);
    EXPECT_NE(saved.find("<Tiles width=\"4\" height=\"3\" playercount=\"2\""), std::string::npos) << saved;
    // The stamped Militia from (1, 0) and the typed one from (2, 1), each a column on.
    EXPECT_NE(saved.find("<Unit id=\"0\" pId=\"1\" x=\"2\" y=\"0\" />"), std::string::npos) << saved;
    // Column 2 plus one is 3, the last column of a map 4 wide.
    EXPECT_NE(saved.find("<Unit id=\"0\" pId=\"1\" x=\"3\" y=\"1\" />"), std::string::npos) << saved;
    size_t units = 0;
    // The blank after "Unit" keeps a longer tag name that starts the same way out of the count.
    for (size_t at = saved.find("<Unit "); at != std::string::npos; at = saved.find("<Unit ", at + 1))
        ++units;
    EXPECT_EQ(units, 2u);
    EXPECT_EQ(saved.find("<Tile "), std::string::npos) << "a new map has no terrain";
    fs::remove_all(folder);
}

}  // namespace
