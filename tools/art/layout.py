"""Where each picture sits on the game's sprite sheets, in tiles of 32 pixels.

The definitions generator and the art generator both read this, so a tile
moved here moves in both.
"""

TILE = 32

TERRAIN_SHEET = "terrain.png"
TERRAIN_COLUMNS = 8  # also the number of frames of the animated water rows
TERRAIN_ROWS = 8

# name -> (column, row)
TERRAIN_TILES = {
    "plains": (0, 0),
    "plains_flowers": (1, 0),
    "plains_tufts": (2, 0),
    "forest": (0, 1),
    "forest_pines": (1, 1),
    "hills": (0, 2),
    "mountains": (1, 2),
    "beach": (0, 3),
    "pier": (1, 3),
    "bridge_h": (2, 3),
    "bridge_v": (3, 3),
    "shallows": (0, 4),  # animated along row 4
    "sea": (0, 5),  # animated along row 5
}

# Roads join their neighbours: bit 1 north, 2 east, 4 south, 8 west. The
# tile for a set of joins is in row 6 (masks 0-7) or row 7 (masks 8-15).
ROAD_NORTH, ROAD_EAST, ROAD_SOUTH, ROAD_WEST = 1, 2, 4, 8


def road_tile(mask):
    return (mask % 8, 6 + mask // 8)


UNIT_SHEET = "units.png"
UNIT_COLUMNS = 8
UNIT_ROWS = 2

UNIT_TILES = {
    "militia": (0, 0),
    "ranger": (1, 0),
    "outrider": (2, 0),
    "tank": (3, 0),
    "mortar": (4, 0),
    "siege_gun": (5, 0),
    "sapper": (6, 0),
    "gunboat": (7, 0),
    "ironclad": (0, 1),
    "gyrocopter": (1, 1),
    "airship": (2, 1),
}

BUILDING_SHEET = "buildings.png"
BUILDING_COLUMNS = 4
BUILDING_ROWS = 2

BUILDING_TILES = {
    "headquarters": (0, 0),
    "village": (1, 0),
    "city": (2, 0),
    "monument": (3, 0),
    "barracks": (0, 1),
    "harbour": (1, 1),
    "airfield": (2, 1),
}
