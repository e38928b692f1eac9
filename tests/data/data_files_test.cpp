// What the shipped data holds, read through the programs' own loaders: the
// definitions, every map the players can reach, the demo's sprite list, and
// the images and music the programs load. A data file that loads but breaks
// a rule of play would otherwise show up only while playing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "demo/sprite_list.h"
#include "game/cards/card_effect.h"
#include "game/content/definitions_loader.h"
#include "game/content/map_file.h"
#include "game/content/map_list.h"
#include "game/content/tutorial_file.h"
#include "game/definitions/definition_tables.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {
namespace {

std::string dataFile(const std::string& name) { return std::string(VARNHOLT_DATA_DIR) + "/" + name; }

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Reads the picture size from the header of a PNG, GIF, BMP or Windows
// pointer file; none for anything else or a file too short to hold one.
std::optional<ImageSize> imageSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b(32);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    const auto got = static_cast<size_t>(in.gcount());
    auto be32 = [&](size_t i) { return static_cast<int>(b[i] << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3]); };
    auto le16 = [&](size_t i) { return b[i] | b[i + 1] << 8; };
    auto le32 = [&](size_t i) { return static_cast<int32_t>(le16(i) | le16(i + 2) << 16); };
    if (got >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return ImageSize{be32(16), be32(20)};
    if (got >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return ImageSize{le16(6), le16(8)};
    if (got >= 26 && b[0] == 'B' && b[1] == 'M') return ImageSize{le32(18), std::abs(le32(22))};
    if (got >= 22 && le16(0) == 0 && le16(2) == 2 && le16(4) >= 1)
        return ImageSize{b[6] ? b[6] : 256, b[7] ? b[7] : 256};
    return std::nullopt;
}

template <class Info>
std::set<int32_t> idsOf(const std::map<int32_t, Info>& table) {
    std::set<int32_t> ids;
    for (const auto& [id, info] : table)
        ids.insert(id);
    return ids;
}

// The definitions, loaded once by the game's loader from the data folder
// (the data names its files relative to it).
class DataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(VARNHOLT_DATA_DIR);
        definitionsLoaded_ = loadDefinitions("info.xml");
    }
    static void TearDownTestSuite() {
        unitDefinitions().clear();
        terrainDefinitions().clear();
        buildingDefinitions().clear();
        cardDefinitions().clear();
        std::filesystem::current_path(previous_);
    }

    static inline std::filesystem::path previous_;
    static inline bool definitionsLoaded_ = false;
};

TEST_F(DataFiles, DefinitionsLoadWithEverySection) {
    ASSERT_TRUE(definitionsLoaded_);
    EXPECT_FALSE(unitDefinitions().empty());
    EXPECT_FALSE(terrainDefinitions().empty());
    EXPECT_FALSE(buildingDefinitions().empty());
    EXPECT_FALSE(cardDefinitions().empty());
}

// Sheets are cut in 32-pixel tiles; the tile a definition names must exist.
// `column` and `row` count tiles.
void expectSheetTile(const corvane::GameSprite& sprite, float column, float row, const std::string& what) {
    ASSERT_TRUE(sprite.hasTexture()) << what << ": no sprite sheet";
    const auto [width, height] = sprite.scaledSize();
    EXPECT_EQ(width % 32, 0) << what;
    EXPECT_EQ(height % 32, 0) << what;
    EXPECT_TRUE(column >= 0 && (column + 1) * 32 <= static_cast<float>(width) && row >= 0 &&
                (row + 1) * 32 <= static_cast<float>(height))
        << what << ": tile " << column << "," << row << " is off the sheet";
}

// Units and buildings keep their tile's column and row as the sprite's place
// until they stand on a cell; terrain keeps its row and the column as a share
// of the sheet.
void expectOwnTile(const corvane::GameSprite& sprite, const std::string& what) {
    expectSheetTile(sprite, sprite.position.x, sprite.position.y, what);
}

void expectTerrainTile(const corvane::GameSprite& sprite, const std::string& what) {
    const float column = sprite.texOffset.x * static_cast<float>(sprite.scaledSize().first) / 32;
    expectSheetTile(sprite, column, static_cast<float>(sprite.row), what);
}

TEST_F(DataFiles, UnitsHaveEveryFieldAndATile) {
    ASSERT_TRUE(definitionsLoaded_);
    for (const auto& [id, unit] : unitDefinitions()) {
        const std::string what = "unit " + std::to_string(id);
        EXPECT_FALSE(unit.name.empty()) << what;
        EXPECT_FALSE(unit.description.empty()) << what;
        EXPECT_LE(unit.minRange, unit.maxRange) << what;
        EXPECT_GT(unit.health, 0) << what;
        EXPECT_TRUE(unit.movementType >= 0 && unit.movementType < movementTypeCount) << what;
        EXPECT_GT(unit.movement, 0) << what;
        EXPECT_GT(unit.sight, 0) << what;
        expectOwnTile(unit.sprite, what);
    }
}

