"""Overlays, cursors and panels: the pictures the match, menus and console
draw on top of the map."""

import math
import random

from raster import Canvas, fractal, mix

TILE = 32
INK = (28, 24, 30, 255)
PARCHMENT_DARK = (222, 206, 168, 255)
PARCHMENT_LIGHT = (246, 236, 206, 255)
GOLD = (196, 150, 62, 255)
GOLD_LIGHT = (236, 200, 110, 255)


def fog():
    """Dark, see-through veil over cells the player cannot see."""
    c = Canvas(TILE, TILE)
    noise = fractal(71)
    for y in range(TILE):
        for x in range(TILE):
            n = noise(x, y)
            c.set(x, y, (14 + 10 * n, 16 + 10 * n, 32 + 14 * n, 150 + 20 * n))
    return c


def path_marker():
    c = Canvas(TILE, TILE)
    c.circle(16, 16, 6.5, (40, 30, 10, 200))
    c.circle(16, 16, 5.0, (250, 222, 110, 240))
    c.circle(14.8, 14.8, 1.8, (255, 250, 220, 255))
    return c


def tinted_square(fill, edge):
    c = Canvas(TILE, TILE)
    c.rect(0, 0, 32, 32, fill)
    c.rect(1, 1, 31, 2, edge)
    c.rect(1, 30, 31, 31, edge)
    c.rect(1, 2, 2, 30, edge)
    c.rect(30, 2, 31, 30, edge)
    return c


def ambush():
    c = Canvas(TILE, TILE)
    c.rect(0, 0, 32, 32, (190, 60, 20, 70))
    for k in range(-32, 40, 8):
        c.line(k, 32, k + 32, 0, 1.6, (240, 110, 40, 150))
    c.rect(1, 1, 31, 2, (255, 140, 60, 200))
    c.rect(1, 30, 31, 31, (255, 140, 60, 200))
    c.rect(1, 2, 2, 30, (255, 140, 60, 200))
    c.rect(30, 2, 31, 30, (255, 140, 60, 200))
    return c


def selected():
    """The square under the map cursor: a bright frame with corner brackets."""
    c = Canvas(TILE, TILE)
    c.rect(0, 0, 32, 32, (255, 255, 255, 36))
    frame = (255, 246, 200, 235)
    for x0, y0, x1, y1 in [(0, 0, 32, 1.5), (0, 30.5, 32, 32), (0, 0, 1.5, 32), (30.5, 0, 32, 32)]:
        c.rect(x0, y0, x1, y1, frame)
    dark = (30, 26, 20, 200)
    for sx in (0, 1):
        for sy in (0, 1):
            x = 1.5 + sx * 21
            y = 1.5 + sy * 21
            c.rect(x if sx == 0 else x + 6.5, y, (x + 2) if sx == 0 else x + 8.5, y + 8.5, dark)
            c.rect(x, y if sy == 0 else y + 6.5, x + 8.5, (y + 2) if sy == 0 else y + 8.5, dark)
    return c


def pointer_down(c, ox, bob):
    """A gauntlet-like arrow pointing down; its tip is the bottom centre."""
    tip = 31 - bob
    shape = [
        (ox + 16, tip),
        (ox + 26, tip - 11),
        (ox + 20.5, tip - 11),
        (ox + 20.5, tip - 25),
        (ox + 11.5, tip - 25),
        (ox + 11.5, tip - 11),
        (ox + 6, tip - 11),
    ]
    c.polygon([(x + 1.2, y + 1.2) for x, y in shape], (0, 0, 0, 90))
    c.polygon(shape, (248, 230, 140, 255))
    c.polygon([(ox + 16, tip), (ox + 16, tip - 25), (ox + 20.5, tip - 25), (ox + 20.5, tip - 11), (ox + 26, tip - 11)], (218, 176, 70, 255))


def cursor_animation(frames=6):
    sheet = Canvas(TILE * frames, TILE)
    for f in range(frames):
        frame = Canvas(TILE, TILE)
        bob = 2.5 * (1 - math.cos(2 * math.pi * f / frames)) / 2 * 1.6
        pointer_down(frame, 0, bob)
        frame.outline(INK)
        sheet.paste(frame, f * TILE, 0)
    return sheet


def menu_cursor(frames=4):
    """A right-pointing arrow that nudges towards the chosen item."""
    sheet = Canvas(TILE * frames, TILE)
    for f in range(frames):
        frame = Canvas(TILE, TILE)
        dx = 3.0 * (1 - math.cos(2 * math.pi * f / frames)) / 2
        shape = [(4 + dx, 5), (28 + dx, 16), (4 + dx, 27), (10 + dx, 16)]
        frame.polygon(shape, (250, 232, 150, 255))
        frame.polygon([(4 + dx, 5), (28 + dx, 16), (10 + dx, 16)], (255, 248, 210, 255))
        frame.outline(INK)
        sheet.paste(frame, f * TILE, 0)
    return sheet


