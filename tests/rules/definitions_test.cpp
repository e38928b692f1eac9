/*
 * Checks how an XML file becomes the shared tables of unit, terrain and building definitions, and
 * how objects are made from them. Most tests build a small file from text, pass it through
 * loadDefinitions and then look into the tables or at the last console lines, where the loader
 * reports its counts and complaints. The tables and the console outlive a single test, so the
 * fixture resets them around each one. The factories read the same tables, and so only know what
 * was loaded before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/console.h"
#include "corvane/text_utils.h"
#include "game/content/definitions_loader.h"
#include "game/definitions/definition_tables.h"
#include "game/definitions/xml_reading.h"
#include "game/map/cell.h"
#include "game/objects/building.h"
#include "game/objects/terrain.h"
#include "tests/support/headless_device.h"
#include "tests/support/run_program.h"

namespace varnholt {
namespace {

// 256 by 128 pixels make 8 columns and 4 rows of 32-pixel tiles, the numbers behind the texture
// offsets expected below.
const std::string sheet = testing_support::fixtureFile("sheet256x128.png");

// stats is pasted into the CombatStats tag, so it has to be written as attributes, such as
// attack='5'. Left empty, the tag stays but carries none.
std::string unitEntry(int id, const std::string& name, const std::string& stats = "") {
    return "<Unit><ID>" + std::to_string(id) + "</ID><Name>" + name +
           "</Name><Description>d</Description><CombatStats " + stats + "/></Unit>";
}

// inner takes whole child elements, unlike the attribute text of unitEntry.
std::string terrainEntry(int id, const std::string& inner = "") {
    return "<Tile><ID>" + std::to_string(id) + "</ID><Name>t</Name><Defense>1</Defense>" + inner + "</Tile>";
}

class DefinitionsTest : public testing::Test {
protected:
    void SetUp() override { corvane::consoleReset(); }
    // The cards need clearing here as well, since loading a file does not empty their table.
    void TearDown() override {
        unitDefinitions().clear();
        terrainDefinitions().clear();
        buildingDefinitions().clear();
        cardDefinitions().clear();
        corvane::consoleReset();
    }

    static void load(const std::string& sections) {
        // Wraps the sections in the root element, so callers write only what stands inside it.
        loadDefinitions(testing_support::writeTempFile("info.xml", "<Info>" + sections + "</Info>"));
    }

    // The last `n` finished console lines.
    static std::vector<std::string> lastLines(size_t n) {
        const auto& lines = corvane::consoleLines();
        std::vector<std::string> result;
        // With fewer than n lines it starts at 0 and returns what there is. Subtracting first
        // would wrap round, as the sizes are unsigned: 2 lines and n = 3 must give 2 lines.
        for (size_t i = lines.size() >= n ? lines.size() - n : 0; i < lines.size(); ++i)
            result.push_back(corvane::narrow(lines[i]));
        return result;
    }
};

TEST_F(DefinitionsTest, MissingSectionCountsZeroInTheThreeCountLines) {
    load("<Terrain>" + terrainEntry(1) + terrainEntry(2) + "</Terrain><Units>" + unitEntry(1, "Rifle") + "</Units>");
    // The count lines come in a fixed order, whatever the order of sections in the file, and a
    // section that is not there still gets its line.
    EXPECT_EQ(lastLines(3), (std::vector<std::string>{"Buildings Loaded: 0", "Units Loaded: 1", "Terrain Loaded: 2"}));
}

TEST_F(DefinitionsTest, UnreadableFileEmptiesTheTablesAndCountsZero) {
    // Nesting deep enough to wear out the parser's stack is refused unread.
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep = "<a>" + deep + "</a>";
    for (const std::string& file : {testing_support::fixtureFile("no-such-info.xml"),
                                    testing_support::writeTempFile("broken.xml", "<Info><Units>"),
                                    testing_support::writeTempFile("deep.xml", "<Info>" + deep + "</Info>")}) {
        // The tables are filled first, so that an empty table afterwards shows the failed load
        // cleared it and did not merely add nothing.
        load("<Units>" + unitEntry(1, "Rifle") + "</Units>");
        ASSERT_EQ(unitDefinitions().size(), 1u);
        loadDefinitions(file);
        EXPECT_TRUE(unitDefinitions().empty()) << file;
        // rfind with position 0 asks whether the line begins with this text. The reason in
        // brackets that follows differs from file to file and is left open.
        EXPECT_EQ(lastLines(4)[0].rfind("Could not read the definitions file " + file + " (", 0), 0u);
        EXPECT_EQ(lastLines(3),
                  (std::vector<std::string>{"Buildings Loaded: 0", "Units Loaded: 0", "Terrain Loaded: 0"}));
    }
}

TEST_F(DefinitionsTest, LaterEntryWithTheSameIdReplacesTheEarlierAndCountsOnce) {
    load("<Units>" + unitEntry(3, "First") + unitEntry(3, "Second") + "</Units>");
    ASSERT_EQ(unitDefinitions().size(), 1u);
    EXPECT_EQ(unitDefinitions().at(3).name, "Second");
    // The count is of definitions kept, not of entries read: two entries under id 3 give 1. The
    // units line is the last but one.
    EXPECT_EQ(lastLines(2)[0], "Units Loaded: 1");
}

TEST_F(DefinitionsTest, UnitReadsEveryStatAndAbilitiesDefaultToNone) {
    load("<Units>" +
         unitEntry(1, "Rifle",
                   "attack='5' defense='2' minrange='1' maxrange='3' health='10' movement='210' "
                   "movementtype='2' cost='300' sight='4' ambushes='1' captures='2' bombards='3'") +
         unitEntry(2, "Plain", "attack='1'") + "</Units>");
    const UnitInfo& rifle = unitDefinitions().at(1);
    EXPECT_EQ(rifle.name, "Rifle");
    EXPECT_EQ(rifle.description, "d");
    // Compared as lists in one fixed order, so a stat read into the wrong field shows up by its
    // position. The three abilities keep their numbers 1, 2 and 3 and are not cut down to yes or
    // no.
    EXPECT_EQ((std::vector<int32_t>{rifle.attack, rifle.defense, rifle.minRange, rifle.maxRange, rifle.health,
                                    rifle.movement, rifle.movementType, rifle.cost, rifle.sight, rifle.ambushes,
                                    rifle.captures, rifle.bombards}),
              (std::vector<int32_t>{5, 2, 1, 3, 10, 210, 2, 300, 4, 1, 2, 3}));
    const UnitInfo& plain = unitDefinitions().at(2);
    EXPECT_EQ(plain.ambushes, 0);
    EXPECT_EQ(plain.captures, 0);
    EXPECT_EQ(plain.bombards, 0);
}

TEST_F(DefinitionsTest, GrantsCoverIsTrueForAnyNonZeroValue) {
    // The value decides, not the presence of the element: one without a value counts as 0 and
    // grants no cover.
    load("<Terrain>" + terrainEntry(1, "<GrantsCover/>") + terrainEntry(2, "<GrantsCover value='2'/>") +
         terrainEntry(3, "<GrantsCover value='0'/>") + terrainEntry(4) + "</Terrain>");
    EXPECT_FALSE(terrainDefinitions().at(1).grantsCover);
    EXPECT_TRUE(terrainDefinitions().at(2).grantsCover);
    EXPECT_FALSE(terrainDefinitions().at(3).grantsCover);
    EXPECT_FALSE(terrainDefinitions().at(4).grantsCover);
}

TEST_F(DefinitionsTest, AllSixMovementCostsReachTheTerrainObject) {
    load("<Terrain>" +
         terrainEntry(7, "<MovementCosts foot='1' wheel='2' tread='3' water='99' air='1' underground='98'/>") +
         "</Terrain>");
    std::unique_ptr<Terrain> terrain = createTerrain(7);
    ASSERT_TRUE(terrain);
    // The costs are looked up by movement type in the order foot, wheel, tread, water, air,
    // underground. There are six, so 6 and -1 lie just outside at either end and must give the
    // impassable cost instead of reading past the table.
    EXPECT_EQ(terrain->movementCost(water), 99);
    EXPECT_EQ(terrain->movementCosts, (MovementCosts{1, 2, 3, 99, 1, 98}));
    EXPECT_EQ(terrain->movementCost(6), impassableCost);
    EXPECT_EQ(terrain->movementCost(-1), impassableCost);
}

TEST_F(DefinitionsTest, BuildingReadsProductionInOrderWhateverTheElementNames) {
    load(
        "<Buildings>"
        "<B><ID>0</ID><Name>HQ</Name><Defense>2</Defense><GloryMod>-3</GloryMod><Health>20</Health>"
        "<Production><Unit>4</Unit><!-- a note --><Other>1</Other><Unit>4</Unit></Production></B>"
        "<B><ID>1</ID><Name>Farm</Name><Production/></B>"
        "</Buildings>");
    const BuildingInfo& hq = buildingDefinitions().at(0);
    EXPECT_EQ(hq.name, "HQ");
    EXPECT_EQ(hq.defense, 2);
    EXPECT_EQ(hq.gloryMod, -3);
    EXPECT_EQ(hq.health, 20);
    // Each child element counts whatever its name, the comment is stepped over, and the repeated 4
    // stays: the list is neither sorted nor freed of duplicates.
    EXPECT_EQ(hq.production, (std::vector<int32_t>{4, 1, 4}));
    EXPECT_TRUE(buildingDefinitions().at(1).production.empty());
}

TEST_F(DefinitionsTest, SheetTilesGetTheirOffsetTextureSizeAndDepth) {
    const std::string path = "<SpritePath>" + sheet + "</SpritePath>";
    load("<Units><U><ID>1</ID>" + path + "<TextureCoordinates x='2' y='1'/></U></Units>" + "<Buildings><B><ID>1</ID>" +
         path + "<TextureCoordinates x='2' y='1'/><Production/></B></Buildings>" + "<Terrain><T><ID>1</ID>" + path +
         "<TextureCoordinates x='2' y='1' animated='1'/></T>" + "<T><ID>2</ID>" + path + "</T></Terrain>");
    const corvane::GameSprite& unit = unitDefinitions().at(1).sprite;
    // Stops the test here if the sheet did not load, before platformSprite is followed below.
    ASSERT_TRUE(unit.hasTexture());
    // Column 2 starts at pixel 64 and 64 / 256 = 0.25; row 1 starts at pixel 32 and 32 / 128 =
    // 0.25. One tile is 32 / 256 = 0.125 wide and 32 / 128 = 0.25 high.
    EXPECT_FLOAT_EQ(unit.texOffset.x, 0.25f);
    EXPECT_FLOAT_EQ(unit.texOffset.y, 0.25f);
    EXPECT_FLOAT_EQ(unit.platformSprite->texSize.x, 0.125f);
    EXPECT_FLOAT_EQ(unit.platformSprite->texSize.y, 0.25f);
    EXPECT_FLOAT_EQ(unit.size.x, 32);
    EXPECT_FLOAT_EQ(unit.size.y, 32);
    EXPECT_FLOAT_EQ(unit.position.z, -5.0f);

    const corvane::GameSprite& building = buildingDefinitions().at(1).sprite;
    EXPECT_FLOAT_EQ(building.texOffset.x, 0.25f);
    // The depths differ by kind, 0 for terrain, -3 for buildings and -5 for units, so that the
    // three can share a cell and still be told apart when drawn.
    EXPECT_FLOAT_EQ(building.position.z, -3.0f);

    const corvane::GameSprite& terrain = terrainDefinitions().at(1).sprite;
    EXPECT_FLOAT_EQ(terrain.texOffset.x, 0.25f);
    EXPECT_FLOAT_EQ(terrain.texOffset.y, 0.25f);
    EXPECT_EQ(terrain.row, 1);
    EXPECT_TRUE(terrain.animated);
    EXPECT_FLOAT_EQ(terrain.position.z, 0.0f);
    EXPECT_FALSE(terrainDefinitions().at(2).sprite.animated);
}

TEST_F(DefinitionsTest, TerrainCoordinatesFarOutsideTheSheetGiveAPlainOffset) {
    const std::string path = "<SpritePath>" + sheet + "</SpritePath>";
    load("<Terrain><T><ID>1</ID>" + path + "<TextureCoordinates x='100000000' y='2147483647'/></T>" + "<T><ID>2</ID>" +
         path + "<TextureCoordinates x='-2147483648' y='-100000000'/></T></Terrain>");
    const corvane::GameSprite& far = terrainDefinitions().at(1).sprite;
    // 32 * 100000000 is more than an int32_t holds, so the offset has to be worked out in floating
    // point: 12500000 here. The other values take the same sum to both ends of the integer range.
    EXPECT_FLOAT_EQ(far.texOffset.x, 32.0f * 100000000.0f / 256.0f);
    EXPECT_FLOAT_EQ(far.texOffset.y, 32.0f * 2147483647.0f / 128.0f);
    const corvane::GameSprite& negative = terrainDefinitions().at(2).sprite;
    EXPECT_FLOAT_EQ(negative.texOffset.x, 32.0f * -2147483648.0f / 256.0f);
    EXPECT_FLOAT_EQ(negative.texOffset.y, 32.0f * -100000000.0f / 128.0f);
}

TEST_F(DefinitionsTest, MissingElementsLeaveFieldsAtZeroAndAnEntryWithoutIdIsSkipped) {
    load(
        "<Units><U><ID>4</ID></U><U><Name>Nameless</Name></U></Units>"
        "<Buildings><B><ID>2</ID></B></Buildings>"
        "<Terrain><T><ID>3</ID><SpritePath>no-such-sheet.png</SpritePath></T></Terrain>");
    const UnitInfo& unit = unitDefinitions().at(4);
    EXPECT_EQ(unit.attack, 0);
    EXPECT_EQ(unit.name, "");
    EXPECT_EQ(unitDefinitions().size(), 1u);
    EXPECT_TRUE(buildingDefinitions().at(2).production.empty());
    const corvane::GameSprite& terrain = terrainDefinitions().at(3).sprite;
    EXPECT_FALSE(terrain.hasTexture());
    // A sprite whose image failed to load still has its size of 32, so only the picture is
    // missing.
    EXPECT_FLOAT_EQ(terrain.size.x, 32);
    const std::vector<std::string> lines = lastLines(5);
    // The five lines are the skipped unit, the failed image and the three counts. The units'
    // complaint comes before the terrain's.
    EXPECT_EQ(lines[0], "Skipped an entry of Units without an ID");
    EXPECT_EQ(lines[1], "Failed to load image no-such-sheet.png");
}

TEST_F(DefinitionsTest, SectionsAreFoundByNameAndTheFirstOfANameCounts) {
    load("<Units>" + unitEntry(1, "A") + "<!-- between --> text " + unitEntry(2, "B") + "</Units>" + "<Units>" +
         unitEntry(3, "C") + "</Units>" + "<Terrain><!-- a comment first: the section reads as empty -->" +
         terrainEntry(1) + "</Terrain>");
    EXPECT_EQ(unitDefinitions().size(), 2u);
    // Id 3 stands only in the second Units section, which is not read. Inside the first, the
    // comment and loose text between two entries do not end the list.
    EXPECT_FALSE(unitDefinitions().contains(3));
    EXPECT_TRUE(terrainDefinitions().empty());
}

TEST_F(DefinitionsTest, IdTextsReadLikeAtoi) {
    load("<Units>" + std::string("<U><ID>12abc</ID></U><U><ID> abc</ID></U><U><ID>\n -7 </ID></U>") + "</Units>");
    EXPECT_TRUE(unitDefinitions().contains(12));
    // A text without digits reads as 0, and 0 is an id like any other: the entry is kept, while
    // one with no ID element at all is skipped.
    EXPECT_TRUE(unitDefinitions().contains(0));
    EXPECT_TRUE(unitDefinitions().contains(-7));
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit, so "- 5" gives 0. Values too large for the type stop at its ends instead of wrapping, and
// a null text counts as 0.
TEST(ReadIntText, ReadsLikeAtoiAndStopsAtTheIntegerRange) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"12abc", 12},
                 {"abc", 0},
                 {"", 0},
                 {nullptr, 0},
                 {"  +5", 5},
                 {"-0", 0},
                 {"- 5", 0},
                 {"2147483647", 2147483647},
                 {"99999999999", 2147483647},
                 {"-2147483648", -2147483647 - 1},
                 {"-99999999999", -2147483647 - 1}};
    // A null text is replaced in the message, since a null char pointer must not be streamed.
    for (const auto& c : cases)
        EXPECT_EQ(readIntText(c.text), c.value) << (c.text ? c.text : "(none)");
}

TEST_F(DefinitionsTest, ReloadKeepsCardsFromEarlierFiles) {
    // Put straight into the table, as if an earlier file had brought it. The file loaded next has
    // no cards, and must leave this one alone.
    cardDefinitions()[9] = CardInfo{.id = 9, .name = "Kept", .description = "", .effects = {}};
    load("<Units>" + unitEntry(1, "A") + "</Units>");
    EXPECT_TRUE(cardDefinitions().contains(9));
}

TEST_F(DefinitionsTest, FactoriesCopyTheDefinitionAndRefuseUnknownIds) {
    load(
        "<Buildings><B><ID>5</ID><Name>Fort</Name><Defense>2</Defense><GloryMod>3</GloryMod>"
        "<Health>20</Health><Production><U>1</U></Production></B></Buildings>");
    std::unique_ptr<Building> fort = createBuilding(5);
    ASSERT_TRUE(fort);
    EXPECT_EQ(fort->id, 5);
    EXPECT_EQ(fort->name, "Fort");
    EXPECT_EQ(fort->defense, 2);
    EXPECT_FLOAT_EQ(fort->gloryMod, 3.0f);
    EXPECT_EQ(fort->health, 20);
    // The definition has a single health value, which gives the building both its current health
    // and its maximum.
    EXPECT_EQ(fort->maxHealth, 20);
    EXPECT_EQ(fort->production, (std::vector<int32_t>{1}));
    EXPECT_EQ(fort->layer(), buildingLayer);
    // A new building stands nowhere and belongs to nobody: placing it and giving it an owner are
    // steps of their own.
    EXPECT_FALSE(fort->cell());
    EXPECT_FALSE(fort->owner());
    EXPECT_FALSE(createBuilding(6));
    // Id 5 is known, but only as a building. Each kind has its own table, and the same number in
    // another one does not count.
    EXPECT_FALSE(createTerrain(5));
}

}  // namespace
}  // namespace varnholt
