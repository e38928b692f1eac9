/*
 * Types command lines into the developer console and checks two things: the lines printed back and
 * what the command did to the match, the files or the settings. A test usually starts a match with
 * `startOn`, or leaves it out to see a command without one, then calls `run` and compares the
 * whole output, so an empty `Lines{}` means the command must stay silent. Commands that name files
 * depend on the working folder and the save folder, so those tests point them at temporary folders
 * before the first command. Many cases are refusals, and these also check that the match is left
 * as it was.
 */
#include "game/dev/console_commands.h"
#include "corvane/user_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

#include "game/dev/dev_cursors.h"
#include "game/match/match_state.h"
#include "game/objects/building.h"
#include "game/objects/object_watch.h"
#include "game/objects/terrain.h"
#include "game/saves/save_file.h"
#include "tests/dev/dev_fixture.h"

namespace varnholt::testing_dev {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The expected help text, compared word for word. The mkunit entry is 30 characters long before
// its " - " and so sets the column to which the shorter entries are padded with spaces.
const Lines helpLines = {
    "load [map/headers] +fileName   - loads an xml file. Loads default if no file specified",
    "controls                       - display a list of controls",
    "toggledraw                     - Makes a thing of beauty appear",
    "mkunit +unitId +playerId +x +y - Makes a unit",
    "rmunit +x +y                   - Removes a unit",
};

// The stream is a temporary, so it is flushed and closed when the statement ends and a command run
// next reads the whole text. It does not create folders, so the parent must exist already.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A map three wide and two high for two players, with one unit of player 2 at (1,1). The loader
// reports it as "grid size 3, 2", which is how the tests recognise it.
const char* const smallMapFile =
    "<TileInfo><Tiles width=\"3\" height=\"2\" playercount=\"2\">"
    "<Tile x=\"0\" y=\"0\"/><Tile x=\"1\" y=\"0\"/><Tile x=\"2\" y=\"0\"/>"
    "<Tile x=\"0\" y=\"1\"/><Tile x=\"1\" y=\"1\"/><Tile x=\"2\" y=\"1\"/></Tiles>"
    "<Units><Unit id=\"0\" pId=\"2\" x=\"1\" y=\"1\"/></Units></TileInfo>";

// Adds temporary folders to the fixture: each one handed out by `tempFolder` is remembered and
// deleted when the test is over.
class ConsoleCommandsTest : public DevFixture {
protected:
    void TearDown() override {
        DevFixture::TearDown();  // leaves the folders first
        // Some systems refuse to delete a folder that is still a process's working folder, which
        // is why this loop must stay after the base class's TearDown.
        for (const fs::path& folder : folders_)
            fs::remove_all(folder);
    }
    // Returns a copy of the path, so a caller's folder stays valid when a later call makes
    // `folders_` grow.
    fs::path tempFolder(const std::string& name) {
        return folders_.emplace_back(testing_support::newTempFolder("varnholt_dev_" + name));
    }
    // Runs the commands in `folder` as the working folder, until the test ends.
    static void workIn(const fs::path& folder) { fs::current_path(folder); }