EMBLEM = 12


def emblems():
    """Players 1 to 4 told apart by shape: a circle, a square, a triangle and
    a diamond, one 12-pixel frame each. White inside a dark rim, so that the
    game's tint in the player's colour shows on them and the rim keeps the
    shape readable on any ground."""
    c = Canvas(EMBLEM * 4, EMBLEM)
    white = (255, 255, 255, 255)
    shapes = []
    circle = Canvas(EMBLEM, EMBLEM)
    circle.circle(6, 6, 4.6, white)
    shapes.append(circle)
    square = Canvas(EMBLEM, EMBLEM)
    square.rect(2, 2, 10, 10, white)
    shapes.append(square)
    triangle = Canvas(EMBLEM, EMBLEM)
    triangle.polygon([(6, 1.2), (10.9, 10), (1.1, 10)], white)
    shapes.append(triangle)
    diamond = Canvas(EMBLEM, EMBLEM)
    diamond.polygon([(6, 0.9), (11.1, 6), (6, 11.1), (0.9, 6)], white)
    shapes.append(diamond)
    for i, shape in enumerate(shapes):
        shape.outline((20, 16, 22, 255))
        c.paste(shape, i * EMBLEM, 0)
    return c


def pixel(colour):
    return Canvas(1, 1, colour)


