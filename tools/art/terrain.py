"""The terrain sheet: ground, water (animated along its row), roads."""

import math
import random

from layout import (
    ROAD_EAST,
    ROAD_NORTH,
    ROAD_SOUTH,
    ROAD_WEST,
    TERRAIN_COLUMNS,
    TERRAIN_ROWS,
    TERRAIN_TILES,
    TILE,
    road_tile,
)
from raster import Canvas, clamp, fractal, mix

GRASS_DARK = (78, 128, 58, 255)
GRASS_LIGHT = (118, 168, 78, 255)
SAND_DARK = (206, 184, 128, 255)
SAND_LIGHT = (232, 214, 160, 255)
DIRT_DARK = (160, 128, 88, 255)
DIRT_LIGHT = (192, 162, 116, 255)
SEA_DEEP = (34, 72, 138, 255)
SEA_LIGHT = (52, 100, 170, 255)
SHALLOW_DEEP = (62, 146, 168, 255)
SHALLOW_LIGHT = (98, 184, 190, 255)
WOOD_DARK = (112, 76, 46, 255)
WOOD_LIGHT = (166, 120, 76, 255)

grass_noise = fractal(11)
sand_noise = fractal(23)
dirt_noise = fractal(37)
water_noise = fractal(41)


def jitter(rng, colour, amount):
    d = rng.uniform(-amount, amount)
    return tuple(clamp(c + d) for c in colour[:3]) + (colour[3],)


def ground(tile, noise, dark, light, seed, grain=5.0):
    rng = random.Random(seed)
    for y in range(TILE):
        for x in range(TILE):
            tile.set(x, y, jitter(rng, mix(dark, light, noise(x, y)), grain))


def grass(tile, seed=1):
    ground(tile, grass_noise, GRASS_DARK, GRASS_LIGHT, seed)


def tufts(tile, seed, count, colour=(60, 104, 44, 255)):
    rng = random.Random(seed)
    for _ in range(count):
        x = rng.uniform(4, 28)
        y = rng.uniform(4, 28)
        tile.line(x, y, x - 1.2, y - 3, 1.0, colour)
        tile.line(x + 1, y, x + 1.5, y - 3.2, 1.0, colour)


def flowers(tile, seed):
    rng = random.Random(seed)
    palette = [(240, 236, 200, 255), (236, 200, 70, 255), (220, 120, 150, 255)]
    for _ in range(7):
        x = rng.uniform(4, 28)
        y = rng.uniform(4, 28)
        tile.circle(x, y, 1.1, palette[rng.randrange(len(palette))])


def tree(tile, x, y, r):
    tile.ellipse(x + 1.5, y + r * 0.7, r * 0.95, r * 0.55, (30, 58, 30, 120))  # shadow
    tile.rect(x - 0.8, y, x + 0.8, y + r * 0.9, (92, 64, 40, 255))
    tile.circle(x, y, r, (30, 72, 36, 255))
    tile.circle(x - r * 0.12, y - r * 0.12, r * 0.82, (52, 108, 50, 255))
    tile.circle(x - r * 0.35, y - r * 0.35, r * 0.38, (92, 150, 72, 255))


def pine(tile, x, y, h):
    tile.ellipse(x + 1.5, y + 1, h * 0.35, h * 0.15, (30, 58, 30, 120))
    tile.rect(x - 0.8, y - 2, x + 0.8, y + 1, (92, 64, 40, 255))
    tile.polygon([(x, y - h), (x + h * 0.36, y - 1), (x - h * 0.36, y - 1)], (28, 70, 44, 255))
    tile.polygon([(x, y - h), (x, y - 1), (x - h * 0.36, y - 1)], (50, 102, 62, 255))


def forest(tile):
    grass(tile, 3)
    for x, y, r in [(9, 9, 6.0), (23, 8, 5.5), (16, 17, 6.5), (7, 24, 5.5), (24, 24, 6.0)]:
        tree(tile, x, y, r)


def forest_pines(tile):
    grass(tile, 4)
    for x, y, h in [(8, 13, 12), (22, 11, 13), (15, 22, 13), (26, 27, 11), (6, 29, 10)]:
        pine(tile, x, y, h)


