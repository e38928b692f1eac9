/*
 * Exercises loadMap and saveMap through real files: a test writes XML to a temporary path, loads
 * it, and checks both the returned map and the lines left on the console. The definition tables
 * and the console are shared global state, so the fixture sets them up before each test and clears
 * them after. Round trips go the other way, from a map in memory through saveMap and back, and the
 * failing saves also look at what is left on disk. The last tests check the map list reader and
 * compare xmlNestingWithin with the depth TinyXML really builds.
 */
#include "game/content/map_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <tinyxml.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "corvane/console.h"
#include "corvane/text_utils.h"
#include "corvane/xml_file.h"
#include "corvane/xml_nesting.h"
#include "game/content/map_list.h"
#include "game/definitions/definition_tables.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"
#include "tests/support/run_program.h"

namespace varnholt {

using corvane::maxXmlFileBytes;
using corvane::maxXmlNesting;
using corvane::xmlNestingWithin;
namespace {

using testing_support::writeTempFile;

// Binary mode keeps the bytes as they are, so exact comparisons hold. A file that cannot be opened
// reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty result means either no lines at all or a blank last line; lineBeforeLast does tell the
// two apart.
std::string lastLine() {
    const auto& lines = corvane::consoleLines();
    return lines.empty() ? std::string() : corvane::narrow(lines.back());
}

// The "(none)" marker keeps a missing line distinct from a blank one, which AnEmptyGridLoads
// relies on when it expects "".
std::string lineBeforeLast() {
    const auto& lines = corvane::consoleLines();
    return lines.size() < 2 ? std::string("(none)") : corvane::narrow(lines[lines.size() - 2]);
}

// `levels` elements, each inside the one before.
std::string nested(int levels) {
    // nested(2) gives "<a><a></a></a>". Put inside a root element, the text is one level deeper
    // than `levels`.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

// Base fixture for the map tests. It fills only terrain, unit and building definitions; a test
// that needs cards must fill and clear that table itself.
class MapFileTest : public testing::Test {
protected:
    void SetUp() override {
        corvane::consoleReset();
        // Only ids 0 and 1 exist, which is why the refusal cases can use 9 as an unknown id.
        // Health differs by id and by kind: units get 10 and 11, buildings 20 and 21.
        for (int32_t id : {0, 1}) {
            terrainDefinitions()[id].id = id;
            unitDefinitions()[id].id = id;
            unitDefinitions()[id].health = 10 + id;
            buildingDefinitions()[id].id = id;
            buildingDefinitions()[id].health = 20 + id;
        }
    }
    void TearDown() override {
        terrainDefinitions().clear();
        unitDefinitions().clear();
        buildingDefinitions().clear();
        corvane::consoleReset();
    }

    // The TileInfo root added here counts as one nesting level, which the limit tests have to
    // allow for.
    static std::string mapFile(const std::string& body) {
        return writeTempFile("map.xml", "<?xml version=\"1.0\" ?>\n<TileInfo>" + body + "</TileInfo>");
    }

    // A 3 x 2 map with every tile, a unit and a building of each player
    // (player 0 too), the headquarters of player 1 under its own unit.
    static std::string fullMap() {
        std::string tiles = "<Tiles width=\"3\" height=\"2\" playercount=\"2\">";
        // Terrain ids form a checkerboard: (0,0) is 0, (1,0) is 1, (2,1) is 1 again.
        // ObjectsLoadOntoTheirCellsForTheirOwners recomputes the same formula.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                tiles += "<Tile shorthand=\"" + std::to_string((x + y) % 2) + "\" x=\"" + std::to_string(x) +
                         "\" y=\"" + std::to_string(y) + "\"/>";
        tiles += "</Tiles>";
        return tiles +
               "<Buildings><Building id=\"0\" pId=\"1\" x=\"0\" y=\"0\"/><Building id=\"1\" pId=\"0\" x=\"2\" "
               "y=\"1\"/></Buildings>"
               "<Units><Unit id=\"1\" pId=\"1\" x=\"0\" y=\"0\"/><Unit id=\"0\" pId=\"2\" x=\"2\" y=\"0\"/>"
               "<Unit id=\"0\" pId=\"0\" x=\"1\" y=\"1\"/></Units>";
    }
};

TEST_F(MapFileTest, AMissingFileEndsTheCurrentLineAndSaysSo) {
    // Leaves an unfinished line on the console. The failure message has to start a line of its
    // own; otherwise the last line would read "typingFailed to load ...".
    corvane::consoleWrite("typing");
    const std::string missing = testing::TempDir() + "no-such-map.xml";
    EXPECT_FALSE(loadMap(missing));
    EXPECT_EQ(lastLine(), "Failed to load " + missing + ".");
    EXPECT_EQ(lineBeforeLast(), "typing");
}

TEST_F(MapFileTest, EveryRefusalPrintsItsOneLine) {
    // Occupies cell 0 0, so the second tile in the case that uses it is refused as a duplicate.
    // That second tile has no shorthand, and the message reports the absent id as 0.
    const std::string tiles1 = "<Tile shorthand=\"0\" x=\"0\" y=\"0\"/>";
    // The order of checks shows in the cases: width -1 without a playercount still reports the
    // dimensions, so those are judged before the players. 1025 and 32 are each one past values
    // that AFileAtTheLimitsStillLoads accepts. A pId of 2 on a one-player map and a pId of -1 are
    // both out of range.
    const struct {
        int line;
        std::string body;
        std::string message;
    } cases[] = {
        {__LINE__, "<Tiles width=\"-1\" height=\"5\" playercount=\"2\"/>", "Invalid dimensions -1 5"},
        {__LINE__, "<Tiles width=\"-1\" height=\"5\"/>", "Invalid dimensions -1 5"},
        {__LINE__, "<Tiles width=\"1025\" height=\"5\" playercount=\"2\"/>", "Invalid dimensions 1025 5"},
        {__LINE__, "<Tiles width=\"4\" height=\"2000000000\" playercount=\"2\"/>", "Invalid dimensions 4 2000000000"},
        {__LINE__, "<Tiles width=\"2\" height=\"2\"/>", "Invalid. Must have at least one player."},
        {__LINE__, "<Tiles width=\"2\" height=\"2\" playercount=\"0\"/>", "Invalid. Must have at least one player."},
        {__LINE__, "<Tiles width=\"2\" height=\"2\" playercount=\"32\"/>", "Invalid. At most 31 players."},
        {__LINE__, "<Units/>", "Invalid. The map has no width and height."},
        {__LINE__, "<Tiles height=\"2\" playercount=\"1\"/>", "Invalid. The map has no width and height."},
        {__LINE__, "<Tiles width=\"two\" height=\"2\" playercount=\"1\"/>",
         "Invalid. The map has no width and height."},
        {__LINE__, "<Tiles width=\"2\" height=\"2\" playercount=\"1\">" + tiles1 + "<Tile x=\"0\" y=\"0\"/></Tiles>",
         "Invalid terrain placement id 0 at 0 0"},
        {__LINE__, "<Tiles width=\"2\" height=\"2\" playercount=\"1\"><Tile shorthand=\"9\" x=\"1\" y=\"0\"/></Tiles>",
         "Invalid terrain placement id 9 at 1 0"},
        {__LINE__, "<Tiles width=\"2\" height=\"2\" playercount=\"1\"><Tile x=\"2\" y=\"0\"/></Tiles>",
         "Invalid terrain placement id 0 at 2 0"},
        {__LINE__,
         "<Tiles width=\"2\" height=\"2\" playercount=\"1\"/><Units><Unit id=\"9\" pId=\"1\" x=\"0\" y=\"1\"/></Units>",
         "Invalid unit placement id 9 at 0 1"},
        {__LINE__,
         "<Tiles width=\"2\" height=\"2\" playercount=\"1\"/><Units><Unit id=\"1\" pId=\"2\" x=\"0\" y=\"0\"/></Units>",
         "Invalid unit placement id 1 at 0 0"},
        {__LINE__,
         "<Tiles width=\"2\" height=\"2\" playercount=\"1\"/><Units><Unit x=\"1\" y=\"1\"/><Unit x=\"1\" "
         "y=\"1\"/></Units>",
         "Invalid unit placement id 0 at 1 1"},
        {__LINE__,
         "<Tiles width=\"2\" height=\"2\" playercount=\"1\"/><Buildings><Building id=\"0\" pId=\"-1\" x=\"0\" "
         "y=\"0\"/></Buildings>",
         "Invalid building placement id 0 at 0 0"},
        {__LINE__,
         "<Tiles width=\"2\" height=\"2\" playercount=\"1\"/><Buildings><Building id=\"1\" x=\"-1\" "
         "y=\"0\"/></Buildings>",
         "Invalid building placement id 1 at -1 0"},
    };
    for (const auto& c : cases) {
        // Starts each case with a fresh console, so that the count of one line below covers this
        // refusal alone.
        corvane::consoleReset();
        EXPECT_FALSE(loadMap(mapFile(c.body))) << "case of line " << c.line;
        EXPECT_EQ(lastLine(), c.message) << "case of line " << c.line;
        EXPECT_EQ(corvane::consoleLines().size(), 1u) << "case of line " << c.line;
    }
}

TEST_F(MapFileTest, FilesThatCannotBeParsedSafelyAreNotParsedAtAll) {
    // A million open tags with no closing ones, 3,000,000 bytes. TinyXML descends one call deeper
    // per nested element, so handing it this text could exhaust the stack; the depth has to be
    // judged before parsing.
    std::string deepest;
    for (int i = 0; i < 1000000; ++i)
        deepest += "<a>";
    // One byte over the limit by itself, and appended to a complete, valid map, so size is the
    // only reason to refuse that case.
    const std::string tooLarge(maxXmlFileBytes + 1, ' ');
    // The nested(maxXmlNesting) case sits inside TileInfo and so reaches maxXmlNesting + 1 levels,
    // the smallest depth that must be refused.
    const struct {
        int line;
        std::string text;
    } cases[] = {
        {__LINE__, ""},
        {__LINE__, "<TileInfo><Tiles width=\"1\" height=\"1\" playercount=\"1\"></TileInfo>"},
        {__LINE__, "just text"},
        {__LINE__,
         "<TileInfo><Tiles width=\"1\" height=\"1\" playercount=\"1\"/>" + nested(maxXmlNesting) + "</TileInfo>"},
        {__LINE__, deepest},
        {__LINE__, "<TileInfo><Tiles width=\"1\" height=\"1\" playercount=\"1\"/></TileInfo>" + tooLarge},
    };
    for (const auto& c : cases) {
        corvane::consoleReset();
        const std::string file = writeTempFile("bad.xml", c.text);
        // Whatever the reason, the caller sees the same result: no map, and a message naming the
        // file.
        EXPECT_FALSE(loadMap(file)) << "case of line " << c.line;
        EXPECT_EQ(lastLine(), "Failed to load " + file + ".") << "case of line " << c.line;
    }
    // A folder is no map either.
    EXPECT_FALSE(loadMap(testing::TempDir()));
}

TEST_F(MapFileTest, AFileAtTheLimitsStillLoads) {
    // TileInfo plus maxXmlNesting - 1 levels makes exactly maxXmlNesting, the deepest file
    // allowed.
    EXPECT_TRUE(loadMap(mapFile("<Tiles width=\"1\" height=\"1\" playercount=\"1\"/>" + nested(maxXmlNesting - 1))));
    // The largest width and the largest player count together. No tiles are listed, and a grid
    // without terrain is still a valid map.
    EXPECT_TRUE(loadMap(mapFile("<Tiles width=\"1024\" height=\"1\" playercount=\"31\"/>")));

    std::string text = "<TileInfo><Tiles width=\"1\" height=\"1\" playercount=\"1\"/></TileInfo>";
    // Pads with newlines after the root element, which adds size without changing the document.
    // The length comes out at exactly maxXmlFileBytes, one less than is refused.
    text += std::string(maxXmlFileBytes - text.size(), '\n');
    ASSERT_EQ(text.size(), maxXmlFileBytes);
    EXPECT_TRUE(loadMap(writeTempFile("large.xml", text)));
}

TEST_F(MapFileTest, AnEmptyGridLoads) {
    // Zero is a valid width and height, unlike a missing or negative one.
    auto map = loadMap(mapFile("<Tiles width=\"0\" height=\"0\" playercount=\"1\"/>"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->playerCount(), 1);
    EXPECT_EQ(lastLine(), "Loaded new map with 1 players with grid size 0, 0");
    // A blank line is printed before the success message. With no line there at all, the helper
    // would return "(none)" and this would fail.
    EXPECT_EQ(lineBeforeLast(), "");
}

TEST_F(MapFileTest, ObjectsLoadOntoTheirCellsForTheirOwners) {
    auto map = loadMap(mapFile(fullMap()));
    ASSERT_TRUE(map);
    EXPECT_EQ(lastLine(), "Loaded new map with 2 players with grid size 3, 2");
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 2; ++y)
            EXPECT_EQ(map->cellAt(x, y)->objectAt(terrainLayer)->id, (x + y) % 2);
    // An owner id of 0 is the neutral player, which exists beside the two that playercount
    // announces.
    auto* neutral = dynamic_cast<Unit*>(map->cellAt(1, 1)->objectAt(unitLayer));
    ASSERT_TRUE(neutral);
    EXPECT_EQ(neutral->owner(), map->player(0));
    // A unit and a building share a cell whatever the order of the sections.
    auto* headquarters = dynamic_cast<Building*>(map->cellAt(0, 0)->objectAt(buildingLayer));
    ASSERT_TRUE(headquarters && map->cellAt(0, 0)->objectAt(unitLayer));
    // Building id 0 becomes its owner's headquarters as it is placed by the loader.
    EXPECT_EQ(map->player(1)->headquarters(), headquarters);
    // Just the unit at 2 0: the other building in fullMap belongs to player 0.
    EXPECT_EQ(map->player(2)->ownedObjects().size(), 1u);
    EXPECT_EQ(map->cellAt(0, 0)->objectAt(unitLayer)->id, 1);
}

TEST_F(MapFileTest, ASectionStartingWithACommentIsEmptyAndCardsWithoutTextAreSkipped) {
    // Units comes before Tiles here, so the loader must cope with sections in either order. The
    // comment as first child makes the whole Units section count as empty, and the unit after it
    // is not placed. The Tile without attributes falls back to id 0 at 0 0.
    auto map =
        loadMap(mapFile("<Units><!-- none --><Unit x=\"0\" y=\"0\"/></Units>"
                        "<Tiles width=\"1\" height=\"1\" playercount=\"2\"><Tile/></Tiles>"
                        "<Cards><Card/><Card>0</Card><Card>junk</Card></Cards>"));
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->cellAt(0, 0)->objectAt(unitLayer));
    EXPECT_EQ(map->cellAt(0, 0)->objectAt(terrainLayer)->id, 0);
    EXPECT_TRUE(map->player(0)->deck().empty());
}

TEST_F(MapFileTest, EveryPlayingPlayerStartsWithTheCardsInFileOrder) {
    // The fixture leaves the card table alone, so this test fills it for itself.
    for (int32_t id = 0; id < 8; ++id) {
        cardDefinitions()[id].id = id;
        cardDefinitions()[id].name = "card " + std::to_string(id);
    }
    auto map =
        loadMap(mapFile("<Tiles width=\"1\" height=\"1\" playercount=\"2\"><Tile/></Tiles>"
                        "<Cards><Card>4</Card><Card>4</Card><Card>7</Card></Cards>"));
    // Cleared before the first ASSERT, since a failing ASSERT leaves the test at once and TearDown
    // does not clear cards. It also means the decks must hold up without the table: "card 7" is
    // still expected below.
    cardDefinitions().clear();
    ASSERT_TRUE(map);
    for (int32_t playerId : {1, 2}) {
        const Player& player = *map->player(playerId);
        std::vector<int32_t> ids;
        for (const auto& card : player.deck()) {
            ids.push_back(card->id);
            EXPECT_EQ(card->owner, &player);
        }
        // An ASSERT, because deck()[2] on the next line needs three cards. The repeated 4 shows
        // that duplicates are kept.
        ASSERT_EQ(ids, (std::vector<int32_t>{4, 4, 7})) << "player " << playerId;
        EXPECT_EQ(player.deck()[2]->name, "card 7");
        EXPECT_TRUE(player.hand().empty() && player.discardPile().empty());
    }
    EXPECT_TRUE(map->player(0)->deck().empty());
}

TEST_F(MapFileTest, SavingAndLoadingKeepsTheBoardButNotTheMoment) {
    auto map = loadMap(mapFile(fullMap()));
    ASSERT_TRUE(map);
    // Casting to a reference throws std::bad_cast if the object has another type, so a wrong setup
    // ends the test here.
    auto& headquarters = dynamic_cast<Building&>(*map->cellAt(0, 0)->objectAt(buildingLayer));
    auto& mover = dynamic_cast<Unit&>(*map->cellAt(2, 0)->objectAt(unitLayer));
    // Gives the unit a turn in progress, an attack and an ambush, none of which may come back
    // after loading. The comparison below reads the map as it stands after these steps, so it does
    // not depend on how the attack ends.
    mover.startTurn();
    mover.attackUnit(dynamic_cast<Unit&>(*map->cellAt(1, 1)->objectAt(unitLayer)));
    mover.setAmbush(mover.ambushCone(1));
    // Hands the headquarters from player 1 to player 2, so the saved owner differs from the one in
    // the original file.
    map->player(2)->addOwned(headquarters);
    headquarters.health = 3;
    // Leaves one cell without terrain, to check that a gap is saved as a gap and not filled with
    // tile 0.
    ASSERT_TRUE(map->removeObject(map->cellAt(2, 1)->objectAt(terrainLayer)));

    const std::string file = testing::TempDir() + "saved.xml";
    ASSERT_TRUE(saveMap(file, *map));
    auto again = loadMap(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), 3);
    EXPECT_EQ(again->height(), 2);
    EXPECT_EQ(again->playerCount(), 2);
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t layer = 0; layer < layerCount; ++layer) {
                const GameObject* before = map->cellAt(x, y)->objectAt(layer);
                const GameObject* after = again->cellAt(x, y)->objectAt(layer);
                // Both cells must be filled or both empty. It is an ASSERT because `after` is
                // dereferenced below once `before` is known to exist.
                ASSERT_EQ(!before, !after) << x << "," << y << " layer " << layer;
                if (!before) continue;
                EXPECT_EQ(before->id, after->id);
                if (auto* owned = dynamic_cast<const PlayerOwned*>(after)) {
                    EXPECT_EQ(owned->owner()->id(), dynamic_cast<const PlayerOwned*>(before)->owner()->id());
                    // Damage is not saved: the headquarters left at health 3 comes back with full
                    // health.
                    EXPECT_EQ(owned->health, owned->maxHealth);
                }
            }
        }
    }
    auto& fresh = dynamic_cast<Unit&>(*again->cellAt(2, 0)->objectAt(unitLayer));
    EXPECT_FALSE(fresh.ambushing() || fresh.turnOver() || fresh.hasMoved());
    // Building 0 heads whoever owns it now.
    EXPECT_EQ(again->player(2)->headquarters(), again->cellAt(0, 0)->objectAt(buildingLayer));
    EXPECT_FALSE(again->player(1)->headquarters());
    for (int32_t id = 0; id <= 2; ++id)
        EXPECT_TRUE(again->player(id)->deck().empty());
}

