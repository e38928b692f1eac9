// The shipped data through the game's own loaders: the definitions file and
// every map the players can reach load without a single console line beyond
// the loaders' own reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corvane/console.h"
#include "corvane/text_utils.h"
#include "game/content/definitions_loader.h"
#include "game/content/map_file.h"
#include "game/content/map_list.h"
#include "game/definitions/definition_tables.h"
#include "game/objects/player.h"

namespace varnholt {
namespace {

// Every line printed since the last check is one of the loaders' reports, and
// `expectedMaps` of them say that a map loaded. The console keeps only its last
// lines, so it is checked and emptied after every load.
void expectOnlyReports(size_t expectedMaps) {
    size_t mapsLoaded = 0;
    for (const std::wstring& wide : corvane::consoleLines()) {
        const std::string line = corvane::narrow(wide);
        bool report = line.empty();  // the loaders end the line in progress first
        for (const char* start : {"Buildings Loaded: ", "Units Loaded: ", "Terrain Loaded: ", "Loaded new map with "})
            report |= line.starts_with(start);
        EXPECT_TRUE(report) << line;
        mapsLoaded += line.starts_with("Loaded new map with ") ? 1 : 0;
    }
    EXPECT_EQ(mapsLoaded, expectedMaps);
    corvane::consoleReset();
}

TEST(ShippedData, DefinitionsAndEveryReachableMapLoadWithoutAnErrorLine) {
    // The data names its files relative to the folder the game runs in.
    struct InDataFolder {
        InDataFolder() { std::filesystem::current_path(VARNHOLT_DATA_DIR); }
        ~InDataFolder() { std::filesystem::current_path(previous); }
        std::filesystem::path previous = std::filesystem::current_path();
    } inDataFolder;
    corvane::consoleReset();

    loadDefinitions("info.xml");
    expectOnlyReports(0);
    EXPECT_FALSE(unitDefinitions().empty());
    EXPECT_FALSE(terrainDefinitions().empty());
    EXPECT_FALSE(buildingDefinitions().empty());

    std::vector<std::string> maps{"peaisland.xml", "map.xml"};
    const std::vector<MapListEntry> list = readMapList("maplist.xml");
    expectOnlyReports(0);
    EXPECT_GE(list.size(), 6u);
    for (const MapListEntry& entry : list)
        maps.push_back(entry.path);
    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        const std::unique_ptr<GameMap> map = loadMap(name);
        expectOnlyReports(1);
        ASSERT_TRUE(map);
        for (int32_t id = 1; id <= map->playerCount(); ++id)
            EXPECT_TRUE(map->player(id)->headquarters()) << "player " << id;
    }

    unitDefinitions().clear();
    terrainDefinitions().clear();
    buildingDefinitions().clear();
}

}  // namespace
}  // namespace varnholt