def mound(tile, cx, cy, rx, ry):
    tile.ellipse(cx + 1.5, cy + 1.5, rx, ry, (50, 84, 40, 140))
    tile.ellipse(cx, cy, rx, ry, (128, 150, 74, 255))
    tile.ellipse(cx - rx * 0.2, cy - ry * 0.25, rx * 0.7, ry * 0.6, (150, 172, 92, 255))
    tile.ellipse(cx - rx * 0.35, cy - ry * 0.45, rx * 0.35, ry * 0.3, (176, 194, 116, 255))


def hills(tile):
    grass(tile, 5)
    mound(tile, 11, 12, 9, 7)
    mound(tile, 22, 21, 9, 7.5)
    mound(tile, 8, 25, 6, 4.5)


def peak(tile, cx, base, half, height, snow):
    top = (cx, base - height)
    left = (cx - half, base)
    right = (cx + half, base)
    tile.polygon([top, right, left], (96, 92, 96, 255))
    tile.polygon([top, (cx + half * 0.15, base), left], (150, 146, 148, 255))
    if snow:
        s = 0.32
        tile.polygon(
            [
                top,
                (cx + half * s, base - height * (1 - s)),
                (cx + half * 0.05, base - height * (1 - s) + 2),
                (cx - half * s * 0.4, base - height * (1 - s) - 1),
                (cx - half * s, base - height * (1 - s)),
            ],
            (240, 242, 246, 255),
        )


def mountains(tile):
    grass(tile, 6)
    tile.ellipse(17, 28, 14, 3.5, (40, 70, 36, 130))
    peak(tile, 10, 28, 9, 18, False)
    peak(tile, 19, 29, 12, 26, True)
    peak(tile, 27, 30, 6, 11, False)


def beach(tile):
    ground(tile, sand_noise, SAND_DARK, SAND_LIGHT, 7, 6.0)
    rng = random.Random(8)
    for _ in range(5):
        tile.circle(rng.uniform(3, 29), rng.uniform(3, 29), 0.8, (176, 160, 130, 255))


def water(tile, frame, deep, light, seed, crest):
    """Water whose crests drift with the frame; every frame tiles seamlessly
    and frame 8 would equal frame 0, so the row loops smoothly."""
    rng = random.Random(seed)
    phase = 2 * math.pi * frame / TERRAIN_COLUMNS
    for y in range(TILE):
        for x in range(TILE):
            u = 2 * math.pi * x / TILE
            v = 2 * math.pi * y / TILE
            w = (
                math.sin(u + 2 * v + phase)
                + 0.6 * math.sin(2 * u - v - phase)
                + 0.5 * math.sin(3 * v + u * 0 - 2 * phase)
            )
            t = water_noise(x, y) * 0.6 + (w + 2.1) / 4.2 * 0.4
            c = mix(deep, light, t)
            if w > 1.45:
                c = mix(c, crest, min(1.0, (w - 1.45) * 2.2))
            tile.set(x, y, jitter(rng, c, 2.5))


def sea(tile, frame):
    water(tile, frame, SEA_DEEP, SEA_LIGHT, 9, (150, 190, 230, 255))


def shallows(tile, frame):
    water(tile, frame, SHALLOW_DEEP, SHALLOW_LIGHT, 10, (200, 236, 232, 255))
    # sandbars seen through the water
    for y in range(TILE):
        for x in range(TILE):
            n = sand_noise(x * 2, y * 2)
            if n > 0.66:
                c = tile.get(x, y)
                tile.set(x, y, mix(c, (150, 192, 176, 255), min(0.6, (n - 0.66) * 3)))


def planks(tile, x0, y0, x1, y1, across):
    """A wooden deck; `across` gives the plank direction ('h' or 'v')."""
    tile.rect(x0, y0, x1, y1, WOOD_LIGHT)
    rng = random.Random(int(x0 * 7 + y0 * 13 + x1))
    if across == "v":
        x = x0
        while x < x1:
            tile.rect(x, y0, min(x + 4, x1), y1, jitter(rng, WOOD_LIGHT, 12))
            tile.rect(x + 3.4, y0, min(x + 4, x1), y1, WOOD_DARK)
            x += 4
    else:
        y = y0
        while y < y1:
            tile.rect(x0, y, x1, min(y + 4, y1), jitter(rng, WOOD_LIGHT, 12))
            tile.rect(x0, y + 3.4, x1, min(y + 4, y1), WOOD_DARK)
            y += 4


