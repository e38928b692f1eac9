#pragma once

#include <cassert>

#include "game/map/cell.h"
#include "game/objects/terrain.h"

namespace varnholt {

// The terrain on a cell, read without a type check at run time: terrain is
// the only kind of object made for the terrain layer (and the class is
// final), so the layer says the type. For code that looks at every cell of a
// map.
inline Terrain* terrainOn(const Cell& cell) {
    assert(cell.ground() == cell.objectAt(terrainLayer));
    return static_cast<Terrain*>(cell.ground());
}

}  // namespace varnholt
