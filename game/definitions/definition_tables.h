#pragma once

#include <cstdint>
#include <map>

#include "game/definitions/building_info.h"
#include "game/definitions/card_info.h"
#include "game/definitions/terrain_info.h"
#include "game/definitions/unit_info.h"

// The program-wide definition tables, keyed by definition ID and iterated in
// ascending ID order. They live for the whole run and are filled by
// loadDefinitions; IDs of different kinds are independent.

namespace varnholt {

std::map<int32_t, UnitInfo>& unitDefinitions();
std::map<int32_t, TerrainInfo>& terrainDefinitions();
std::map<int32_t, BuildingInfo>& buildingDefinitions();
// Not cleared by a reload: cards from an earlier file stay unless replaced.
std::map<int32_t, CardInfo>& cardDefinitions();

}  // namespace varnholt