    std::vector<fs::path> folders_;
};

// Runs once with no match and once during one, in capitals the second time. The output is the
// same, so neither the current map nor the case of the word affects it.
TEST_F(ConsoleCommandsTest, WembleRunsTheRangeSearchSelfTest) {
    EXPECT_EQ(run("wemble"), (Lines{"Test with 20x20, range 5, move 1", "61"}));
    GameMap& map = startOn(4, 4);
    EXPECT_EQ(run("WEMBLE"), (Lines{"Test with 20x20, range 5, move 1", "61"}));
    EXPECT_EQ(currentMap(), &map) << "the test map is its own";
}

TEST_F(ConsoleCommandsTest, HelpEndsTheCurrentLineThenPrintsFiveLines) {
    for (const char* word : {"help", "halp"}) {
        // The first entry stands for the line that was being written when help was typed: empty
        // here, and replaced by "half a line" further down.
        Lines expected = {""};
        expected.insert(expected.end(), helpLines.begin(), helpLines.end());
        EXPECT_EQ(run(word), expected) << word << ": an empty current line becomes an empty line";

        // The half-written line has to be on the console before the command, so this part resets,
        // writes and runs step by step instead of calling `run`.
        corvane::consoleReset();
        corvane::consoleWrite("half a line");
        runCommand(word);
        expected[0] = "half a line";
        EXPECT_EQ(printed(), expected) << word;
    }
    // `find` gives the index of the blank before the hyphen. Index 30 for the blank puts the
    // hyphen at index 31, the 32nd character counting from one.
    for (const std::string& line : helpLines)
        EXPECT_EQ(line.find(" - "), 30u) << "the hyphen is the 32nd character: " << line;
}

// A command word must start the line and match completely: " next" with a leading space does not
// end the turn, and "help2" is not help. "controls" is in the help text, yet typing it prints
// nothing.
TEST_F(ConsoleCommandsTest, LinesThatNameNoCommandDoNothing) {
    GameMap& map = startOn(4, 4);
    Player* turn = currentPlayer();
    for (const char* line : {"", " ", "   ", " next", " help", "controls", "nxt", "nextturn", "help2", "loadmap"}) {
        EXPECT_EQ(run(line), Lines{}) << '"' << line << '"';
        EXPECT_EQ(currentMap(), &map);
        EXPECT_EQ(currentPlayer(), turn) << '"' << line << '"';
        // No catcher may be left behind either, as a command such as devcursor would do.
        EXPECT_EQ(corvane::catcherCount(), 0u);
    }
}

TEST_F(ConsoleCommandsTest, TwoSpacesBetweenWordsCountAsOne) {
    startOn(4, 4);
    // The numbers are unit 0, player 2, x 1, y 3. If the extra spaces made empty words, the
    // arguments would shift and the unit would not be at (1,3).
    EXPECT_EQ(run("mkunit  0   2 1  3"), Lines{});
    auto* unit = dynamic_cast<Unit*>(cell(1, 3).objectAt(unitLayer));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->owner(), &player(2));
    EXPECT_EQ(run("rmunit 1  3 "), Lines{"Destroyed unit"});
}

// The command word and its keywords may be typed in any case, but a path must reach the file
// system exactly as typed. The test needs a file system that tells case apart; on another, the
// second map would overwrite the first.
TEST_F(ConsoleCommandsTest, ConsoleKeepsTheCaseOfPathsAfterTheCommandWord) {
    // Two maps whose names differ only in case, in a folder with a space.
    const fs::path folder = tempFolder("Case Kept");
    fs::create_directories(folder / "Their Maps");
    fs::create_directories(folder / "their maps");
    writeFile(folder / "Their Maps" / "Test.xml", smallMapFile);
    // This map is 2 by 1 and the other 3 by 2, so the size in the printed line shows which of the
    // two files was opened.
    writeFile(folder / "their maps" / "test.xml",
              "<TileInfo><Tiles width=\"2\" height=\"1\" playercount=\"2\">"
              "<Tile x=\"0\" y=\"0\"/><Tile x=\"1\" y=\"0\"/></Tiles></TileInfo>");
    workIn(folder);
    EXPECT_EQ(run("LOAD MAP Their Maps/Test.xml"), (Lines{"", "Loaded new map with 2 players with grid size 3, 2"}));
    // The two spaces at the end are not taken as part of the file name, while the single space
    // inside "their maps" is.
    EXPECT_EQ(run("Load Map their maps/test.xml  "), (Lines{"", "Loaded new map with 2 players with grid size 2, 1"}));
    ASSERT_NE(currentMap(), nullptr);
    EXPECT_EQ(currentPlayer(), currentMap()->player(1)) << "a match started on it";

    // Written where typed, and read back from there.
    fs::create_directories(folder / "Saved Maps");
    const std::string mine = (folder / "Saved Maps" / "Mine.xml").string();
    EXPECT_EQ(run("SAVEMAP " + mine), Lines{});
    EXPECT_TRUE(fs::is_regular_file(mine));
    EXPECT_EQ(run("LOAD MAP Saved Maps/Mine.xml"), (Lines{"", "Loaded new map with 2 players with grid size 2, 1"}));

    const fs::path saves = tempFolder("My Saves");
    // From here save names are looked up in this folder and no longer in the working folder, which
    // is still the one with the maps.
    corvane::setUserFolder(corvane::UserFolder::Saves, saves.string());
    EXPECT_EQ(run("SaveGame Half Way.xml"), Lines{"Saved game Half Way.xml."});
    EXPECT_TRUE(fs::is_regular_file(saves / "Half Way.xml"));
    EXPECT_EQ(run("LOADGAME Half Way.xml"), Lines{"Loaded game Half Way.xml."});
    // Only the case differs from the file saved above. The message repeats the name as typed, so
    // the lower case here comes from the command line.
    EXPECT_EQ(run("loadgame half way.xml"), Lines{"Failed to load game half way.xml: there is no such file."});

    // Keywords stay case-blind, and an edit goes on the record as it always did.
    EXPECT_EQ(run("SEAT 2 Computer Random"), Lines{"Player 2 is now a computer."});
    // `back()` on an empty vector is undefined, so the test must stop here if nothing was
    // recorded. The record keeps the command in lower case although it was typed with capitals.
    ASSERT_FALSE(matchRecord().actions.empty());
    EXPECT_EQ(matchRecord().actions.back().text, "seat 2 computer random");
}