TEST_F(MapFileTest, TheWriterPutsUnitsBuildingsAndTilesInThatOrder) {
    auto map = GameMap::create(2, 1, 1);
    // Only cell 0 0 gets terrain. The unit and the building both stand on 1 0 without any, so the
    // expected text has a single Tile although the grid is two wide.
    ASSERT_TRUE(map->placeNewTerrain(1, 0, 0));
    ASSERT_TRUE(map->placeNewUnit(1, 1, 1, 0));
    ASSERT_TRUE(map->placeNewBuilding(0, 0, 1, 0));
    const std::string file = testing::TempDir() + "written.xml";
    ASSERT_TRUE(saveMap(file, *map));
    // Compares the whole text, indentation and final newline included, so any change to the
    // writer's layout shows up here.
    EXPECT_EQ(readFile(file),
              "<?xml version=\"1.0\" ?>\n"
              "<TileInfo>\n"
              "    <Units>\n"
              "        <Unit id=\"1\" pId=\"1\" x=\"1\" y=\"0\" />\n"
              "    </Units>\n"
              "    <Buildings>\n"
              "        <Building id=\"0\" pId=\"0\" x=\"1\" y=\"0\" />\n"
              "    </Buildings>\n"
              "    <Tiles width=\"2\" height=\"1\" playercount=\"1\">\n"
              "        <Tile shorthand=\"1\" x=\"0\" y=\"0\" />\n"
              "    </Tiles>\n"
              "</TileInfo>\n");
}

