/*
 * Each accessor owns one function-local static map, built empty on its first call, so a table can
 * be used before main, whatever order other statics start in.
 */
#include "game/definitions/definition_tables.h"

namespace varnholt {

std::map<int32_t, UnitInfo>& unitDefinitions() {
    static std::map<int32_t, UnitInfo> table;
    return table;
}

std::map<int32_t, TerrainInfo>& terrainDefinitions() {
    static std::map<int32_t, TerrainInfo> table;
    return table;
}

std::map<int32_t, BuildingInfo>& buildingDefinitions() {
    static std::map<int32_t, BuildingInfo> table;
    return table;
}

std::map<int32_t, CardInfo>& cardDefinitions() {
    static std::map<int32_t, CardInfo> table;
    return table;
}

}  // namespace varnholt