// "savegame sub/x.xml" goes where "savegame x.xml" goes, a folder down,
// never into the folder the game runs in (the data folder).
TEST_F(ConsoleCommandsTest, SaveNamesWithAFolderPartAreTakenFromTheSaveFolder) {
    startOn(4, 4);
    const fs::path work = tempFolder("work"), saves = tempFolder("saves");
    fs::create_directories(work / "sub");
    // Both folders get a "sub", so a save sent to the wrong one would succeed there and be caught
    // by the check on `work`, rather than fail for want of a folder.
    fs::create_directories(saves / "sub");
    workIn(work);
    corvane::setUserFolder(corvane::UserFolder::Saves, saves.string());
    EXPECT_EQ(run("savegame sub/x.xml"), Lines{"Saved game sub/x.xml."});
    EXPECT_TRUE(fs::is_regular_file(saves / "sub" / "x.xml"));
    EXPECT_FALSE(fs::exists(work / "sub" / "x.xml"));
    EXPECT_EQ(run("loadgame sub/x.xml"), Lines{"Loaded game sub/x.xml."});
    const std::string absolute = (work / "sub" / "y.xml").string();
    EXPECT_EQ(run("savegame " + absolute), Lines{"Saved game " + absolute + "."});
    EXPECT_TRUE(fs::is_regular_file(absolute)) << "an absolute path is taken as it is";

    // Without a save folder a relative name goes nowhere.
    corvane::setUserFolder(corvane::UserFolder::Saves, {});
    EXPECT_EQ(run("savegame sub/z.xml"), Lines{"Failed to save game sub/z.xml."});
    EXPECT_FALSE(fs::exists(work / "sub" / "z.xml"));
}

// Saves kept elsewhere and linked into the save folder stay linked: the
// files they lead to are what change, the autosave of a turn start too.
TEST_F(ConsoleCommandsTest, SavesAndTheAutosaveWriteThroughSymbolicLinks) {
    startOn(4, 4);
    const fs::path saves = tempFolder("linked saves"), kept = tempFolder("Kept Saves");
    corvane::setUserFolder(corvane::UserFolder::Saves, saves.string());
    // The target does not exist yet. The first save has to create it through the link instead of
    // putting a plain file in the link's place.
    fs::create_symlink(kept / "mine.xml", saves / "mine.xml");
    // A relative link is resolved from the folder that holds it, not from the working folder.
    // "../" therefore leads out of `saves` and into its sibling `kept`.
    fs::create_symlink("../" + kept.filename().string() + "/auto.xml", saves / "autosave.xml");
    EXPECT_EQ(run("savegame mine.xml"), Lines{"Saved game mine.xml."});
    // Taken before the turn changes, so it describes the state in mine.xml; the one taken after
    // "next" describes the autosave. Each is compared below with what its file loads.
    const std::string saved = stateHashLine();
    EXPECT_EQ(run("next"), Lines{});  // player 2's turn starts: the autosave
    const std::string secondTurn = stateHashLine();
    for (const char* name : {"mine.xml", "autosave.xml"})
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(saves / name))) << name;
    // Two entries in each folder, the links here and their targets in `kept`, so saving left no
    // extra file in either.
    EXPECT_EQ(std::distance(fs::directory_iterator(saves), fs::directory_iterator()), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(kept), fs::directory_iterator()), 2);

    EXPECT_EQ(run("loadgame mine.xml"), Lines{"Loaded game mine.xml."});
    EXPECT_EQ(stateHashLine(), saved);
    std::string reason;
    // Loads the target by its own path, not through the link, which proves that the autosave's
    // contents arrived there.
    ASSERT_TRUE(loadMatch((kept / "auto.xml").string(), reason)) << reason;
    EXPECT_EQ(stateHashLine(), secondTurn);
}

// A missing type gets a hint, but an unknown one gets no output at all. The type must match
// completely, so "maps", "header" and "mapheaders" are unknown.
TEST_F(ConsoleCommandsTest, LoadNeedsAType) {
    GameMap& map = startOn(4, 4);
    EXPECT_EQ(run("load"), Lines{"Please specify a file type [map/headers]"});
    EXPECT_EQ(run("load "), Lines{"Please specify a file type [map/headers]"});
    for (const char* line : {"load maps", "load Texture x.xml", "load header", "load mapheaders"})
        EXPECT_EQ(run(line), Lines{}) << line;
    EXPECT_EQ(currentMap(), &map);
    EXPECT_EQ(unitDefinitions().size(), 2u) << "no definitions were read";
}

