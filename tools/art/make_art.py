"""Writes every picture the game and the demo load into the data folder.

Usage: make_art.py DATA_DIR [ICON_DIR]. The program's icons go to ICON_DIR
(one varnholt-N.png for each size) when it is given. GIF output is left to ImageMagick by the
tools/make-art wrapper: this script writes the demo's background as PNG
next to the other files and the wrapper converts it.
"""

import os
import sys

import buildings
import icon
import terrain
import ui
import units
from imagefile import write_bmp, write_cur, write_png
from layout import TERRAIN_TILES, TILE, road_tile
from raster import Canvas

# The demo's background: one 8 x 13 picture that the demo repeats, so its
# edges are open sea and the copies meet seamlessly.
DEMO_BACKGROUND = [
    "~~~~~~~~",
    "~~s..s~~",
    "~s.f^.s~",
    "~.ff..s~",
    "~.H#=.~~",
    "~s.#.f~~",
    "~~.#..s~",
    "~s.#hh.~",
    "~.f#=V.~",
    "~.ff...~",
    "~s...fs~",
    "~~ss.s~~",
    "~~~~~~~~",
]

# name in sprites.xml -> (file, unit or building, tint)
DEMO_SPRITES = [
    ("Tank", "demo_tank.png", "tank", (1.0, 0.5, 0.5)),
    ("Airship", "demo_airship.png", "airship", (0.5, 0.5, 1.0)),
    ("Gunboat", "demo_gunboat.png", "gunboat", (0.5, 1.0, 0.5)),
    ("Gyrocopter", "demo_gyrocopter.png", "gyrocopter", (1.0, 1.0, 0.5)),
    ("Ranger", "demo_ranger.png", "ranger", (1.0, 0.5, 0.5)),
    ("Keep", "demo_keep.png", "headquarters", (1.0, 1.0, 1.0)),
]


def tinted(canvas, tint):
    out = canvas.copy()
    out.shade(lambda x, y, p: [p[0] * tint[0], p[1] * tint[1], p[2] * tint[2], p[3]])
    return out


def tile_of(sheet, col, row):
    return sheet.crop(col * TILE, row * TILE, TILE, TILE)


def demo_background(terrain_sheet):
    rows = DEMO_BACKGROUND
    out = Canvas(8 * TILE, 13 * TILE)
    names = {".": "plains", "f": "forest", "^": "mountains", "h": "hills", "s": "shallows", "~": "sea"}
    for y, line in enumerate(rows):
        for x, ch in enumerate(line):
            if ch in "#=":
                mask = 0
                for bit, (dx, dy) in ((1, (0, -1)), (2, (1, 0)), (4, (0, 1)), (8, (-1, 0))):
                    ny, nx = y + dy, x + dx
                    if 0 <= ny < len(rows) and 0 <= nx < 8 and rows[ny][nx] in "#=HV":
                        mask |= bit
                col, row = road_tile(mask)
            else:
                col, row = TERRAIN_TILES[names.get(ch, "plains")]
            out.paste(tile_of(terrain_sheet, col, row), x * TILE, y * TILE)
            if ch == "H":
                out.paste(buildings.make_building("headquarters"), x * TILE, y * TILE)
            if ch == "V":
                out.paste(buildings.make_building("village"), x * TILE, y * TILE)
    return out


def write_icons(icon_dir):
    os.makedirs(icon_dir, exist_ok=True)
    for size in icon.ICON_SIZES:
        write_png(os.path.join(icon_dir, "varnholt-%d.png" % size), icon.make_icon(size))


def main(data_dir, icon_dir=None):
    os.makedirs(data_dir, exist_ok=True)
    if icon_dir:
        write_icons(icon_dir)

    def out(name):
        return os.path.join(data_dir, name)

    terrain_sheet = terrain.make_sheet()
    write_png(out("terrain.png"), terrain_sheet)
    write_png(out("units.png"), units.make_sheet())
    write_png(out("buildings.png"), buildings.make_sheet())

    write_png(out("fog.png"), ui.fog())
    write_png(out("path.png"), ui.path_marker())
    write_png(out("ambush.png"), ui.ambush())
    write_png(out("emblems.png"), ui.emblems())
    write_png(out("selected.png"), ui.selected())
    write_png(out("available.png"), ui.tinted_square((70, 140, 255, 90), (170, 210, 255, 190)))
    write_png(out("range.png"), ui.tinted_square((255, 70, 60, 95), (255, 160, 150, 200)))
    write_png(out("cursorAnimation.png"), ui.cursor_animation())
    write_png(out("menuCursor.png"), ui.menu_cursor())
    write_png(out("consolebg.png"), ui.pixel((12, 16, 30, 205)))
    write_png(out("cardbg.png"), ui.card_bar())
    write_png(out("card.png"), ui.card())
    write_png(out("cardkinds.png"), ui.card_kinds())
    write_png(out("flash.png"), ui.flash())
    write_png(out("infotab.png"), ui.info_tab())
    write_png(out("glorytab.png"), ui.glory_tab())
    write_bmp(out("blackpixel.bmp"), ui.pixel((0, 0, 0, 255)))
    write_png(out("whitepixel.png"), ui.pixel((255, 255, 255, 255)))
    pointer, hotspot = ui.mouse_pointer()
    write_cur(out("cursor.cur"), pointer, hotspot)

    write_png(out("bgSheet.png"), demo_background(terrain_sheet))
    makers = {"headquarters": buildings.make_building}
    lines = []
    for name, file_name, kind, tint in DEMO_SPRITES:
        picture = makers.get(kind, units.make_unit)(kind)
        write_png(out(file_name), tinted(picture, tint).scaled(2))
        lines.append("    <%s>%s</%s>" % (name, file_name, name))
    with open(out("sprites.xml"), "w") as f:
        f.write('<?xml version="1.0" ?>\n<Demo>\n  <Sprites>\n')
        f.write("\n".join(lines) + "\n")
        f.write("  </Sprites>\n</Demo>\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data", sys.argv[2] if len(sys.argv) > 2 else None)
