/*
 * Turns a map file into a GameMap and a GameMap back into a file. Loading parses the XML, checks
 * size and player count, creates the map and then fills it in a fixed order: terrain, units,
 * buildings, cards. A filling step that fails prints why and returns false; loadMap then returns
 * null, and the half-filled map is destroyed with its unique_ptr. Saving builds the whole document
 * in memory from the cells and hands it to the replacing writer. Cards are read but not written.
 */
#include "game/content/map_file.h"

#include <tinyxml.h>

#include "corvane/console.h"
#include "corvane/text_utils.h"
#include "corvane/xml_file.h"
#include "game/definitions/xml_reading.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

using corvane::loadXmlFile;
using corvane::maxXmlFileBytes;

namespace {

using corvane::appendInt;

// "<what> placement id <id> at <x> <y>"
void reportPlacement(const char* what, int32_t id, int32_t x, int32_t y) {
    std::string line = std::string("Invalid ") + what + " placement id ";
    appendInt(line, id);
    line += " at ";
    appendInt(line, x);
    line += " ";
    appendInt(line, y);
    corvane::consolePrint(line);
}

// One entry of "Units" or "Buildings"; player 0 stands for neutral, as in the writer below.
struct Placement {
    int32_t id, playerId, x, y;
};

// A missing attribute counts as 0, so an entry without "x" and "y" asks for cell 0, 0 and one
// without "pId" for player 0.
Placement readPlacement(const TiXmlElement& entry) {
    return {intAttribute(&entry, "id", 0), intAttribute(&entry, "pId", 0), intAttribute(&entry, "x", 0),
            intAttribute(&entry, "y", 0)};
}

// Stops at the first tile the map does not take. The tiles placed before it stay in the map, which
// loadMap then drops.
bool readTiles(GameMap& map, const TiXmlElement& tiles) {
    for (const TiXmlElement* entry = firstEntry(&tiles); entry; entry = entry->NextSiblingElement()) {
        const int32_t x = intAttribute(entry, "x", 0);
        const int32_t y = intAttribute(entry, "y", 0);
        const int32_t shorthand = intAttribute(entry, "shorthand", 0);
        std::unique_ptr<GameObject> terrain = createTerrain(shorthand);
        if (!map.tryPlace(terrain, x, y)) {
            reportPlacement("terrain", shorthand, x, y);
            return false;
        }
    }
    return true;
}

// The walk shared by units and buildings; `place` does the placing and returns whether it worked.
// The section is a pointer because it may be absent, and firstEntry has to yield nothing for null.
template <class Place>
bool readOwned(const TiXmlElement* section, const char* what, Place place) {
    for (const TiXmlElement* entry = firstEntry(section); entry; entry = entry->NextSiblingElement()) {
        const Placement at = readPlacement(*entry);
        if (!place(at)) {
            reportPlacement(what, at.id, at.x, at.y);
            return false;
        }
    }
    return true;
}

bool readCards(GameMap& map, const TiXmlElement* cards) {
    // Counted in a pass of its own, so that a deck over the limit is refused before any player
    // gets a card. Entries without text do not count: of three entries with one empty, dealt is 2.
    size_t dealt = 0;
    for (const TiXmlElement* entry = firstEntry(cards); entry; entry = entry->NextSiblingElement())
        if (entry->GetText()) ++dealt;
    if (dealt > Player::cardLimit) {
        std::string line = "Invalid. At most ";
        appendInt(line, static_cast<int32_t>(Player::cardLimit));
        corvane::consolePrint(line + " cards in a deck.");
        return false;
    }
    for (const TiXmlElement* entry = firstEntry(cards); entry; entry = entry->NextSiblingElement()) {
        // An entry without a card ID gives nobody anything.
        if (!entry->GetText()) continue;
        const int32_t cardId = readIntText(entry->GetText());
        // Playing players are numbered from 1 to playerCount(), and each gets the same card: two
        // cards and three players make six calls.
        for (int32_t playerId = 1; playerId <= map.playerCount(); ++playerId)
            map.player(playerId)->addCardToDeck(cardId);
    }
    return true;
}

void reportFailedLoad(const std::string& fileName) {
    corvane::consoleNewLine();
    corvane::consolePrint("Failed to load " + fileName + ".");
}

}  // namespace

bool checkMapLimits(int32_t width, int32_t height, int32_t playerCount) {
    // A side of exactly maxSide passes, and so does 0; only negative and larger values are
    // refused.
    if (width < 0 || height < 0 || width > GameMap::maxSide || height > GameMap::maxSide) {
        std::string line = "Invalid dimensions ";
        appendInt(line, width);
        line += " ";
        appendInt(line, height);
        corvane::consolePrint(line);
        return false;
    }
    if (playerCount < 1) {
        corvane::consolePrint("Invalid. Must have at least one player.");
        return false;
    }
    if (playerCount > GameMap::maxPlayingPlayers) {
        // The 31 is written out here, so it must change together with maxPlayingPlayers.
        corvane::consolePrint("Invalid. At most 31 players.");
        return false;
    }
    return true;
}