TEST_F(ConsoleCommandsTest, DefaultMapLineOnlyWhenTheMapLoaded) {
    GameMap& map = startOn(4, 4);
    const fs::path folder = tempFolder("default_map");
    workIn(folder);
    // No "map.xml" here: the loader says so, and nothing claims success.
    EXPECT_EQ(run("load map"), (Lines{"", "Failed to load map.xml."}));
    EXPECT_EQ(currentMap(), &map) << "the match goes on";
    EXPECT_EQ(run("load map nothere.xml"), (Lines{"", "Failed to load nothere.xml."}));
    EXPECT_EQ(currentMap(), &map);

    writeFile(folder / "map.xml", smallMapFile);
    // The third line appears only when no file name was typed and the default was loaded. Naming
    // other.xml below gives the same output without it.
    EXPECT_EQ(run("load map"),
              (Lines{"", "Loaded new map with 2 players with grid size 3, 2", "Loaded default map.xml map."}));
    ASSERT_NE(currentMap(), nullptr);
    EXPECT_EQ(currentMap()->width(), 3);

    // Kept only to compare addresses. The next load replaces the map, so this pointer must not be
    // followed afterwards.
    GameMap* loaded = currentMap();
    writeFile(folder / "other.xml", smallMapFile);
    EXPECT_EQ(run("load map other.xml"), (Lines{"", "Loaded new map with 2 players with grid size 3, 2"}));
    EXPECT_NE(currentMap(), loaded);
}

TEST_F(ConsoleCommandsTest, DefaultDefinitionsLineOnlyWhenTheFileWasRead) {
    const fs::path folder = tempFolder("default_headers");
    workIn(folder);
    const Lines counts = {"Buildings Loaded: 0", "Units Loaded: 1", "Terrain Loaded: 0"};
    writeFile(folder / "info.xml", "<Info><Units><Unit><ID>4</ID><Name>Lancer</Name></Unit></Units></Info>");
    Lines expected = counts;
    expected.push_back("Loaded default info.xml headers.");
    EXPECT_EQ(run("load headers"), expected);
    EXPECT_EQ(unitDefinitions().at(4).name, "Lancer");

    // Brings back the small tables, which include unit 0. Its absence after the next load shows
    // that reading a file replaces the tables instead of adding to them.
    loadSmallDefinitions();
    writeFile(folder / "mine.xml", "<Info><Units><Unit><ID>4</ID><Name>Lancer</Name></Unit></Units></Info>");
    EXPECT_EQ(run("load headers mine.xml"), counts);
    EXPECT_EQ(unitDefinitions().count(0), 0u) << "the tables were read afresh";

    fs::remove(folder / "info.xml");
    const Lines missing = run("load headers");
    ASSERT_FALSE(missing.empty());
    // `rfind` with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves the rest of the line open.
    EXPECT_EQ(missing[0].rfind("Could not read the definitions file info.xml", 0), 0u) << missing[0];
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "Loaded default info.xml headers."), 0)
        << "a file that was not read is not reported as loaded";
}

TEST_F(ConsoleCommandsTest, MkunitPlacesAUnitForAPlayer) {
    startOn(4, 3, 3);
    // Unit 1, the Scout, for player 3 at x 2, y 1. The map is 4 wide and 3 high, so x runs from 0
    // to 3 and y from 0 to 2.
    EXPECT_EQ(run("mkunit 1 3 2 1"), Lines{});
    auto* unit = dynamic_cast<Unit*>(cell(2, 1).objectAt(unitLayer));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->name, "Scout");
    EXPECT_EQ(unit->owner(), &player(3));
    EXPECT_EQ(player(3).ownedObjects(), std::vector<PlayerOwned*>{unit});

    // The 5 in the message counts the command word as well, so four numbers are needed. The other
    // refusals print nothing.
    const struct {
        const char* line;
        Lines output;
    } refused[] = {
        {"mkunit", {"Needs 5 arguments - mkunit +unitId +playerId +x +y"}},
        {"mkunit 0 1 2", {"Needs 5 arguments - mkunit +unitId +playerId +x +y"}},
        {"mkunit 0 1 4 0", {}},   // outside the map
        {"mkunit 0 1 0 -1", {}},  // outside the map
        {"mkunit 0 1 2 1", {}},   // the cell holds a unit
        {"mkunit 9 1 0 0", {}},   // no such unit
        {"mkunit 0 4 0 0", {}},   // no such player
        // Too large for 32 bits: it stops at the largest number rather than
        // wrapping round to 0.
        {"mkunit 0 1 4294967296 0", {}},
        {"mkunit 0 1 0 -4294967296", {}},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(run(c.line), c.output) << c.line;
        // 4294967296 is 2 to the power of 32, which would become 0 if cut to 32 bits. The unit
        // would then stand on this free cell, so checking it reveals wrapping.
        EXPECT_EQ(cell(0, 0).objectAt(unitLayer), nullptr) << c.line;
        EXPECT_EQ(cell(2, 1).objectAt(unitLayer), unit) << c.line;
    }
    expectNothingOrphaned();
}