TEST_F(DataFiles, RosterUsesEveryRule) {
    ASSERT_TRUE(definitionsLoaded_);
    std::set<int32_t> movementTypes;
    bool ambush = false, capture = false, bombard = false, longMinRange = false;
    int32_t cheapest = 1 << 30, dearest = 0;
    for (const auto& [id, unit] : unitDefinitions()) {
        movementTypes.insert(unit.movementType);
        ambush |= unit.ambushes != 0;
        capture |= unit.captures != 0;
        bombard |= unit.bombards != 0;
        longMinRange |= unit.minRange >= 2;
        cheapest = std::min(cheapest, unit.cost);
        dearest = std::max(dearest, unit.cost);
    }
    EXPECT_EQ(movementTypes, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(ambush && capture && bombard);
    EXPECT_TRUE(longMinRange);
    EXPECT_GE(cheapest, 100);
    EXPECT_LE(dearest, 1000);

    bool cover = false, animated = false, impassable = false;
    for (const auto& [id, terrain] : terrainDefinitions()) {
        cover |= terrain.grantsCover;
        animated |= terrain.sprite.animated;
        for (int32_t cost : terrain.movementCosts)
            impassable |= cost >= 99;
    }
    EXPECT_TRUE(cover && animated && impassable);
}

TEST_F(DataFiles, TerrainHasEveryFieldAndATile) {
    ASSERT_TRUE(definitionsLoaded_);
    for (const auto& [id, terrain] : terrainDefinitions()) {
        const std::string what = "terrain " + std::to_string(id);
        EXPECT_FALSE(terrain.name.empty()) << what;
        for (int32_t cost : terrain.movementCosts)
            EXPECT_GT(cost, 0) << what;
        expectTerrainTile(terrain.sprite, what);
    }
}

TEST_F(DataFiles, BuildingsHaveEveryFieldAndProduceDefinedUnits) {
    ASSERT_TRUE(definitionsLoaded_);
    EXPECT_TRUE(buildingDefinitions().count(0)) << "no headquarters (building 0)";
    const std::set<int32_t> unitIds = idsOf(unitDefinitions());
    for (const auto& [id, building] : buildingDefinitions()) {
        const std::string what = "building " + std::to_string(id);
        EXPECT_FALSE(building.name.empty()) << what;
        EXPECT_GT(building.health, 0) << what;
        for (int32_t unit : building.production)
            EXPECT_TRUE(unitIds.count(unit)) << what << " produces " << unit;
        expectOwnTile(building.sprite, what);
    }
}

template <class Effect>
std::vector<const Effect*> effectsOf(const CardInfo& card) {
    std::vector<const Effect*> found;
    for (const std::shared_ptr<const CardEffect>& effect : card.effects)
        if (const auto* wanted = dynamic_cast<const Effect*>(effect.get())) found.push_back(wanted);
    return found;
}

TEST_F(DataFiles, CardsAreNumberedFromZeroAndNameWhatExists) {
    ASSERT_TRUE(definitionsLoaded_);
    // Decks accept a card ID only below the number of card definitions.
    const std::set<int32_t> cardIds = idsOf(cardDefinitions());
    ASSERT_FALSE(cardIds.empty());
    EXPECT_EQ(*cardIds.begin(), 0);
    EXPECT_EQ(*cardIds.rbegin(), static_cast<int32_t>(cardIds.size()) - 1);
    const std::set<int32_t> unitIds = idsOf(unitDefinitions());
    const std::map<int32_t, std::set<int32_t>> layerTables{{terrainLayer, idsOf(terrainDefinitions())},
                                                           {buildingLayer, idsOf(buildingDefinitions())},
                                                           {unitLayer, unitIds}};
    for (const auto& [id, card] : cardDefinitions()) {
        const std::string what = "card " + std::to_string(id);
        EXPECT_FALSE(card.name.empty()) << what;
        EXPECT_FALSE(card.description.empty()) << what;
        EXPECT_FALSE(card.effects.empty()) << what;
        // A change that buildings refuse would, on a unit standing on a
        // building, take effect and then fail the card, leaving it in the
        // hand to be played again. Such cards open with a change by 0 that
        // the building refuses before anything happens.
        const std::set<int32_t> refusedByBuildings{0, 1, 2, 3, 7};
        const std::vector<const StatChanger*> changes = effectsOf<StatChanger>(card);
        bool unitOnly = false;
        for (const StatChanger* change : changes) {
            EXPECT_TRUE(std::set<int32_t>({0, 1, 2, 3, 5, 6, 7, 8, 9}).count(change->stat)) << what;
            unitOnly |= refusedByBuildings.count(change->stat) > 0;
        }
        if (unitOnly) {
            EXPECT_TRUE(refusedByBuildings.count(changes.front()->stat) && changes.front()->modifier == 0)
                << what << " can be half played on a unit standing on a building";
        }
        for (const UnitPromoter* promoter : effectsOf<UnitPromoter>(card)) {
            EXPECT_TRUE(unitIds.count(promoter->newId)) << what;
            for (int32_t legal : promoter->legal)
                EXPECT_TRUE(unitIds.count(legal)) << what;
        }
        for (const ObjectProducer* producer : effectsOf<ObjectProducer>(card)) {
            const auto table = layerTables.find(producer->layer);
            ASSERT_NE(table, layerTables.end()) << what;
            EXPECT_TRUE(table->second.count(producer->id)) << what;
        }
    }
}

// Every map the players can reach: the list, the title's "Play Now!" and
// "Tutorial" maps and the console's default.
std::vector<std::string> reachableMaps() {
    std::vector<std::string> out{"peaisland.xml", "map.xml", "tutorial_map.xml"};
    for (const MapListEntry& entry : readMapList("maplist.xml"))
        if (std::find(out.begin(), out.end(), entry.path) == out.end()) out.push_back(entry.path);
    return out;
}

TEST_F(DataFiles, MapListNamesSixOrMoreMaps) {
    const std::vector<MapListEntry> list = readMapList("maplist.xml");
    EXPECT_GE(list.size(), 6u);
    for (const MapListEntry& entry : list)
        EXPECT_FALSE(entry.name.empty()) << entry.path;
}

TEST_F(DataFiles, EveryMapHasTerrainEverywhereAndHeadquartersUnitsAndCardsForEachPlayer) {
    ASSERT_TRUE(definitionsLoaded_);
    std::set<int32_t> playerCounts;
    int32_t largest = 0;
    for (const std::string& name : reachableMaps()) {
        SCOPED_TRACE(name);
        const std::unique_ptr<GameMap> map = loadMap(name);
        ASSERT_TRUE(map);
        ASSERT_GE(map->playerCount(), 2);
        ASSERT_LE(map->playerCount(), 4);  // the colour table has four player colours
        playerCounts.insert(map->playerCount());
        largest = std::max(largest, map->width() * map->height());

        // Every cell has a terrain; units and buildings belong to a player.
        std::map<int32_t, int32_t> unitsOf;
        for (int32_t x = 0; x < map->width(); ++x) {
            for (int32_t y = 0; y < map->height(); ++y) {
                const Cell& cell = *map->cellAt(x, y);
                EXPECT_TRUE(cell.objectAt(terrainLayer)) << "no terrain at " << x << "," << y;
                for (int32_t layer : {buildingLayer, unitLayer}) {
                    const auto* owned = dynamic_cast<const PlayerOwned*>(cell.objectAt(layer));
                    if (!owned) continue;
                    EXPECT_TRUE(owned->owner()) << "no owner at " << x << "," << y;
                    if (layer == unitLayer && owned->owner()) ++unitsOf[owned->owner()->id()];
                }
            }
        }
        for (int32_t p = 1; p <= map->playerCount(); ++p) {
            EXPECT_TRUE(map->player(p)->headquarters()) << "player " << p << " headquarters";
            EXPECT_GT(unitsOf[p], 0) << "player " << p << " starts without units";
            EXPECT_FALSE(map->player(p)->deck().empty()) << "player " << p << " starts without cards";
        }

        if (name == "peaisland.xml") {
            EXPECT_LE(map->width() * 32, 640);
            EXPECT_LE(map->height() * 32, 480);
        }
    }
    EXPECT_TRUE(playerCounts.count(2) && playerCounts.count(3) && playerCounts.count(4));
    EXPECT_GE(largest, 40 * 30);
}

// The shipped tutorial can be played through: each place a step names is a
// cell of its map holding what the step needs there. Its map fills the
// picture (so it is not centred) and keeps every unit and building in the
// columns left of the tutorial's box (272 pixels and a margin of 4 at the
// right edge).
TEST_F(DataFiles, TheTutorialsStepsFitItsMap) {
    ASSERT_TRUE(definitionsLoaded_);
    TutorialScript script;
    std::string reason;
    ASSERT_TRUE(readTutorialFile("tutorial.xml", script, reason)) << reason;
    const std::unique_ptr<GameMap> map = loadMap(script.map);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width() * 32, 640);
    EXPECT_EQ(map->height() * 32, 480);
    for (int32_t x = (640 - 272 - 4) / 32; x < map->width(); ++x)
        for (int32_t y = 0; y < map->height(); ++y)
            for (int32_t layer : {buildingLayer, unitLayer})
                EXPECT_FALSE(map->cellAt(x, y)->objectAt(layer)) << "under the box: " << x << "," << y;
    std::vector<std::string> deeds;
    for (const TutorialStep& step : script.steps) {
        deeds.push_back(tutorialDeedName(step.deed));
        if (!step.place) continue;
        SCOPED_TRACE(step.title);
        const Cell* cell = map->cellAt(step.place->x, step.place->y);
        ASSERT_TRUE(cell);
        const auto* building = dynamic_cast<const Building*>(cell->objectAt(buildingLayer));
        ASSERT_TRUE(building) << "the capture steps name buildings";
        EXPECT_NE(building->owner(), map->player(1)) << "one player 1 does not hold yet";
    }
    EXPECT_EQ(deeds, (std::vector<std::string>{"move", "counterAttack", "ambush", "capture", "produce", "playCard",
                                               "endTurn", "captured"}));
    const auto* last = dynamic_cast<const Building*>(
        map->cellAt(script.steps.back().place->x, script.steps.back().place->y)->objectAt(buildingLayer));
    EXPECT_EQ(last, map->player(2)->headquarters()) << "the last step takes the enemy headquarters";
}