// A save that fails half way must leave the old file as it was and no
// half-written file beside it.
class FailedSaveTest : public MapFileTest {
protected:
    void SetUp() override {
        MapFileTest::SetUp();
        // A folder of each test's own: ctest runs the tests side by side.
        folder_ =
            testing::TempDir() + "failed-save-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        // Removes what an earlier run may have left, as expectOldFileAlone counts every entry in
        // the folder.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        target_ = folder_ + "map.xml";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before any save touches it.
        std::ofstream(target_) << "old map";
        // 1600 tiles of at least 43 bytes each come to more than 68,000 bytes, far beyond the 1
        // KiB that AWriteCutShortLeavesTheOldFileWhole allows.
        map_ = GameMap::create(40, 40, 2);
        for (int32_t x = 0; x < 40; ++x)
            for (int32_t y = 0; y < 40; ++y)
                map_->placeNewTerrain(0, x, y);
    }
    // `fileName` is the path the save was asked for and may differ from target_; the old file
    // checked is always target_.
    void expectOldFileAlone(const std::string& fileName) {
        EXPECT_EQ(lastLine(), "Failed to save " + fileName + ".");
        EXPECT_EQ(readFile(target_), "old map");
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_))
            ++files;
        // Subfolders count too, so a test that makes one must remove it before calling this.
        EXPECT_EQ(files, 1u);
    }
    std::string folder_, target_;
    std::unique_ptr<GameMap> map_;
};

