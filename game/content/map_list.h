#pragma once

#include <string>
#include <vector>

namespace varnholt {

// One map the map selection screen offers: the name shown and the map file.
struct MapListEntry {
    std::string name;
    std::string path;
};

// The "Map" children of the list's root, in document order (children of other
// names are skipped). An entry without "name" or "path" is left out. A list
// that cannot be read gives no entries and the line "Failed to load <name>.".
std::vector<MapListEntry> readMapList(const std::string& fileName = "maplist.xml");

}  // namespace varnholt
