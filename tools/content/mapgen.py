"""Turns the drawn maps of maps.py into map files.

A map is drawn once for one side and completed by symmetry, so every player
starts from the same ground:
- "rotate" (two players): the top half is drawn; the bottom half is the top
  half turned half a circle. With an odd height the middle row is drawn
  left of the centre and turned for the right.
- "mirror" (three players): the left half, centre column included, is drawn
  and mirrored. Players 1 and 2 face each other; player 3's base sits on the
  centre column and is listed in full coordinates.
- "quad" (four players): the top-left quarter is drawn and mirrored both
  ways; players 1 to 4 go round clockwise from the top left.
- "none": the whole map is drawn as it is (the tutorial's, which is no
  match between equals); the drawn objects are player 1's, the others' are
  listed in full coordinates.

Terrain characters:
  .  plains (now and then with flowers or tufts)   f  forest   p  pine forest
  h  hills   ^  mountains   ,  beach   s  shallows   ~  sea   P  pier
  #  road (joins its neighbours)   =  bridge (lies along the road it carries)

Objects are "KIND x,y" in drawn coordinates. Upper-case kinds belong to the
side that drew them, lower-case ones are neutral:
  H headquarters   V village   C city   B barracks   R harbour   A airfield
  m monument (always neutral)
"""

import zlib

from definitions import BUILDING_IDS, ROAD_BASE_ID, TERRAIN_IDS, UNIT_IDS

BUILDING_KINDS = {
    "h": "headquarters",
    "v": "village",
    "c": "city",
    "m": "monument",
    "b": "barracks",
    "r": "harbour",
    "a": "airfield",
}

TERRAIN_CHARS = {
    ".": "plains",
    "f": "forest",
    "p": "forest_pines",
    "h": "hills",
    "^": "mountains",
    ",": "beach",
    "s": "shallows",
    "~": "sea",
    "P": "pier",
}


class MapError(Exception):
    pass


def parse_objects(text):
    out = []
    for token in text.split():
        kind, _, where = token.partition(":")
        x, y = (int(v) for v in where.split(","))
        out.append((kind, x, y))
    return out