TEST_F(FailedSaveTest, AWriteCutShortLeavesTheOldFileWhole) {
    // As a full disk would: the file may not grow beyond 1 KiB.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that saveMap can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit unchanged; only the soft one is lowered, so it
    // can be raised again without privileges.
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that the limit is lifted before any check writes
    // output of its own, which may also go to a file.
    const bool saved = saveMap(target_, *map_);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    expectOldFileAlone(target_);
}

TEST_F(FailedSaveTest, AFolderThatCannotTakeTheFileLeavesNothingBehind) {
    // The parent folder does not exist, so the file cannot be created there.
    EXPECT_FALSE(saveMap(folder_ + "missing/map.xml", *map_));
    expectOldFileAlone(folder_ + "missing/map.xml");
    // Here the target path is itself a folder, which a file cannot replace.
    std::filesystem::create_directories(folder_ + "taken");
    EXPECT_FALSE(saveMap(folder_ + "taken", *map_));
    EXPECT_EQ(lastLine(), "Failed to save " + folder_ + "taken.");
    // Brings the folder back to one entry for the count below. remove() takes only an empty folder
    // and throws otherwise, so a file left inside "taken" would fail the test too.
    std::filesystem::remove(folder_ + "taken");
    expectOldFileAlone(folder_ + "taken");
}