def parchment(w, h, border, seed):
    c = Canvas(w, h)
    noise = fractal(seed, 32)
    rng = random.Random(seed)
    for y in range(h):
        for x in range(w):
            n = noise(x, y) * 0.7 + rng.random() * 0.3
            c.set(x, y, mix(PARCHMENT_DARK, PARCHMENT_LIGHT, 0.35 + 0.65 * n))
    c.rect(0, 0, w, border, INK)
    c.rect(0, h - border, w, h, INK)
    c.rect(0, 0, border, h, INK)
    c.rect(w - border, 0, w, h, INK)
    inset = border + max(1, border // 2)
    line = max(1, border // 2)
    c.rect(inset, inset, w - inset, inset + line, GOLD)
    c.rect(inset, h - inset - line, w - inset, h - inset, GOLD)
    c.rect(inset, inset, inset + line, h - inset, GOLD)
    c.rect(w - inset - line, inset, w - inset, h - inset, GOLD)
    return c


def info_tab():
    return parchment(128, 128, 4, 81)


def glory_tab():
    c = Canvas(128, 32)
    for y in range(32):
        t = y / 31
        for x in range(128):
            c.set(x, y, mix((250, 230, 160, 255), (226, 190, 100, 255), t))
    c.rect(0, 0, 128, 2, INK)
    c.rect(0, 30, 128, 32, INK)
    c.rect(0, 0, 2, 32, INK)
    c.rect(126, 0, 128, 32, INK)
    c.rect(3, 3, 125, 4, (255, 248, 220, 255))
    # a small coin at the right end
    c.circle(114, 16, 7.5, INK)
    c.circle(114, 16, 6.2, GOLD)
    c.circle(113, 15, 4.2, GOLD_LIGHT)
    c.rect(113, 12, 115, 20, GOLD)
    return c


def card_bar():
    """The band the hand of cards lies on: dark felt with brass edges."""
    c = Canvas(64, 32)
    for y in range(32):
        t = abs(y - 15.5) / 15.5
        for x in range(64):
            c.set(x, y, mix((34, 64, 58, 235), (18, 36, 34, 235), t))
    c.rect(0, 0, 64, 2, GOLD)
    c.rect(0, 30, 64, 32, GOLD)
    c.rect(0, 2, 64, 3, (90, 70, 30, 235))
    c.rect(0, 29, 64, 30, (90, 70, 30, 235))
    return c


def card():
    """A card face: parchment with studded corners. The game writes the card's
    name and cost on it and adds the band and picture of its kind."""
    w, h = 90, 100
    c = Canvas(w, h)
    c.round_rect(0, 0, w, h, 7, INK)
    inner = parchment(w - 6, h - 6, 2, 91)
    mask = Canvas(w - 6, h - 6)
    mask.round_rect(0, 0, w - 6, h - 6, 5, (255, 255, 255, 255))
    for y in range(h - 6):
        for x in range(w - 6):
            p = inner.get(x, y)
            a = mask.get(x, y)[3]
            inner.set(x, y, (p[0], p[1], p[2], a))
    c.paste(inner, 3, 3)
    # a frame for the kind's picture in the middle, and a rule above the cost
    c.ring(45, 64, 20, 18.5, GOLD)
    c.rect(22, 80, 68, 81.5, GOLD)
    for x, y in [(10, 92), (80, 92)]:
        c.circle(x, y, 3, GOLD)
        c.circle(x, y, 1.3, INK)
    return c


# The kinds of card effect, in the order of the game's CardKind: the colour
# of the band and the picture drawn for each.
CARD_KINDS = [
    ("strike", (178, 44, 40, 255)),
    ("guard", (52, 132, 70, 255)),
    ("march", (48, 96, 176, 255)),
    ("riches", (212, 164, 40, 255)),
    ("sabotage", (112, 52, 140, 255)),
    ("promote", (214, 112, 30, 255)),
    ("build", (120, 84, 52, 255)),
]


def _kind_picture(kind, colour):
    c = Canvas(TILE, TILE)
    c.circle(16, 16, 15, INK)
    c.circle(16, 16, 13.5, colour)
    light = mix(colour, (255, 255, 255, 255), 0.75)
    if kind == "strike":  # crossed swords
        for s in (-1, 1):
            c.line(16 - 8 * s, 24, 16 + 8 * s, 8, 2.4, light)
            c.line(16 - 8 * s + 3 * s, 19, 16 - 8 * s + 7 * s, 23, 2.0, GOLD_LIGHT)
    elif kind == "guard":  # a shield with a cross
        c.polygon([(9, 8), (23, 8), (23, 17), (16, 25), (9, 17)], light)
        c.rect(15, 10, 17, 21, colour)
        c.rect(11, 13, 21, 15, colour)
    elif kind == "march":  # a double chevron forward
        for dx in (0, 7):
            c.polygon([(7 + dx, 9), (12 + dx, 9), (19 + dx, 16), (12 + dx, 23), (7 + dx, 23), (14 + dx, 16)], light)
    elif kind == "riches":  # a stack of coins
        for k, y in enumerate((22, 18, 14)):
            c.ellipse(16, y, 8, 3.2, INK)
            c.ellipse(16, y - 0.6, 7, 2.6, GOLD_LIGHT if k % 2 == 0 else light)
    elif kind == "sabotage":  # a torn scroll: two halves apart
        c.polygon([(8, 9), (15, 9), (13, 15), (15, 23), (8, 23)], light)
        c.polygon([(18, 9), (24, 9), (24, 23), (18, 23), (16, 15)], light)
    elif kind == "promote":  # a star above a chevron
        star = []
        for k in range(10):
            r = 6 if k % 2 == 0 else 2.6
            a = -math.pi / 2 + k * math.pi / 5
            star.append((16 + r * math.cos(a), 11 + r * math.sin(a)))
        c.polygon(star, GOLD_LIGHT)
        c.polygon([(8, 20), (16, 15), (24, 20), (24, 24), (16, 19), (8, 24)], light)
    elif kind == "build":  # a small house
        c.polygon([(8, 16), (16, 8), (24, 16)], light)
        c.rect(10, 16, 22, 24, light)
        c.rect(14.5, 19, 17.5, 24, colour)
    return c


def card_kinds():
    """One column per kind: its picture above, its band's colour below."""
    sheet = Canvas(TILE * len(CARD_KINDS), TILE * 2)
    for i, (kind, colour) in enumerate(CARD_KINDS):
        sheet.paste(_kind_picture(kind, colour), i * TILE, 0)
        band = Canvas(TILE, TILE)
        for y in range(TILE):
            band.rect(0, y, TILE, y + 1, mix(colour, (255, 255, 255, 255), 0.25 * (1 - y / (TILE - 1))))
        sheet.paste(band, i * TILE, TILE)
    return sheet


def flash():
    """The blink on a cell where a blow lands: a hot ring and spark."""
    c = Canvas(TILE, TILE)
    c.ring(16, 16, 15, 11, (255, 236, 150, 220))
    c.ring(16, 16, 11, 8.5, (255, 140, 40, 170))
    spark = []
    for k in range(16):
        r = 9 if k % 2 == 0 else 3.5
        a = k * math.pi / 8
        spark.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
    c.polygon(spark, (255, 252, 220, 230))
    return c


def mouse_pointer():
    """The window's mouse pointer: a classic arrow with a gilded edge."""
    c = Canvas(32, 32)
    shape = [(1, 1), (1, 22), (6, 17.5), (10, 26.5), (13.5, 25), (9.5, 16.5), (16, 16.5)]
    c.polygon(shape, (252, 248, 236, 255))
    c.polygon([(1, 1), (16, 16.5), (9.5, 16.5), (13.5, 25), (10, 26.5), (6, 17.5), (4, 19)], (236, 224, 196, 255))
    c.outline((16, 14, 18, 255), threshold=60)
    return c, (1, 1)
