#include "game/content/definitions_loader.h"

#include <cstdint>

#include <tinyxml.h>

#include "corvane/console.h"
#include "corvane/screen_state.h"
#include "corvane/sprite.h"
#include "corvane/text_utils.h"
#include "corvane/xml_file.h"
#include "game/content/card_reader.h"
#include "game/definitions/definition_tables.h"
#include "game/definitions/xml_reading.h"

namespace varnholt {

using corvane::loadXmlFile;
using corvane::maxXmlFileBytes;
using corvane::maxXmlNesting;

namespace {

using corvane::GameSprite;
using corvane::tileSize;

// Every definition shows one tile of a sprite sheet. Loads the sheet, then
// sets the drawn size to one tile and the sheet's texture size to one tile's
// share of the image (shared by every definition cut from that sheet).
void loadSheet(GameSprite& sprite, const std::string& path) {
    if (!path.empty()) corvane::loadSprite(sprite, corvane::widen(path));
}

void finishSheetSprite(GameSprite& sprite, float x, float y, float depth) {
    sprite.size = {static_cast<float>(tileSize), static_cast<float>(tileSize)};
    corvane::showOneFrame(sprite, static_cast<float>(tileSize), static_cast<float>(tileSize));
    // Only the depth matters: placing the object on a cell sets x and y.
    sprite.position = {x, y, depth};
}

// Units and buildings give the tile as a column and row of the sheet; the
// offset divides by the number of whole tiles across and down.
void cutTile(GameSprite& sprite, float column, float row, float depth) {
    const auto [width, height] = sprite.scaledSize();
    const int32_t across = width / tileSize;
    const int32_t down = height / tileSize;
    sprite.texOffset = {across > 0 ? column / static_cast<float>(across) : 0.0f,
                        down > 0 ? row / static_cast<float>(down) : 0.0f};
    finishSheetSprite(sprite, column, row, depth);
}

// Terrain gives whole-number columns and rows, and may cycle through the
// frames of its row. The offset is worked out in floating point: a file may
// name any column, and tileSize times a large one does not fit an int.
void cutTerrainTile(GameSprite& sprite, int32_t column, int32_t row, bool animated) {
    const auto [width, height] = sprite.scaledSize();
    const auto offset = [](int32_t tiles, int32_t pixels) {
        return pixels > 0 ? static_cast<float>(tileSize) * static_cast<float>(tiles) / static_cast<float>(pixels)
                          : 0.0f;
    };
    sprite.texOffset = {offset(column, width), offset(row, height)};
    sprite.row = row;
    sprite.animated = animated;
    finishSheetSprite(sprite, 0.0f, 0.0f, 0.0f);
}

void queryInt(const TiXmlElement* element, const char* name, int32_t& value) {
    value = intAttribute(element, name, value);
}

void queryFloat(const TiXmlElement* element, const char* name, float& value) {
    float read = 0;
    if (element && element->QueryFloatAttribute(name, &read) == TIXML_SUCCESS) value = read;
}

UnitInfo readUnit(const TiXmlElement& entry) {
    UnitInfo unit;
    unit.id = childInt(entry, "ID");
    unit.name = childText(entry, "Name");
    unit.description = childText(entry, "Description");
    const TiXmlElement* stats = entry.FirstChildElement("CombatStats");
    queryInt(stats, "attack", unit.attack);
    queryInt(stats, "defense", unit.defense);
    queryInt(stats, "minrange", unit.minRange);
    queryInt(stats, "maxrange", unit.maxRange);
    queryInt(stats, "health", unit.health);
    queryInt(stats, "movement", unit.movement);
    queryInt(stats, "movementtype", unit.movementType);
    queryInt(stats, "cost", unit.cost);
    queryInt(stats, "sight", unit.sight);
    queryInt(stats, "ambushes", unit.ambushes);
    queryInt(stats, "captures", unit.captures);
    queryInt(stats, "bombards", unit.bombards);
    float column = 0, row = 0;
    const TiXmlElement* coordinates = entry.FirstChildElement("TextureCoordinates");
    queryFloat(coordinates, "x", column);
    queryFloat(coordinates, "y", row);
    loadSheet(unit.sprite, childText(entry, "SpritePath"));
    cutTile(unit.sprite, column, row, -5.0f);
    return unit;
}

TerrainInfo readTerrain(const TiXmlElement& entry) {
    TerrainInfo terrain;
    terrain.id = childInt(entry, "ID");
    terrain.name = childText(entry, "Name");
    terrain.defense = childInt(entry, "Defense");
    int32_t cover = 0;
    queryInt(entry.FirstChildElement("GrantsCover"), "value", cover);
    terrain.grantsCover = cover != 0;
    const TiXmlElement* costs = entry.FirstChildElement("MovementCosts");
    queryInt(costs, "foot", terrain.movementCosts[foot]);
    queryInt(costs, "wheel", terrain.movementCosts[wheel]);
    queryInt(costs, "tread", terrain.movementCosts[tread]);
    queryInt(costs, "water", terrain.movementCosts[water]);
    queryInt(costs, "air", terrain.movementCosts[air]);
    queryInt(costs, "underground", terrain.movementCosts[underground]);
    int32_t column = 0, row = 0, animated = 0;
    const TiXmlElement* coordinates = entry.FirstChildElement("TextureCoordinates");
    queryInt(coordinates, "x", column);
    queryInt(coordinates, "y", row);
    queryInt(coordinates, "animated", animated);
    loadSheet(terrain.sprite, childText(entry, "SpritePath"));
    cutTerrainTile(terrain.sprite, column, row, animated != 0);
    return terrain;
}

BuildingInfo readBuilding(const TiXmlElement& entry) {
    BuildingInfo building;
    building.id = childInt(entry, "ID");
    building.name = childText(entry, "Name");
    building.defense = childInt(entry, "Defense");
    building.gloryMod = childInt(entry, "GloryMod");
    building.health = childInt(entry, "Health");
    if (const TiXmlElement* production = entry.FirstChildElement("Production")) {
        for (const TiXmlElement* unit = production->FirstChildElement(); unit; unit = unit->NextSiblingElement())
            building.production.push_back(readIntText(unit->GetText()));
    }
    float column = 0, row = 0;
    const TiXmlElement* coordinates = entry.FirstChildElement("TextureCoordinates");
    queryFloat(coordinates, "x", column);
    queryFloat(coordinates, "y", row);
    loadSheet(building.sprite, childText(entry, "SpritePath"));
    cutTile(building.sprite, column, row, -3.0f);
    return building;
}

// Reads every entry of one section into its table; a later entry with the
// same ID replaces the earlier one.
template <class Info, class Reader>
void readSection(const TiXmlElement& root, const char* sectionName, std::map<int32_t, Info>& table, Reader read) {
    for (const TiXmlElement* entry = firstEntry(root.FirstChildElement(sectionName)); entry;
         entry = entry->NextSiblingElement()) {
        if (!entry->FirstChildElement("ID")) {
            corvane::consolePrint(std::string("Skipped an entry of ") + sectionName + " without an ID");
            continue;
        }
        Info info = read(*entry);
        table.insert_or_assign(info.id, std::move(info));
    }
}

// The first section with more entries than a file may have, or none. Counted
// before anything is read, so a refused file loads no sprite sheet.
const char* overcrowdedSection(const TiXmlElement& root) {
    for (const char* section : {"Units", "Terrain", "Buildings", "Cards"}) {
        int32_t entries = 0;
        for (const TiXmlElement* entry = firstEntry(root.FirstChildElement(section)); entry;
             entry = entry->NextSiblingElement())
            if (++entries > maxDefinitionsPerSection) return section;
    }
    return nullptr;
}

void printCount(const char* label, size_t count) {
    corvane::consoleWrite(label);
    corvane::consolePrintInt(static_cast<int64_t>(count));
}

}  // namespace

bool loadDefinitions(const std::string& fileName) {
    terrainDefinitions().clear();
    buildingDefinitions().clear();
    unitDefinitions().clear();

    TiXmlDocument document;
    const TiXmlElement* root = loadXmlFile(fileName, document) ? document.FirstChildElement() : nullptr;
    if (const char* crowded = root ? overcrowdedSection(*root) : nullptr) {
        std::string line = "Could not read the definitions file " + fileName + " (more than ";
        corvane::appendInt(line, maxDefinitionsPerSection);
        corvane::consolePrint(line + " entries in " + crowded + ")");
        root = nullptr;
    } else if (!root) {
        std::string line = "Could not read the definitions file " + fileName + " (";
        if (document.Error())
            line += document.ErrorDesc();
        else if (document.FirstChild())
            line += "no root element";
        else {  // refused before parsing
            line += "missing, not a regular file, over ";
            corvane::appendInt(line, static_cast<int64_t>(maxXmlFileBytes / (1024 * 1024)));
            line += " MiB or nested more than ";
            corvane::appendInt(line, maxXmlNesting);
            line += " deep";
        }
        // TinyXML counts rows from 1 even when it found no error.
        if (document.Error() && document.ErrorRow() > 0) {
            line += ", line ";
            corvane::appendInt(line, document.ErrorRow());
        }
        corvane::consolePrint(line + ")");
    } else {
        readSection(*root, "Units", unitDefinitions(), readUnit);
        readSection(*root, "Terrain", terrainDefinitions(), readTerrain);
        readSection(*root, "Buildings", buildingDefinitions(), readBuilding);
        // The card table keeps what earlier files gave it unless replaced.
        readSection(*root, "Cards", cardDefinitions(), readCardInfo);
    }

    printCount("Buildings Loaded: ", buildingDefinitions().size());
    printCount("Units Loaded: ", unitDefinitions().size());
    printCount("Terrain Loaded: ", terrainDefinitions().size());
    return root != nullptr;
}

}  // namespace varnholt