TEST_F(ConsoleCommandsTest, RmunitRemovesTheUnitOnACell) {
    startOn(4, 3);
    ASSERT_NE(currentMap()->placeNewUnit(0, 1, 2, 2), nullptr);
    Building* village = currentMap()->placeNewBuilding(1, 1, 1, 1);
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(run("rmunit 1 1"), Lines{}) << "a building is no unit";
    EXPECT_EQ(run("rmunit 0 0"), Lines{});
    EXPECT_EQ(run("rmunit 9 9"), Lines{});
    // Here the count in the message leaves out the command word, unlike the one for mkunit.
    EXPECT_EQ(run("rmunit 2"), Lines{"Needs 2 arguments - rmunit +x +y"});
    // The unit and the village are both still owned, so none of the refused lines above removed
    // anything.
    EXPECT_EQ(player(1).ownedObjects().size(), 2u);

    EXPECT_EQ(run("rmunit 2 2"), Lines{"Destroyed unit"});
    EXPECT_EQ(cell(2, 2).objectAt(unitLayer), nullptr);
    EXPECT_EQ(player(1).ownedObjects(), std::vector<PlayerOwned*>{village});
    EXPECT_EQ(cell(1, 1).objectAt(buildingLayer), village);
    expectNothingOrphaned();
}

// No `startOn` here, so there is neither a map nor a current player. The commands must not create
// one, open a cursor or write a file.
TEST_F(ConsoleCommandsTest, WithoutAMatchCommandsDoNothing) {
    const fs::path folder = tempFolder("no_match");
    workIn(folder);
    for (const char* line :
         {"mkunit 0 1 0 0", "rmunit 0 0", "listhand", "listdeck", "next", "neutralplayer", "togglefog", "savemap x.xml",
          "devcursor", "shift", "playcard 0 0 0", "discardcard", "discardcard 0", "drawcard", "purchasecard 0"}) {
        EXPECT_EQ(run(line), Lines{}) << line;
        EXPECT_EQ(currentMap(), nullptr) << line;
        EXPECT_EQ(currentPlayer(), nullptr) << line;
        EXPECT_EQ(corvane::catcherCount(), 0u) << line;
    }
    EXPECT_FALSE(fs::exists(folder / "x.xml"));
    // Wrong argument counts are still told.
    EXPECT_EQ(run("mkunit 0"), Lines{"Needs 5 arguments - mkunit +unitId +playerId +x +y"});
    EXPECT_EQ(run("savemap"), Lines{"Please include a file name."});
}

TEST_F(ConsoleCommandsTest, TurnFogAndDrawingSwitches) {
    startOn(3, 3, 3);
    ASSERT_EQ(currentPlayer(), &player(1));
    const Lines silent;
    EXPECT_EQ(run("next"), silent);
    EXPECT_EQ(currentPlayer(), &player(2));
    // Player 0 takes over in the middle of player 2's turn. The next turn goes to player 3 and not
    // to player 1, so the order continues from where it was interrupted.
    EXPECT_EQ(run("neutralplayer"), silent);
    EXPECT_EQ(currentPlayer(), &player(0));
    EXPECT_EQ(run("next"), silent);
    EXPECT_EQ(currentPlayer(), &player(3)) << "the turn order is kept";

    EXPECT_EQ(run("togglefog"), silent);
    EXPECT_TRUE(cell(2, 2).isVisibleTo(player(1)));
    EXPECT_EQ(run("togglefog"), silent);
    EXPECT_FALSE(cell(2, 2).isVisibleTo(player(1)));

    // The starting value is read rather than assumed, and toggling twice leaves the setting as it
    // was found.
    const bool drawing = corvane::drawSprites();
    EXPECT_EQ(run("toggledraw"), silent);
    EXPECT_EQ(corvane::drawSprites(), !drawing);
    EXPECT_EQ(run("toggledraw"), silent);
    EXPECT_EQ(corvane::drawSprites(), drawing);

    EXPECT_EQ(run("devcursor"), silent);
    EXPECT_NE(dynamic_cast<DevCursor*>(corvane::topCatcher()), nullptr);

    workIn(tempFolder("music"));  // no track here: silence
    EXPECT_EQ(run("musictest"), silent);
    EXPECT_EQ(run("stopmusic"), silent);
}