struct ImageCase {
    const char* file;
    int width;   // 0: any
    int height;  // 0: any
    int frame;   // the width must be a multiple of this (0: no rule)
};

TEST(DataImages, EveryImageTheProgramsLoadIsThere) {
    const ImageCase cases[] = {
        {"fog.png", 32, 32, 0},
        {"path.png", 32, 32, 0},
        {"ambush.png", 32, 32, 0},
        {"emblems.png", 4 * 12, 12, 12},
        {"selected.png", 32, 32, 0},
        {"available.png", 32, 32, 0},
        {"range.png", 32, 32, 0},
        {"cursorAnimation.png", 0, 32, 32},
        {"menuCursor.png", 0, 32, 32},
        {"consolebg.png", 0, 0, 0},
        {"cardbg.png", 0, 0, 0},
        {"card.png", 0, 0, 0},
        // One column per kind of card effect: its picture over its band.
        {"cardkinds.png", 7 * 32, 2 * 32, 32},
        {"flash.png", 32, 32, 0},
        {"infotab.png", 0, 0, 0},
        {"glorytab.png", 0, 0, 0},
        {"blackpixel.bmp", 1, 1, 0},
        // Tinted to any colour: the capture bars.
        {"whitepixel.png", 1, 1, 0},
        {"cursor.cur", 32, 32, 0},
        {"bgSheet.gif", 8 * 32, 13 * 32, 0},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto size = imageSize(dataFile(c.file));
        ASSERT_TRUE(size) << "missing or unreadable";
        if (c.width) {
            EXPECT_EQ(size->width, c.width);
        }
        if (c.height) {
            EXPECT_EQ(size->height, c.height);
        }
        if (c.frame) {
            EXPECT_EQ(size->width % c.frame, 0);
        }
        EXPECT_GT(size->width, 0);
        EXPECT_GT(size->height, 0);
    }
    // Sheets of several frames: the pointers cycle through more than one.
    EXPECT_GT(imageSize(dataFile("cursorAnimation.png")).value_or(ImageSize{}).width, 32);
    EXPECT_GT(imageSize(dataFile("menuCursor.png")).value_or(ImageSize{}).width, 32);
}

TEST(DataImages, DemoSpritesAreThere) {
    const std::vector<corvane_demo::SpriteDefinition> list = corvane_demo::readSpriteList(dataFile("sprites.xml"));
    EXPECT_GE(list.size(), 6u);
    for (const corvane_demo::SpriteDefinition& sprite : list)
        EXPECT_TRUE(imageSize(dataFile(sprite.path))) << sprite.name << ": " << sprite.path;
}

TEST(DataMusic, TracksAreThereAndSmall) {
    for (const char* track : {"Rumble_Army.mp3", "Juese.mp3"}) {
        SCOPED_TRACE(track);
        std::error_code error;
        const auto size = std::filesystem::file_size(dataFile(track), error);
        ASSERT_FALSE(error) << "missing";
        EXPECT_GT(size, 10'000u);
        EXPECT_LT(size, 1'000'000u);
    }
}

}  // namespace
}  // namespace varnholt