def complete(design):
    """Returns (grid, buildings, units): the full terrain grid as rows of
    characters, and objects as (definition ID, owner, x, y)."""
    w, h = design["size"]
    drawn = design["terrain"]
    sym = design["symmetry"]
    grid = [[None] * w for _ in range(h)]

    def put(x, y, ch):
        grid[y][x] = ch

    # Every drawn cell, and where symmetry copies it. Each copy names the
    # player that owns the copied objects, by side index.
    def images(x, y):
        if sym == "rotate":
            return [(x, y, 0), (w - 1 - x, h - 1 - y, 1)]
        if sym == "mirror":
            return [(x, y, 0), (w - 1 - x, y, 1)]
        if sym == "quad":
            return [(x, y, 0), (w - 1 - x, y, 1), (w - 1 - x, h - 1 - y, 2), (x, h - 1 - y, 3)]
        if sym == "none":
            return [(x, y, 0)]
        raise MapError("unknown symmetry " + sym)

    if sym == "rotate":
        rows, cols = (h + 1) // 2, w
    elif sym == "mirror":
        rows, cols = h, (w + 1) // 2
    elif sym == "none":
        rows, cols = h, w
    else:
        rows, cols = (h + 1) // 2, (w + 1) // 2
    if len(drawn) != rows:
        raise MapError("%s: %d rows drawn, %d expected" % (design["file"], len(drawn), rows))
    for y, line in enumerate(drawn):
        middle = sym == "rotate" and h % 2 == 1 and y == h // 2
        if len(line) < ((w + 1) // 2 if middle else cols):
            raise MapError("%s: row %d has %d columns, %d expected" % (design["file"], y, len(line), cols))

    def drawn_cell(x, y):
        if sym == "rotate" and h % 2 == 1 and y == h // 2 and x >= (w + 1) // 2:
            return False  # right of the centre on the middle row: the turned copy
        return y < rows and x < cols

    for y in range(rows):
        for x in range(min(cols, len(drawn[y]))):
            if not drawn_cell(x, y):
                continue
            for ix, iy, _ in images(x, y):
                put(ix, iy, drawn[y][x])
    for y in range(h):
        for x in range(w):
            if grid[y][x] is None:
                raise MapError("%s: cell %d,%d left empty" % (design["file"], x, y))

    sides = {"rotate": [1, 2], "mirror": [1, 2], "quad": [1, 2, 3, 4], "none": [1]}[sym]
    buildings = {}
    units = {}

    def place(table, key, ident, owner, x, y):
        if (x, y) in table and table[(x, y)] != (ident, owner):
            raise MapError("%s: two objects on %d,%d" % (design["file"], x, y))
        table[(x, y)] = (ident, owner)

    for kind, x, y in parse_objects(design.get("objects", "")):
        if not drawn_cell(x, y):
            raise MapError("%s: object %s at %d,%d outside the drawn part" % (design["file"], kind, x, y))
        ident = BUILDING_IDS[BUILDING_KINDS[kind.lower()]]
        for ix, iy, side in images(x, y):
            owner = sides[side] if kind.isupper() else 0
            place(buildings, "building", ident, owner, ix, iy)
    for kind, x, y in parse_objects(design.get("units", "")):
        if not drawn_cell(x, y):
            raise MapError("%s: unit %s at %d,%d outside the drawn part" % (design["file"], kind, x, y))
        for ix, iy, side in images(x, y):
            place(units, "unit", UNIT_IDS[kind], sides[side], ix, iy)
    # Objects given in full coordinates (the third player of a mirrored map).
    for kind, owner, x, y in design.get("extra_buildings", []):
        place(buildings, "building", BUILDING_IDS[BUILDING_KINDS[kind.lower()]], owner, x, y)
    for kind, owner, x, y in design.get("extra_units", []):
        place(units, "unit", UNIT_IDS[kind], owner, x, y)

    return grid, buildings, units


def terrain_ids(design, grid, buildings):
    w, h = design["size"]

    def at(x, y):
        return grid[y][x] if 0 <= x < w and 0 <= y < h else "~"

    def joins(x, y):
        return at(x, y) in "#=" or (x, y) in buildings

    ids = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            ch = grid[y][x]
            if ch == "#":
                mask = 0
                for bit, (dx, dy) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
                    if joins(x + dx, y + dy):
                        mask |= bit
                ids[y][x] = ROAD_BASE_ID + mask
            elif ch == "=":
                across = joins(x - 1, y) or joins(x + 1, y) or at(x - 1, y) not in "~sP" or at(x + 1, y) not in "~sP"
                ids[y][x] = TERRAIN_IDS["bridge_h" if across else "bridge_v"]
            elif ch == ".":
                # A sprinkling of flowers and tufts, the same on every run.
                roll = zlib.crc32(("%s %d %d" % (design["file"], x, y)).encode()) % 100
                name = "plains_flowers" if roll < 6 else "plains_tufts" if roll < 14 else "plains"
                ids[y][x] = TERRAIN_IDS[name]
            elif ch in TERRAIN_CHARS:
                ids[y][x] = TERRAIN_IDS[TERRAIN_CHARS[ch]]
            else:
                raise MapError("%s: unknown terrain %r at %d,%d" % (design["file"], ch, x, y))
    return ids


def check_fair_start(design, buildings, units):
    hq = BUILDING_IDS["headquarters"]
    for player in range(1, design["players"] + 1):
        if not any(b == (hq, player) for b in buildings.values()):
            raise MapError("%s: player %d has no headquarters" % (design["file"], player))
        if not any(u[1] == player for u in units.values()):
            raise MapError("%s: player %d has no units" % (design["file"], player))
    if not any(owner == 0 for _, owner in buildings.values()):
        raise MapError("%s: nothing to capture" % design["file"])


def map_xml(design):
    grid, buildings, units = complete(design)
    check_fair_start(design, buildings, units)
    ids = terrain_ids(design, grid, buildings)
    w, h = design["size"]
    out = ['<?xml version="1.0" ?>', "<!-- %s: written by tools/make-content. -->" % design["name"], "<TileInfo>"]
    out.append("  <Units>")
    for (x, y), (ident, owner) in sorted(units.items(), key=lambda kv: (kv[1][1], kv[0][1], kv[0][0])):
        out.append('    <Unit id="%d" pId="%d" x="%d" y="%d" />' % (ident, owner, x, y))
    out.append("  </Units>")
    out.append("  <Buildings>")
    for (x, y), (ident, owner) in sorted(buildings.items(), key=lambda kv: (kv[1][1], kv[0][1], kv[0][0])):
        out.append('    <Building id="%d" pId="%d" x="%d" y="%d" />' % (ident, owner, x, y))
    out.append("  </Buildings>")
    out.append("  <Cards>")
    out += ["    <Card>%d</Card>" % c for c in design["cards"]]
    out.append("  </Cards>")
    out.append('  <Tiles width="%d" height="%d" playercount="%d">' % (w, h, design["players"]))
    for y in range(h):
        for x in range(w):
            out.append('    <Tile shorthand="%d" x="%d" y="%d" />' % (ids[y][x], x, y))
    out.append("  </Tiles>")
    out.append("</TileInfo>")
    return "\n".join(out) + "\n"