def bridge(tile, horizontal):
    sea(tile, 0)
    rail = (70, 48, 30, 255)
    if horizontal:
        tile.rect(0, 7, 32, 26, (20, 40, 80, 110))  # shadow on the water
        planks(tile, 0, 7, 32, 25, "v")
        tile.rect(0, 6, 32, 8, rail)
        tile.rect(0, 24, 32, 26, rail)
        for x in (2, 14, 26):
            tile.rect(x, 5, x + 3, 9, rail)
            tile.rect(x, 23, x + 3, 27, rail)
    else:
        tile.rect(7, 0, 26, 32, (20, 40, 80, 110))
        planks(tile, 7, 0, 25, 32, "h")
        tile.rect(6, 0, 8, 32, rail)
        tile.rect(24, 0, 26, 32, rail)
        for y in (2, 14, 26):
            tile.rect(5, y, 9, y + 3, rail)
            tile.rect(23, y, 27, y + 3, rail)


def pier(tile):
    sea(tile, 0)
    tile.rect(3, 3, 31, 31, (20, 40, 80, 110))
    planks(tile, 2, 2, 30, 30, "h")
    for x, y in [(2, 2), (27, 2), (2, 27), (27, 27)]:
        tile.round_rect(x, y, x + 3, y + 3, 1, (70, 48, 30, 255))


def road(tile, mask):
    grass(tile, 1)
    lo, hi = 10.0, 22.0

    def on_road(x, y):
        if lo <= x < hi and lo <= y < hi:
            return True
        if mask & ROAD_NORTH and lo <= x < hi and y < hi:
            return True
        if mask & ROAD_SOUTH and lo <= x < hi and y >= lo:
            return True
        if mask & ROAD_WEST and lo <= y < hi and x < hi:
            return True
        if mask & ROAD_EAST and lo <= y < hi and x >= lo:
            return True
        return False

    rng = random.Random(100 + mask)
    edge = (120, 96, 64, 255)
    for y in range(TILE):
        for x in range(TILE):
            if not on_road(x + 0.5, y + 0.5):
                continue
            border = False
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                inside_tile = 0 <= nx < TILE and 0 <= ny < TILE
                if inside_tile and not on_road(nx + 0.5, ny + 0.5):
                    border = True
            c = mix(DIRT_DARK, DIRT_LIGHT, dirt_noise(x, y))
            tile.set(x, y, edge if border else jitter(rng, c, 6))
    # wheel ruts along each arm
    rut = (150, 120, 84, 255)
    if mask & (ROAD_NORTH | ROAD_SOUTH):
        y0 = 0 if mask & ROAD_NORTH else 12
        y1 = 32 if mask & ROAD_SOUTH else 20
        tile.rect(13, y0, 14, y1, rut)
        tile.rect(18, y0, 19, y1, rut)
    if mask & (ROAD_EAST | ROAD_WEST):
        x0 = 0 if mask & ROAD_WEST else 12
        x1 = 32 if mask & ROAD_EAST else 20
        tile.rect(x0, 13, x1, 14, rut)
        tile.rect(x0, 18, x1, 19, rut)


def make_sheet():
    sheet = Canvas(TERRAIN_COLUMNS * TILE, TERRAIN_ROWS * TILE)
    painters = {
        "plains": lambda t: grass(t, 1),
        "plains_flowers": lambda t: (grass(t, 1), flowers(t, 12)),
        "plains_tufts": lambda t: (grass(t, 1), tufts(t, 13, 6)),
        "forest": forest,
        "forest_pines": forest_pines,
        "hills": hills,
        "mountains": mountains,
        "beach": beach,
        "pier": pier,
        "bridge_h": lambda t: bridge(t, True),
        "bridge_v": lambda t: bridge(t, False),
    }
    for name, paint in painters.items():
        col, row = TERRAIN_TILES[name]
        tile = Canvas(TILE, TILE)
        paint(tile)
        sheet.paste(tile, col * TILE, row * TILE)
    for name, paint in (("shallows", shallows), ("sea", sea)):
        _, row = TERRAIN_TILES[name]
        for frame in range(TERRAIN_COLUMNS):
            tile = Canvas(TILE, TILE)
            paint(tile, frame)
            sheet.paste(tile, frame * TILE, row * TILE)
    for mask in range(16):
        col, row = road_tile(mask)
        tile = Canvas(TILE, TILE)
        road(tile, mask)
        sheet.paste(tile, col * TILE, row * TILE)
    return sheet