TEST_F(FailedSaveTest, AMapTooLargeToLoadAgainIsNotSaved) {
    auto map = GameMap::create(700, 700, 2);  // about 22 MiB of tiles
    for (int32_t x = 0; x < 700; ++x)
        for (int32_t y = 0; y < 700; ++y)
            map->placeNewTerrain(0, x, y);
    EXPECT_FALSE(saveMap(target_, *map));
    // The reason comes first, then the general "Failed to save" line that expectOldFileAlone
    // checks.
    EXPECT_EQ(lineBeforeLast(), "The map is too large to load again (over 16 MiB).");
    expectOldFileAlone(target_);
}

TEST_F(MapFileTest, TheMapListKeepsItsMapEntriesInOrder) {
    const std::string list =
        writeTempFile("maplist.xml",
                      "<MapList><Map name=\"A\" path=\"a.xml\"/><!-- between --><Other name=\"X\" path=\"x.xml\"/>"
                      "<Map name=\"No path\"/><Map name=\"B\" path=\"maps/b.xml\"/></MapList>");
    // Neither the comment nor the element with another name ends the list, and a Map without a
    // path is skipped, leaving A and B.
    const std::vector<MapListEntry> entries = readMapList(list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "A");
    EXPECT_EQ(entries[0].path, "a.xml");
    EXPECT_EQ(entries[1].name, "B");
    EXPECT_EQ(entries[1].path, "maps/b.xml");

    const std::string missing = testing::TempDir() + "no-maplist.xml";
    // A missing list is not fatal: the caller gets an empty vector and the same kind of message as
    // for a map.
    EXPECT_TRUE(readMapList(missing).empty());
    EXPECT_EQ(lastLine(), "Failed to load " + missing + ".");
}

