// The shipped data through the game's own loaders: the definitions file and
// every map the players can reach load without a single console line beyond
// the loaders' own reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corvane/console.h"
#include "corvane/text_utils.h"
#include "game/definitions/definition_tables.h"
#include "game/definitions/definitions_loader.h"
#include "game/map/map_file.h"
#include "game/map/map_list.h"
#include "game/objects/player.h"

namespace varnholt {
namespace {

bool isReport(const std::string& line) {
    for (const char* report : {"Buildings Loaded: ", "Units Loaded: ", "Terrain Loaded: ", "Loaded new map with "})
        if (line.starts_with(report)) return true;
    return line.empty();  // the loaders end the line in progress first
}

TEST(ShippedData, DefinitionsAndEveryReachableMapLoadWithoutAnErrorLine) {
    // The data names its files relative to the folder the game runs in.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VARNHOLT_DATA_DIR);
    corvane::consoleReset();

    loadDefinitions("info.xml");
    EXPECT_FALSE(unitDefinitions().empty());
    EXPECT_FALSE(terrainDefinitions().empty());
    EXPECT_FALSE(buildingDefinitions().empty());

    std::vector<std::string> maps{"peaisland.xml", "map.xml"};
    const std::vector<MapListEntry> list = readMapList("maplist.xml");
    EXPECT_GE(list.size(), 6u);
    for (const MapListEntry& entry : list)
        maps.push_back(entry.path);
    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        const std::unique_ptr<GameMap> map = loadMap(name);
        ASSERT_TRUE(map);
        for (int32_t id = 1; id <= map->playerCount(); ++id)
            EXPECT_TRUE(map->player(id)->headquarters()) << "player " << id;
    }

    size_t mapsLoaded = 0;
    for (const std::wstring& wide : corvane::consoleLines()) {
        const std::string line = corvane::narrow(wide);
        EXPECT_TRUE(isReport(line)) << line;
        mapsLoaded += line.starts_with("Loaded new map with ") ? 1 : 0;
    }
    EXPECT_EQ(mapsLoaded, maps.size());
    unitDefinitions().clear();
    terrainDefinitions().clear();
    buildingDefinitions().clear();
    corvane::consoleReset();
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace varnholt