std::unique_ptr<GameMap> loadMap(const std::string& fileName) {
    TiXmlDocument document;
    if (!loadXmlFile(fileName, document)) {
        reportFailedLoad(fileName);
        return nullptr;
    }
    const TiXmlElement& root = *document.FirstChildElement();
    const TiXmlElement* tiles = root.FirstChildElement("Tiles");
    int width = 0, height = 0;
    // Queried directly instead of through intAttribute, so that a missing or non-numeric size is
    // told apart from a real 0 and refused.
    if (!tiles || tiles->QueryIntAttribute("width", &width) != TIXML_SUCCESS ||
        tiles->QueryIntAttribute("height", &height) != TIXML_SUCCESS) {
        corvane::consolePrint("Invalid. The map has no width and height.");
        return nullptr;
    }
    // Without the attribute the count is -1, which checkMapLimits refuses as fewer than one
    // player.
    const int32_t playerCount = intAttribute(tiles, "playercount", -1);
    if (!checkMapLimits(width, height, playerCount)) return nullptr;

    std::unique_ptr<GameMap> map = GameMap::create(width, height, playerCount);
    if (!map) {  // the checks above leave nothing it refuses
        reportFailedLoad(fileName);
        return nullptr;
    }
    if (!readTiles(*map, *tiles)) return nullptr;
    if (!readOwned(root.FirstChildElement("Units"), "unit",
                   [&](const Placement& at) { return map->placeNewUnit(at.id, at.playerId, at.x, at.y) != nullptr; }))
        return nullptr;
    if (!readOwned(root.FirstChildElement("Buildings"), "building", [&](const Placement& at) {
            return map->placeNewBuilding(at.id, at.playerId, at.x, at.y) != nullptr;
        }))
        return nullptr;
    if (!readCards(*map, root.FirstChildElement("Cards"))) return nullptr;

    corvane::consoleNewLine();
    std::string line = "Loaded new map with ";
    appendInt(line, map->playerCount());
    line += " players with grid size ";
    appendInt(line, width);
    line += ", ";
    appendInt(line, height);
    corvane::consolePrint(line);
    return map;
}

namespace {

void addPlacement(TiXmlElement& section, const char* name, const PlayerOwned& object) {
    auto* entry = new TiXmlElement(name);
    entry->SetAttribute("id", object.id);
    // Everything on a map has an owner; anything else is written as neutral.
    entry->SetAttribute("pId", object.owner() ? object.owner()->id() : 0);
    entry->SetAttribute("x", object.cell()->x());
    entry->SetAttribute("y", object.cell()->y());
    // LinkEndChild hands the element over to its parent, which deletes it; the document thus frees
    // the whole tree.
    section.LinkEndChild(entry);
}

void buildDocument(TiXmlDocument& document, const GameMap& map) {
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    auto* root = new TiXmlElement("TileInfo");
    document.LinkEndChild(root);
    auto* units = new TiXmlElement("Units");
    auto* buildings = new TiXmlElement("Buildings");
    auto* tiles = new TiXmlElement("Tiles");
    root->LinkEndChild(units);
    root->LinkEndChild(buildings);
    root->LinkEndChild(tiles);
    tiles->SetAttribute("width", map.width());
    tiles->SetAttribute("height", map.height());
    tiles->SetAttribute("playercount", map.playerCount());
    // One walk fills all three sections, column by column: a 2 by 2 map is visited as 0,0 then 0,1
    // then 1,0 then 1,1.
    for (int32_t x = 0; x < map.width(); ++x) {
        for (int32_t y = 0; y < map.height(); ++y) {
            const Cell& cell = *map.cellAt(x, y);
            // The cast gives null for an empty layer as well as for an object that is not
            // PlayerOwned, so both are passed over.
            if (const auto* unit = dynamic_cast<const PlayerOwned*>(cell.objectAt(unitLayer)))
                addPlacement(*units, "Unit", *unit);
            if (const auto* building = dynamic_cast<const PlayerOwned*>(cell.objectAt(buildingLayer)))
                addPlacement(*buildings, "Building", *building);
            // A cell without terrain (a map made at the console) has no tile.
            if (const GameObject* terrain = cell.objectAt(terrainLayer)) {
                auto* tile = new TiXmlElement("Tile");
                tile->SetAttribute("shorthand", terrain->id);
                tile->SetAttribute("x", x);
                tile->SetAttribute("y", y);
                tiles->LinkEndChild(tile);
            }
        }
    }
}

}  // namespace

bool saveMap(const std::string& fileName, const GameMap& map) {
    TiXmlDocument document;
    buildDocument(document, map);
    const corvane::XmlWriteResult result = corvane::writeXmlFileReplacing(document, fileName);
    // A document over the size limit gets two lines, the reason first; any other failure gets only
    // the last one.
    if (result == corvane::XmlWriteResult::written) return true;
    if (result == corvane::XmlWriteResult::tooLarge) {
        std::string line = "The map is too large to load again (over ";
        appendInt(line, static_cast<int64_t>(maxXmlFileBytes / (1024 * 1024)));
        corvane::consolePrint(line + " MiB).");
    }
    corvane::consolePrint("Failed to save " + fileName + ".");
    return false;
}

}  // namespace varnholt
