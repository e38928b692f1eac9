/*
 * Makes terrain from the definition table and answers what a cell's ground costs to enter.
 * createTerrain copies the definition's values into the new object, and movementCost then reads
 * only that copy.
 */
#include "game/objects/terrain.h"

#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/range_search.h"

namespace varnholt {

Terrain::Terrain() : GameObject(terrainLayer) {}

std::unique_ptr<GameObject> Terrain::clone() const { return std::unique_ptr<GameObject>(new Terrain(*this)); }

void Terrain::describe(std::vector<std::string>& lines) const { describeAs("Terrain", lines); }

void Terrain::describeFully(std::vector<std::string>& lines) const {
    describe(lines);
    lines.push_back(description);
}

int32_t Terrain::movementCost(int32_t movementType) const {
    // Checked before the cast below, which would turn -1 into a huge index. The impassable cost
    // makes an unknown type unable to enter, with no error raised.
    if (movementType < 0 || movementType >= movementTypeCount) return impassableCost;
    return movementCosts[static_cast<size_t>(movementType)];
}

std::unique_ptr<Terrain> createTerrain(int32_t id) {
    const auto found = terrainDefinitions().find(id);
    // An unknown id gives null, so the caller has to check before placing the result.
    if (found == terrainDefinitions().end()) return nullptr;
    const TerrainInfo& info = found->second;
    auto terrain = std::make_unique<Terrain>();
    terrain->id = info.id;
    terrain->name = info.name;
    terrain->movementCosts = info.movementCosts;
    terrain->defense = info.defense;
    terrain->grantsCover = info.grantsCover;
    terrain->sprite = info.sprite;
    return terrain;
}

}  // namespace varnholt
