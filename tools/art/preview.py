"""Renders a map file the way the match shows it, to judge the art.

Usage: preview.py DATA_DIR MAP.xml OUT.png [scale]

Terrain, buildings and units are cut from the sheets that info.xml names and
tinted with the owners' colours; water shows its first frame. The picture is
for looking at, not for the game.
"""

import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

from imagefile import write_png
from raster import Canvas

TILE = 32
COLOURS = [(1.0, 1.0, 1.0), (1.0, 0.5, 0.5), (0.5, 1.0, 0.5), (0.5, 0.5, 1.0), (1.0, 1.0, 0.5)]


def read_png(path):
    """Reads the 8-bit RGBA, unfiltered-or-filtered PNGs that make_art writes."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 8
    idat = b""
    width = height = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    canvas = Canvas(width, height)
    stride = width * 4
    prev = bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 255
        for x in range(width):
            canvas.set(x, y, tuple(line[x * 4 : x * 4 + 4]))
        prev = line
    return canvas


def definitions(data_dir):
    root = ET.parse(os.path.join(data_dir, "info.xml")).getroot()
    table = {}
    for section in ("Units", "Terrain", "Buildings"):
        table[section] = {}
        for entry in root.find(section):
            coords = entry.find("TextureCoordinates")
            table[section][int(entry.find("ID").text)] = (
                entry.find("SpritePath").text,
                int(float(coords.get("x"))),
                int(float(coords.get("y"))),
            )
    return table


def main(data_dir, map_path, out_path, scale=1):
    defs = definitions(data_dir)
    sheets = {}

    def tile(section, ident, tint=None):
        path, x, y = defs[section][ident]
        if path not in sheets:
            sheets[path] = read_png(os.path.join(data_dir, path))
        t = sheets[path].crop(x * TILE, y * TILE, TILE, TILE)
        if tint:
            t.shade(lambda px, py, p: [p[0] * tint[0], p[1] * tint[1], p[2] * tint[2], p[3]])
        return t

    root = ET.parse(map_path).getroot()
    tiles = root.find("Tiles")
    w, h = int(tiles.get("width")), int(tiles.get("height"))
    out = Canvas(w * TILE, h * TILE, (0, 0, 0, 255))
    for t in tiles:
        out.paste(tile("Terrain", int(t.get("shorthand"))), int(t.get("x")) * TILE, int(t.get("y")) * TILE)
    for section, layer in (("Buildings", "Buildings"), ("Units", "Units")):
        node = root.find(section)
        for o in node if node is not None else []:
            colour = COLOURS[int(o.get("pId"))]
            out.paste(tile(layer, int(o.get("id")), colour), int(o.get("x")) * TILE, int(o.get("y")) * TILE)
    write_png(out_path, out.scaled(scale) if scale > 1 else out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 1)