TEST(XmlNesting, CountsOnlyWhatTinyXmlNests) {
    // An empty element counts as a level, so a, b and c make 3. Brackets inside quotes, comments
    // and CDATA open and close nothing. The malformed references have a limit of 10, far above
    // their depth, so they are refused for their form. In the last two cases, a quoted version
    // hides the </a>, giving a, b, c; after `other` the declaration ends at the first '>', </a>
    // closes a, and only b and c nest.
    const struct {
        int line;
        const char* text;
        int limit;
        bool within;
    } cases[] = {
        {__LINE__, "<a><b><c/></b></a>", 3, true},
        {__LINE__, "<a><b><c/></b></a>", 2, false},
        {__LINE__, "<a/><b/><c></c>", 1, true},
        {__LINE__, "<?xml version=\"1.0\" ?><a x=\"/>\" y='>'><b/></a>", 2, true},
        {__LINE__, "<a><!--</a></a>--><b><c/></b></a>", 2, false},
        {__LINE__, "<a><![CDATA[</a></a>]]><b></b></a>", 1, false},
        {__LINE__, "<!DOCTYPE a><?other ?><a>text &amp; &lt; &#65; &#x41;</a>", 1, true},
        {__LINE__, "<a x=\"&#x41;&#65;&quot;\">&stray</a>", 1, true},
        // TinyXML lets a malformed numeric reference run to the next ';',
        // across tags and quotes: such text is refused.
        {__LINE__, "<a>&#x</a>x0;<a></a>", 10, false},
        {__LINE__, "<a x=\"&#x\"><b>x0;\"/>", 10, false},
        {__LINE__, "<a>&#;</a>", 10, false},
        // The declaration honours quotes only in its own three attributes.
        {__LINE__, "<a><?xml version=\"></a>\" ?><b><c/></b></a>", 2, false},
        {__LINE__, "<a><?xml other=\"></a>\" ?><b><c/></b>", 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlNestingWithin(c.text, c.limit), c.within) << "case of line " << c.line;
}

// How deep TinyXML got: its document keeps every node it started, even after
// an error.
int documentDepth(const TiXmlNode& node) {
    // Counts elements only: a text or comment child adds no level. For a document holding
    // <a><b/></a>, b yields 0, a yields 1 and the document 2.
    int deepest = 0;
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
        deepest = std::max(deepest, documentDepth(*child) + (child->ToElement() ? 1 : 0));
    return deepest;
}

TEST(XmlNesting, NeverCountsLessThanTinyXmlNests) {
    // Random texts from the pieces where a reader could lose count.
    const std::vector<std::string> pieces = {
        "<a>", "</a>",   "</a >", "<a/>", "<a x=", "\"",       "'",         "&#x",         "x0;",
        "&#",  "1;",     ";",     "&",    "&amp;", "<!--",     "-->",       "<![CDATA[",   "]]>",
        "<!",  "<?xml ", "<?XML", "<?",   "?>",    "version=", "encoding=", "standalone=", ">",
        "/",   "/>",     " ",     "\n",   "x",     "<b c=\"",  "\">",       "<_",          "<\xC3\xA9>"};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(777);
    // Both ends of the distribution are inclusive, hence size() - 1.
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 40);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        // Refusing a shallow text is allowed, so refused ones are not examined. The error sought
        // is accepting a text that TinyXML nests deeper than 3.
        if (!xmlNestingWithin(text, 3)) continue;
        ++accepted;
        TiXmlDocument document;
        // Many of these texts do not parse, and the error is not checked: the depth of the nodes
        // built before it is what matters.
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        ASSERT_LE(documentDepth(document), 3) << text;
    }
    // Without this, a check that refused everything would pass, as the loop would never reach the
    // comparison.
    EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace varnholt
