/*
 * Turns the XML list of maps into name and path pairs for the map selection screen.
 */
#include "game/content/map_list.h"

#include <tinyxml.h>

#include "corvane/console.h"
#include "corvane/xml_file.h"

namespace varnholt {

using corvane::loadXmlFile;

std::vector<MapListEntry> readMapList(const std::string& fileName) {
    std::vector<MapListEntry> entries;
    TiXmlDocument document;
    if (!loadXmlFile(fileName, document)) {
        corvane::consolePrint("Failed to load " + fileName + ".");
        return entries;
    }
    for (const TiXmlElement* map = document.FirstChildElement()->FirstChildElement("Map"); map;
         map = map->NextSiblingElement("Map")) {
        const char* name = map->Attribute("name");
        const char* path = map->Attribute("path");
        // Attribute gives null only when the attribute is absent, so an entry with an empty name
        // or path is still listed.
        if (name && path) entries.push_back({name, path});
    }
    return entries;
}

}  // namespace varnholt