// Cards are named by their position in the hand, counted from 0, and playcard takes that position
// followed by x and y.
TEST_F(ConsoleCommandsTest, CardCommandsActForThePlayerWhoseTurnItIs) {
    startOn(3, 3);
    Player& first = player(1);
    first.addCardToDeck(0);
    first.addCardToDeck(1);
    first.addCardToDeck(0);
    EXPECT_EQ(run("listdeck"), (Lines{"Current Player's Deck", "Rally", "Spyglass", "Rally"}));
    EXPECT_EQ(run("listhand"), Lines{"Current Player's Hand"});
    EXPECT_EQ(run("drawcard"), Lines{});
    EXPECT_EQ(run("drawcard"), Lines{});
    EXPECT_EQ(run("listhand"), (Lines{"Current Player's Hand", "Rally", "Spyglass"}));

    // Refused plays: too few numbers, a negative index, outside the map.
    for (const char* line : {"playcard", "playcard 0 1", "playcard -1 0 0", "playcard 2 0 0", "playcard 0 3 0",
                             "playcard 0 0 -1", "playcard 0 0 3"}) {
        EXPECT_EQ(run(line), Lines{}) << line;
        EXPECT_EQ(first.hand().size(), 2u) << line;
        EXPECT_TRUE(first.discardPile().empty()) << line;
    }
    EXPECT_EQ(run("playcard 1 2 2"), Lines{});
    ASSERT_EQ(first.discardPile().size(), 1u);
    EXPECT_EQ(first.discardPile()[0]->name, "Spyglass");

    EXPECT_EQ(run("discardcard 5"), Lines{});
    EXPECT_EQ(first.hand().size(), 1u);
    EXPECT_EQ(run("discardcard 0"), Lines{});
    EXPECT_TRUE(first.hand().empty());
    EXPECT_EQ(first.discardPile().size(), 2u);
    // Draws the last of the three cards. With one card in hand, the random choice made by
    // discardcard without a number can have only one result.
    first.drawCard();
    EXPECT_EQ(run("discardcard"), Lines{});
    EXPECT_TRUE(first.hand().empty()) << "a random card of a one-card hand";

    const int32_t glory = first.glory;
    EXPECT_EQ(run("purchasecard"), Lines{});
    EXPECT_EQ(first.glory, glory);
    EXPECT_EQ(run("purchasecard 1"), Lines{});
    EXPECT_EQ(first.glory, glory - 100);
    // Four cards: the Spyglass that was played, the two that were discarded and the one just
    // bought, which goes to the discard pile and not to the hand.
    EXPECT_EQ(first.discardPile().size(), 4u);
    EXPECT_TRUE(player(2).discardPile().empty());
}

TEST_F(ConsoleCommandsTest, SavemapThenLoadMapRoundTrips) {
    GameMap& map = startOn(4, 3);
    ASSERT_NE(map.placeNewBuilding(0, 1, 0, 0), nullptr);
    ASSERT_NE(map.placeNewBuilding(1, 2, 3, 2), nullptr);
    ASSERT_NE(map.placeNewBuilding(1, 0, 2, 1), nullptr);
    ASSERT_NE(map.placeNewUnit(0, 1, 0, 0), nullptr);
    ASSERT_NE(map.placeNewUnit(1, 2, 3, 1), nullptr);
    ASSERT_NE(map.placeNewUnit(0, 0, 1, 2), nullptr);
    // The cell already has terrain from `startOn`, so that is removed before another kind is
    // placed.
    ASSERT_TRUE(map.removeObject(cell(1, 1).objectAt(terrainLayer)));
    ASSERT_NE(map.placeNewTerrain(2, 1, 1), nullptr);
    ASSERT_TRUE(map.removeObject(cell(3, 0).objectAt(terrainLayer)));
    ASSERT_NE(map.placeNewTerrain(1, 3, 0), nullptr);
    // What a map holds, cell by cell: each layer's definition and owner.
    auto contents = [](const GameMap& m) {
        std::vector<int32_t> held;
        for (int32_t x = 0; x < m.width(); ++x) {
            for (int32_t y = 0; y < m.height(); ++y) {
                for (int32_t layer = 0; layer < layerCount; ++layer) {
                    const GameObject* object = m.cellAt(x, y)->objectAt(layer);
                    held.push_back(object ? object->id : -1);
                    const auto* owned = dynamic_cast<const PlayerOwned*>(object);
                    held.push_back(owned && owned->owner() ? owned->owner()->id() : -1);
                }
            }
        }
        return held;
    };
    // Must be taken before the load, which replaces the current map; after it, `map` serves only
    // for its address.
    const std::vector<int32_t> before = contents(map);

    const fs::path file = tempFolder("round_trip") / "saved.xml";
    EXPECT_EQ(run("savemap " + file.string()), Lines{});
    EXPECT_EQ(run("load map " + file.string()), (Lines{"", "Loaded new map with 2 players with grid size 4, 3"}));
    ASSERT_NE(currentMap(), &map);
    GameMap& loaded = *currentMap();
    EXPECT_EQ(loaded.width(), 4);
    EXPECT_EQ(loaded.height(), 3);
    EXPECT_EQ(contents(loaded), before);
    // The list above does not show which building is a player's headquarters, so the link from the
    // player to it is checked separately.
    EXPECT_EQ(loaded.player(1)->headquarters(), loaded.cellAt(0, 0)->objectAt(buildingLayer));
    expectNothingOrphaned();

    EXPECT_EQ(run("savemap"), Lines{"Please include a file name."});
}

