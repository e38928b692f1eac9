// Structural checks of the shipped data: the definitions, every map of the
// map list, the images the programs load and the music. A broken data file
// would otherwise show up only as an error line while playing.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string dataFile(const std::string& name) { return std::string(VARNHOLT_DATA_DIR) + "/" + name; }

// Integer element texts are read like atoi by the game.
int textInt(const TiXmlElement* e) { return e && e->GetText() ? std::atoi(e->GetText()) : 0; }

std::optional<int> intAttr(const TiXmlElement* e, const char* name) {
    int value = 0;
    if (!e || e->QueryIntAttribute(name, &value) != TIXML_SUCCESS) return std::nullopt;
    return value;
}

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

// The entries of a definitions section: its child elements.
std::vector<const TiXmlElement*> entries(const TiXmlElement* section) {
    std::vector<const TiXmlElement*> out;
    for (auto* e = section ? section->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        out.push_back(e);
    return out;
}

class DataFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        info_ = new TiXmlDocument(dataFile("info.xml"));
        infoLoaded_ = info_->LoadFile();
        const TiXmlElement* root = info_->RootElement();
        for (auto* u : entries(section(root, "Units")))
            unitIds_.insert(textInt(u->FirstChildElement("ID")));
        for (auto* t : entries(section(root, "Terrain")))
            terrainIds_.insert(textInt(t->FirstChildElement("ID")));
        for (auto* b : entries(section(root, "Buildings")))
            buildingIds_.insert(textInt(b->FirstChildElement("ID")));
        for (auto* c : entries(section(root, "Cards")))
            cardIds_.insert(textInt(c->FirstChildElement("ID")));
    }
    static void TearDownTestSuite() {
        delete info_;
        info_ = nullptr;
    }
    static const TiXmlElement* section(const TiXmlElement* root, const char* name) {
        return root ? root->FirstChildElement(name) : nullptr;
    }
    static const TiXmlElement* infoSection(const char* name) { return section(info_->RootElement(), name); }

    static TiXmlDocument* info_;
    static bool infoLoaded_;
    static std::set<int> unitIds_, terrainIds_, buildingIds_, cardIds_;
};

TiXmlDocument* DataFiles::info_ = nullptr;
bool DataFiles::infoLoaded_ = false;
std::set<int> DataFiles::unitIds_, DataFiles::terrainIds_, DataFiles::buildingIds_, DataFiles::cardIds_;

TEST_F(DataFiles, DefinitionsParseWithEverySection) {
    ASSERT_TRUE(infoLoaded_) << info_->ErrorDesc();
    for (const char* name : {"Units", "Terrain", "Buildings", "Cards"}) {
        const TiXmlElement* s = infoSection(name);
        ASSERT_NE(s, nullptr) << name;
        // The loader takes the first child node as the first entry.
        ASSERT_NE(s->FirstChild(), nullptr) << name;
        EXPECT_NE(s->FirstChild()->ToElement(), nullptr) << name << " starts with something other than an entry";
        EXPECT_EQ(entries(s).size(), std::set<int>(name == std::string("Units")       ? unitIds_
                                                   : name == std::string("Terrain")   ? terrainIds_
                                                   : name == std::string("Buildings") ? buildingIds_
                                                                                      : cardIds_)
                                         .size())
            << name << " has two entries with one ID";
    }
}

// Sheets are cut in 32-pixel tiles; the tile a definition names must exist.
void expectSheetTile(const TiXmlElement* entry, const std::string& what) {
    const TiXmlElement* path = entry->FirstChildElement("SpritePath");
    const TiXmlElement* coords = entry->FirstChildElement("TextureCoordinates");
    ASSERT_TRUE(path && path->GetText()) << what;
    ASSERT_NE(coords, nullptr) << what;
    const auto size = imageSize(dataFile(path->GetText()));
    ASSERT_TRUE(size) << what << ": cannot read " << path->GetText();
    EXPECT_EQ(size->width % 32, 0) << path->GetText();
    EXPECT_EQ(size->height % 32, 0) << path->GetText();
    double x = -1, y = -1;
    EXPECT_EQ(coords->QueryDoubleAttribute("x", &x), TIXML_SUCCESS) << what;
    EXPECT_EQ(coords->QueryDoubleAttribute("y", &y), TIXML_SUCCESS) << what;
    EXPECT_TRUE(x >= 0 && (x + 1) * 32 <= size->width && y >= 0 && (y + 1) * 32 <= size->height)
        << what << ": tile " << x << "," << y << " is off the sheet";
}