TEST_F(ConsoleCommandsTest, NewmapStartsAMatchOnAnEmptyMap) {
    startOn(2, 2);
    EXPECT_EQ(run("newmap 6 5 3"), Lines{});
    GameMap* made = currentMap();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width(), 6);
    EXPECT_EQ(made->height(), 5);
    EXPECT_EQ(made->playerCount(), 3);
    EXPECT_EQ(cell(5, 4).objectAt(terrainLayer), nullptr) << "no terrain";
    EXPECT_EQ(currentPlayer(), &player(1));
}

TEST_F(ConsoleCommandsTest, NewmapRefusesWhatNoMapCanBeAndLeavesTheMatchAlone) {
    GameMap& map = startOn(2, 2);
    ASSERT_NE(map.placeNewUnit(0, 1, 1, 1), nullptr);
    // Passes the turn to player 2. A new match begins with player 1, so a refused newmap that
    // restarted anything would show.
    run("next");
    const Player* second = currentPlayer();
    const struct {
        const char* line;
        Lines output;
    } cases[] = {
        {"newmap", {"newmap size-x size-y playercount"}},
        {"newmap 5 5", {"newmap size-x size-y playercount"}},
        {"newmap -1 5 2", {"Invalid dimensions -1 5"}},
        {"newmap 5 -7 2", {"Invalid dimensions 5 -7"}},
        {"newmap 1025 5 2", {"Invalid dimensions 1025 5"}},
        {"newmap 5 5 0", {"Invalid. Must have at least one player."}},
        {"newmap 5 5 -2", {"Invalid. Must have at least one player."}},
        {"newmap 5 5 32", {"Invalid. At most 31 players."}},
        {"newmap -1 5 0", {"Invalid dimensions -1 5"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.line), c.output) << c.line;
        EXPECT_EQ(currentMap(), &map) << c.line;
        EXPECT_EQ(currentPlayer(), second) << c.line;
    }
    EXPECT_NE(cell(1, 1).objectAt(unitLayer), nullptr);
    // The largest player count, 31, is accepted, and so below is a size of 0 by 0: only negative
    // sizes and those that are too large are refused.
    EXPECT_EQ(run("newmap 1 1 31"), Lines{});
    EXPECT_EQ(currentMap()->playerCount(), 31);
    EXPECT_EQ(run("newmap 0 0 1"), Lines{});
    EXPECT_EQ(currentMap()->width(), 0);
}

// Before, by columns (terrain 0, 1, 2 from left to right):
//   (0,0) Trooper of 1, Village of 1   (1,0) Trooper of 2   (2,0) Scout of 1
//   (0,1) -                             (1,1) Village of 2   (2,1) Village of 2, Trooper of 2
// The Scout and the Village at (2,1) are pushed off by what stood beside them;
// the Trooper at (2,1) has nothing beside it and stays.
TEST_F(ConsoleCommandsTest, ShiftMovesEverythingOneColumnOnAndOrphansNothing) {
    GameMap& map = startOn(3, 2, 2);
    // Column 0 keeps the terrain 0 it started with. Columns 1 and 2 get terrain 1 and 2, so a
    // terrain's id tells which column it came from.
    for (int32_t x = 1; x < 3; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            ASSERT_TRUE(map.removeObject(cell(x, y).objectAt(terrainLayer)));
            ASSERT_NE(map.placeNewTerrain(x, x, y), nullptr);
        }
    }
    Unit* firstTrooper = map.placeNewUnit(0, 1, 0, 0);
    Building* firstVillage = map.placeNewBuilding(1, 1, 0, 0);
    Unit* secondTrooper = map.placeNewUnit(0, 2, 1, 0);
    Building* secondVillage = map.placeNewBuilding(1, 2, 1, 1);
    Unit* scout = map.placeNewUnit(1, 1, 2, 0);
    Building* lastVillage = map.placeNewBuilding(1, 2, 2, 1);
    Unit* lastTrooper = map.placeNewUnit(0, 2, 2, 1);
    for (GameObject* placed : std::initializer_list<GameObject*>{firstTrooper, firstVillage, secondTrooper,
                                                                 secondVillage, scout, lastVillage, lastTrooper})
        ASSERT_NE(placed, nullptr);
    // A watch gives null once its object is destroyed, which a plain pointer cannot show. The null
    // checks above must come first, because the pointers are followed here.
    const ObjectWatch scoutWatch(*scout), lastVillageWatch(*lastVillage);
    Terrain* lastTerrain = dynamic_cast<Terrain*>(cell(2, 0).objectAt(terrainLayer));
    const ObjectWatch lastTerrainWatch(*lastTerrain);

    EXPECT_EQ(run("shift"), Lines{});

    for (int32_t y = 0; y < 2; ++y)
        for (int32_t layer = 0; layer < layerCount; ++layer)
            EXPECT_EQ(cell(0, y).objectAt(layer), nullptr) << "row " << y << " layer " << layer;
    for (int32_t y = 0; y < 2; ++y) {
        EXPECT_EQ(cell(1, y).objectAt(terrainLayer)->id, 0);
        EXPECT_EQ(cell(2, y).objectAt(terrainLayer)->id, 1);
    }
    EXPECT_EQ(cell(1, 0).objectAt(unitLayer), firstTrooper);
    EXPECT_EQ(cell(1, 0).objectAt(buildingLayer), firstVillage);
    EXPECT_EQ(cell(2, 0).objectAt(unitLayer), secondTrooper);
    EXPECT_EQ(cell(2, 1).objectAt(buildingLayer), secondVillage);
    // The cell to its left, (1,1), had a Village but no unit. The Village therefore replaced the
    // one here, while the unit layer was left alone: each layer is pushed separately.
    EXPECT_EQ(cell(2, 1).objectAt(unitLayer), lastTrooper);
    EXPECT_EQ(cell(1, 1).objectAt(unitLayer), nullptr);
    EXPECT_EQ(cell(1, 1).objectAt(buildingLayer), nullptr);
    EXPECT_EQ(scoutWatch.object(), nullptr) << "pushed off the map: destroyed";
    EXPECT_EQ(lastVillageWatch.object(), nullptr);
    EXPECT_EQ(lastTerrainWatch.object(), nullptr);
    // Player 1 had three objects and lost the Scout. Player 2 had four and lost the Village that
    // stood at (2,1).
    EXPECT_EQ(player(1).ownedObjects().size(), 2u);
    EXPECT_EQ(player(2).ownedObjects().size(), 3u);
    expectNothingOrphaned();
}

// The map is two columns wide. Player 1's Village moves from (0,0) to (1,0) and pushes player 2's
// headquarters off the edge, which defeats player 2 and removes everything that player still owns.
TEST_F(ConsoleCommandsTest, ShiftPushingAHeadquartersOffDefeatsItsOwner) {
    GameMap& map = startOn(2, 1, 3);
    ASSERT_NE(map.placeNewBuilding(1, 1, 0, 0), nullptr);
    ASSERT_NE(map.placeNewBuilding(0, 2, 1, 0), nullptr);
    ASSERT_NE(map.placeNewUnit(0, 2, 0, 0), nullptr);
    EXPECT_EQ(run("shift"), Lines{});
    EXPECT_FALSE(player(2).alive());
    EXPECT_TRUE(player(2).ownedObjects().empty());
    EXPECT_EQ(player(2).headquarters(), nullptr);
    EXPECT_NE(cell(1, 0).objectAt(buildingLayer), nullptr);
    EXPECT_EQ(cell(1, 0).objectAt(unitLayer), nullptr) << "the fallen player's unit goes";
    expectNothingOrphaned();
}

}  // namespace
}  // namespace varnholt::testing_dev