TEST_F(DataFiles, UnitsHaveEveryFieldAndATile) {
    ASSERT_TRUE(infoLoaded_);
    for (auto* u : entries(infoSection("Units"))) {
        const std::string what = "unit " + std::to_string(textInt(u->FirstChildElement("ID")));
        for (const char* child : {"ID", "Name", "Description", "SpritePath"})
            EXPECT_TRUE(u->FirstChildElement(child) && u->FirstChildElement(child)->GetText()) << what << " " << child;
        const TiXmlElement* stats = u->FirstChildElement("CombatStats");
        ASSERT_NE(stats, nullptr) << what;
        for (const char* a :
             {"attack", "defense", "minrange", "maxrange", "health", "movement", "movementtype", "cost", "sight"})
            EXPECT_TRUE(intAttr(stats, a)) << what << " " << a;
        EXPECT_LE(intAttr(stats, "minrange").value_or(1), intAttr(stats, "maxrange").value_or(0)) << what;
        EXPECT_GT(intAttr(stats, "health").value_or(0), 0) << what;
        const int type = intAttr(stats, "movementtype").value_or(-1);
        EXPECT_TRUE(type >= 0 && type <= 5) << what;
        expectSheetTile(u, what);
    }
}

TEST_F(DataFiles, RosterUsesEveryRule) {
    ASSERT_TRUE(infoLoaded_);
    std::set<int> movementTypes;
    bool ambush = false, capture = false, bombard = false, longMinRange = false;
    int cheapest = 1 << 30, dearest = 0;
    for (auto* u : entries(infoSection("Units"))) {
        const TiXmlElement* s = u->FirstChildElement("CombatStats");
        if (!s) continue;
        movementTypes.insert(intAttr(s, "movementtype").value_or(-1));
        ambush |= intAttr(s, "ambushes").value_or(0) != 0;
        capture |= intAttr(s, "captures").value_or(0) != 0;
        bombard |= intAttr(s, "bombards").value_or(0) != 0;
        longMinRange |= intAttr(s, "minrange").value_or(0) >= 2;
        cheapest = std::min(cheapest, intAttr(s, "cost").value_or(0));
        dearest = std::max(dearest, intAttr(s, "cost").value_or(0));
    }
    EXPECT_EQ(movementTypes, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(ambush && capture && bombard);
    EXPECT_TRUE(longMinRange);
    EXPECT_GE(cheapest, 100);
    EXPECT_LE(dearest, 1000);

    bool cover = false, animated = false, impassable = false;
    for (auto* t : entries(infoSection("Terrain"))) {
        cover |= intAttr(t->FirstChildElement("GrantsCover"), "value").value_or(0) != 0;
        animated |= intAttr(t->FirstChildElement("TextureCoordinates"), "animated").value_or(0) != 0;
        for (const char* a : {"foot", "wheel", "tread", "water", "air", "underground"})
            impassable |= intAttr(t->FirstChildElement("MovementCosts"), a).value_or(0) >= 99;
    }
    EXPECT_TRUE(cover && animated && impassable);
}

TEST_F(DataFiles, TerrainHasEveryFieldAndATile) {
    ASSERT_TRUE(infoLoaded_);
    for (auto* t : entries(infoSection("Terrain"))) {
        const std::string what = "terrain " + std::to_string(textInt(t->FirstChildElement("ID")));
        for (const char* child : {"ID", "Name", "Defense"})
            EXPECT_TRUE(t->FirstChildElement(child) && t->FirstChildElement(child)->GetText()) << what << " " << child;
        EXPECT_NE(t->FirstChildElement("GrantsCover"), nullptr) << what;
        for (const char* a : {"foot", "wheel", "tread", "water", "air", "underground"})
            EXPECT_TRUE(intAttr(t->FirstChildElement("MovementCosts"), a)) << what << " " << a;
        expectSheetTile(t, what);
    }
}

TEST_F(DataFiles, BuildingsHaveEveryFieldAndProduceDefinedUnits) {
    ASSERT_TRUE(infoLoaded_);
    EXPECT_TRUE(buildingIds_.count(0)) << "no headquarters (building 0)";
    for (auto* b : entries(infoSection("Buildings"))) {
        const std::string what = "building " + std::to_string(textInt(b->FirstChildElement("ID")));
        for (const char* child : {"ID", "Name", "Defense", "GloryMod", "Health"})
            EXPECT_TRUE(b->FirstChildElement(child) && b->FirstChildElement(child)->GetText()) << what << " " << child;
        EXPECT_GT(textInt(b->FirstChildElement("Health")), 0) << what;
        const TiXmlElement* production = b->FirstChildElement("Production");
        ASSERT_NE(production, nullptr) << what;
        for (auto* p : entries(production))
            EXPECT_TRUE(unitIds_.count(textInt(p))) << what << " produces " << p->GetText();
        expectSheetTile(b, what);
    }
}

TEST_F(DataFiles, CardsAreNumberedFromZeroAndNameWhatExists) {
    ASSERT_TRUE(infoLoaded_);
    // Decks accept a card ID only below the number of card definitions.
    ASSERT_FALSE(cardIds_.empty());
    EXPECT_EQ(*cardIds_.begin(), 0);
    EXPECT_EQ(*cardIds_.rbegin(), static_cast<int>(cardIds_.size()) - 1);
    const std::map<int, const std::set<int>*> layerTables{{0, &terrainIds_}, {1, &buildingIds_}, {2, &unitIds_}};
    for (auto* c : entries(infoSection("Cards"))) {
        const std::string what = "card " + std::to_string(textInt(c->FirstChildElement("ID")));
        for (const char* child : {"ID", "Name", "Description"})
            EXPECT_TRUE(c->FirstChildElement(child) && c->FirstChildElement(child)->GetText()) << what << " " << child;
        EXPECT_TRUE(intAttr(c, "purchasecost") && intAttr(c, "playcost")) << what;
        // A change that buildings refuse would, on a unit standing on a
        // building, take effect and then fail the card, leaving it in the
        // hand to be played again. Such cards open with a change by 0 that
        // the building refuses before anything happens.
        const std::set<int> refusedByBuildings{0, 1, 2, 3, 7};
        bool unitOnly = false;
        for (auto* e = c->FirstChildElement("StatChanger"); e; e = e->NextSiblingElement("StatChanger")) {
            const int code = intAttr(e, "stat").value_or(-1);
            EXPECT_TRUE(std::set<int>({0, 1, 2, 3, 5, 6, 7, 8, 9}).count(code)) << what;
            unitOnly |= refusedByBuildings.count(code) > 0;
        }
        if (unitOnly) {
            const TiXmlElement* first = c->FirstChildElement("StatChanger");
            EXPECT_TRUE(refusedByBuildings.count(intAttr(first, "stat").value_or(-1)) &&
                        intAttr(first, "modifier") == 0)
                << what << " can be half played on a unit standing on a building";
        }
        for (auto* e = c->FirstChildElement("UnitPromoter"); e; e = e->NextSiblingElement("UnitPromoter")) {
            EXPECT_TRUE(unitIds_.count(intAttr(e, "newID").value_or(-1))) << what;
            for (auto* legal : entries(e->FirstChildElement("Legal")))
                EXPECT_TRUE(unitIds_.count(textInt(legal))) << what;
        }
        for (auto* e = c->FirstChildElement("ObjectProducer"); e; e = e->NextSiblingElement("ObjectProducer")) {
            const auto table = layerTables.find(intAttr(e, "layer").value_or(-1));
            ASSERT_NE(table, layerTables.end()) << what;
            EXPECT_TRUE(table->second->count(intAttr(e, "id").value_or(-1))) << what;
        }
    }
}

// Every map the players can reach: the list, the title's "Play Now!" map and
// the console's default.
std::vector<std::string> reachableMaps() {
    std::vector<std::string> out{"peaisland.xml", "map.xml"};
    TiXmlDocument list(dataFile("maplist.xml"));
    if (!list.LoadFile() || !list.RootElement()) return out;
    for (auto* m = list.RootElement()->FirstChildElement("Map"); m; m = m->NextSiblingElement("Map")) {
        const char* path = m->Attribute("path");
        if (path && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
    }
    return out;
}

TEST_F(DataFiles, MapListNamesSixOrMoreMaps) {
    TiXmlDocument list(dataFile("maplist.xml"));
    ASSERT_TRUE(list.LoadFile()) << list.ErrorDesc();
    int count = 0;
    for (auto* m = list.RootElement()->FirstChildElement("Map"); m; m = m->NextSiblingElement("Map"), ++count) {
        EXPECT_NE(m->Attribute("name"), nullptr);
        EXPECT_NE(m->Attribute("path"), nullptr);
    }
    EXPECT_GE(count, 6);
}

TEST_F(DataFiles, EveryMapLoadsCleanly) {
    ASSERT_TRUE(infoLoaded_);
    std::set<int> playerCounts;
    int largest = 0;
    for (const std::string& name : reachableMaps()) {
        SCOPED_TRACE(name);
        TiXmlDocument doc(dataFile(name));
        ASSERT_TRUE(doc.LoadFile()) << doc.ErrorDesc();
        const TiXmlElement* root = doc.RootElement();
        const TiXmlElement* tiles = root->FirstChildElement("Tiles");
        ASSERT_NE(tiles, nullptr);
        const int width = intAttr(tiles, "width").value_or(-1);
        const int height = intAttr(tiles, "height").value_or(-1);
        const int players = intAttr(tiles, "playercount").value_or(-1);
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        ASSERT_GE(players, 2);
        ASSERT_LE(players, 4);  // the colour table has four player colours
        playerCounts.insert(players);
        largest = std::max(largest, width * height);

        // Every cell gets exactly one terrain the definitions know.
        std::set<std::pair<int, int>> cells;
        for (auto* t : entries(tiles)) {
            const int x = intAttr(t, "x").value_or(0), y = intAttr(t, "y").value_or(0);
            EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << "tile at " << x << "," << y;
            EXPECT_TRUE(cells.insert({x, y}).second) << "second tile at " << x << "," << y;
            EXPECT_TRUE(terrainIds_.count(intAttr(t, "shorthand").value_or(0))) << "tile at " << x << "," << y;
        }
        EXPECT_EQ(cells.size(), static_cast<size_t>(width) * static_cast<size_t>(height));

        // Units and buildings: on the grid, defined, owned by a player of
        // the map, one of each layer to a cell.
        std::map<int, int> headquarters, unitsOf;
        auto checkObjects = [&](const char* sectionName, const std::set<int>& ids, std::map<int, int>* counts,
                                int countedId) {
            std::set<std::pair<int, int>> taken;
            for (auto* o : entries(root->FirstChildElement(sectionName))) {
                const int x = intAttr(o, "x").value_or(0), y = intAttr(o, "y").value_or(0);
                const int id = intAttr(o, "id").value_or(0), owner = intAttr(o, "pId").value_or(0);
                EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << sectionName << " at " << x << "," << y;
                EXPECT_TRUE(ids.count(id)) << sectionName << " id " << id;
                EXPECT_TRUE(owner >= 0 && owner <= players) << sectionName << " owner " << owner;
                EXPECT_TRUE(taken.insert({x, y}).second) << "two " << sectionName << " at " << x << "," << y;
                if (countedId < 0 || id == countedId) ++(*counts)[owner];
            }
        };
        checkObjects("Units", unitIds_, &unitsOf, -1);
        checkObjects("Buildings", buildingIds_, &headquarters, 0);
        for (int p = 1; p <= players; ++p) {
            EXPECT_EQ(headquarters[p], 1) << "player " << p << " headquarters";
            EXPECT_GT(unitsOf[p], 0) << "player " << p << " starts without units";
        }

        const TiXmlElement* cards = root->FirstChildElement("Cards");
        ASSERT_NE(cards, nullptr) << "no starting deck";
        EXPECT_FALSE(entries(cards).empty());
        for (auto* c : entries(cards))
            EXPECT_TRUE(cardIds_.count(textInt(c))) << "card " << (c->GetText() ? c->GetText() : "");

        if (name == "peaisland.xml") {
            EXPECT_LE(width * 32, 640);
            EXPECT_LE(height * 32, 480);
        }
    }
    EXPECT_TRUE(playerCounts.count(2) && playerCounts.count(3) && playerCounts.count(4));
    EXPECT_GE(largest, 40 * 30);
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
        {"selected.png", 32, 32, 0},
        {"available.png", 32, 32, 0},
        {"range.png", 32, 32, 0},
        {"cursorAnimation.png", 0, 32, 32},
        {"menuCursor.png", 0, 32, 32},
        {"consolebg.png", 0, 0, 0},
        {"cardbg.png", 0, 0, 0},
        {"card.png", 0, 0, 0},
        {"infotab.png", 0, 0, 0},
        {"glorytab.png", 0, 0, 0},
        {"blackpixel.bmp", 1, 1, 0},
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
    TiXmlDocument doc(dataFile("sprites.xml"));
    ASSERT_TRUE(doc.LoadFile()) << doc.ErrorDesc();
    const TiXmlElement* sprites = doc.RootElement()->FirstChildElement("Sprites");
    ASSERT_NE(sprites, nullptr);
    ASSERT_NE(sprites->FirstChild(), nullptr);
    EXPECT_NE(sprites->FirstChild()->ToElement(), nullptr) << "the demo reads nothing unless an element comes first";
    const auto list = entries(sprites);
    EXPECT_GE(list.size(), 6u);
    for (auto* s : list) {
        ASSERT_TRUE(s->GetText()) << s->Value();
        EXPECT_LT(std::string(s->Value()).size(), 100u);
        EXPECT_LT(std::string(s->GetText()).size(), 100u);
        EXPECT_TRUE(imageSize(dataFile(s->GetText()))) << s->GetText();
    }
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
