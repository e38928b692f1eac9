"""The unit sheet. Units face right and are drawn in pale greys with dark
outlines: the owner's colour multiplies them, so light parts take the tint
and the outlines stay dark and readable on any ground."""

import math

from layout import TILE, UNIT_COLUMNS, UNIT_ROWS, UNIT_TILES
from raster import Canvas

WHITE = (248, 247, 242, 255)
LIGHT = (224, 222, 216, 255)
SHADE = (182, 180, 176, 255)
MID = (128, 126, 130, 255)
DARK = (52, 50, 58, 255)
OUTLINE = (24, 22, 28, 255)
SKIN = (238, 214, 192, 255)
GLASS = (150, 160, 170, 255)


def finish(figure, shadow=None):
    """Outlines the figure and puts a soft shadow under it."""
    figure.outline(OUTLINE)
    out = Canvas(TILE, TILE)
    if shadow:
        cx, cy, rx, ry = shadow
        out.ellipse(cx, cy, rx, ry, (0, 0, 0, 80))
    out.paste(figure, 0, 0)
    return out


def arc(c, cx, cy, r, a0, a1, width, colour, steps=10):
    pts = [
        (cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
        for i in range(steps + 1)
    ]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, width, colour)


def wheel(c, cx, cy, r):
    c.circle(cx, cy, r, DARK)
    c.circle(cx, cy, r * 0.55, SHADE)
    c.circle(cx, cy, r * 0.2, DARK)


def person(c, x, helmet=True):
    """A standing soldier centred on column x, feet at y 28."""
    c.rect(x - 3.2, 21, x - 0.6, 28, MID)  # legs
    c.rect(x + 0.6, 21, x + 3.2, 28, MID)
    c.rect(x - 3.6, 26.5, x - 0.2, 28.5, DARK)  # boots
    c.rect(x + 0.4, 26.5, x + 3.8, 28.5, DARK)
    c.round_rect(x - 4.5, 12.5, x + 4.5, 22.5, 2.2, LIGHT)  # coat
    c.rect(x - 4.5, 19, x + 4.5, 20.5, DARK)  # belt
    c.rect(x - 0.5, 13, x + 0.5, 19, SHADE)
    c.circle(x + 0.3, 9.3, 3.3, SKIN)
    if helmet:
        c.ellipse(x + 0.1, 7.6, 4.1, 2.6, SHADE)
        c.rect(x - 4.4, 7.8, x + 4.8, 9.0, MID)


def militia(c):
    c.line(21.5, 29, 23.5, 3.5, 1.4, MID)  # spear shaft
    c.polygon([(23.6, 0.8), (25.2, 5.5), (22.2, 5.8)], WHITE)
    person(c, 15.5)
    c.line(16, 15, 22.6, 17.5, 2.6, LIGHT)  # arm holding the spear
    c.circle(22.8, 17.4, 1.4, SKIN)


def ranger(c):
    # a hooded archer with a longbow
    c.rect(12.3, 21, 14.9, 28, MID)
    c.rect(16.1, 21, 18.7, 28, MID)
    c.rect(11.9, 26.5, 15.3, 28.5, DARK)
    c.rect(15.9, 26.5, 19.3, 28.5, DARK)
    c.polygon([(15.5, 4.5), (21.5, 12), (20.5, 23.5), (10.5, 23.5), (9.5, 12)], LIGHT)  # cloak
    c.polygon([(15.5, 4.5), (20, 10.5), (15.5, 22.5), (11, 10.5)], SHADE)
    c.circle(16.3, 10.5, 2.8, SKIN)
    c.polygon([(15.5, 4.0), (20.2, 9.0), (19.6, 11.2), (13.0, 8.4)], WHITE)  # hood
    arc(c, 17.5, 16, 11.5, -1.15, 1.15, 1.5, MID)  # bow
    c.line(21.9, 5.2, 21.9, 26.8, 0.6, DARK)  # string
    c.line(15.5, 16, 22.5, 16, 2.2, LIGHT)  # arm
    c.line(8, 7, 12, 14, 1.2, DARK)  # arrows in the quiver
    c.polygon([(7.0, 5.6), (8.8, 6.3), (7.6, 7.9)], WHITE)


def outrider(c):
    # a light armoured car
    c.polygon([(3, 22), (6, 14), (20, 13), (25, 16), (30, 18), (30, 23), (3, 23)], LIGHT)
    c.polygon([(9, 14), (11, 9.5), (19, 9.5), (21, 13.5)], SHADE)  # cabin
    c.polygon([(12, 13.5), (13, 10.5), (18, 10.5), (19.5, 13.5)], GLASS)
    c.rect(3, 19, 30, 20.2, SHADE)
    c.rect(13, 7.5, 16, 9.5, MID)  # gun mount
    c.line(15, 8.2, 25, 6.2, 1.4, DARK)
    wheel(c, 8.5, 24, 4.2)
    wheel(c, 24, 24, 4.2)


def tank(c):
    c.round_rect(3, 19, 29, 28.5, 4.5, DARK)  # tracks
    for x in (7.5, 12.5, 17.5, 22.5):
        c.circle(x, 24, 2.6, MID)
        c.circle(x, 24, 1.0, DARK)
    c.circle(26.2, 23.5, 2.0, MID)
    c.polygon([(2.5, 20), (5, 15), (27, 15), (30, 20)], LIGHT)  # hull
    c.rect(4, 18.5, 29, 20, SHADE)
    c.round_rect(9, 8.5, 21, 15.5, 3.5, WHITE)  # turret
    c.rect(10, 13.5, 20.5, 15.5, SHADE)
    c.rect(20, 10.8, 31, 13.2, LIGHT)  # barrel
    c.rect(29, 10.2, 31.5, 13.8, SHADE)
    c.round_rect(12, 6.5, 15, 8.8, 1, MID)  # hatch


def mortar(c):
    # a squat field mortar on a two-wheeled carriage
    c.polygon([(4, 24), (16, 19), (18, 21.5), (6, 26.5)], SHADE)  # trail
    c.line(14.5, 20, 23.5, 9.5, 7.5, LIGHT)  # barrel
    c.line(13.5, 18.5, 21.5, 9, 2.0, WHITE)
    c.line(22.5, 8.3, 26.2, 11.6, 3.0, SHADE)  # muzzle ring
    c.ellipse(24.4, 9.9, 1.6, 1.0, DARK)
    c.rect(2.5, 24.5, 6.5, 27.5, MID)  # spade
    wheel(c, 17.5, 23, 5.2)


def siege_gun(c):
    # a long gun on a tracked carriage, for shelling from afar
    c.round_rect(3, 21, 27, 29, 4, DARK)
    for x in (7, 12, 17, 22):
        c.circle(x, 25, 2.4, MID)
    c.polygon([(3, 21.5), (6, 16.5), (25, 16.5), (28, 21.5)], LIGHT)
    c.polygon([(9, 17), (10.5, 11), (19, 11), (21, 17)], SHADE)  # gun shield
    c.polygon([(14, 14.5), (30.5, 4.5), (31.8, 6.8), (15.8, 17)], WHITE)  # long barrel
    c.polygon([(28.6, 4.4), (31.2, 2.9), (32.0, 7.0), (30.0, 8.0)], LIGHT)
    c.circle(15, 14.5, 3.2, LIGHT)
    c.circle(15, 14.5, 1.2, DARK)


def sapper(c):
    # a tunnelling machine with a drill nose: it travels underground
    c.round_rect(3, 21, 22, 28.5, 3.5, DARK)
    for x in (7, 12, 17):
        c.circle(x, 24.8, 2.2, MID)
    c.round_rect(3, 11, 21, 22, 4, LIGHT)  # body
    c.rect(3, 18.5, 21, 20, SHADE)
    c.polygon([(20, 10), (31.5, 16.5), (20, 23)], WHITE)  # drill cone
    for k in range(4):
        x = 21.5 + k * 2.6
        d = 6.2 - k * 1.5
        c.line(x, 16.5 - d, x + 1.6, 16.5 + d, 1.0, MID)
    c.round_rect(6, 6.5, 14, 12, 2, SHADE)  # cab
    c.rect(8, 8, 12.5, 10.5, GLASS)
    c.line(4, 7, 4, 12, 1.6, MID)  # exhaust
    c.circle(4, 5.2, 1.6, SHADE)


def waves(c, y):
    for x in (2, 11, 20, 27):
        arc(c, x + 2.5, y + 2.5, 2.6, math.pi * 1.1, math.pi * 1.9, 1.0, WHITE, 6)


def gunboat(c):
    c.polygon([(2, 17), (28, 17), (31, 15), (27, 25), (6, 25)], LIGHT)  # hull
    c.polygon([(6, 25), (27, 25), (28.5, 21.5), (4.3, 21.5)], SHADE)
    c.rect(9, 10.5, 19, 17, WHITE)  # cabin
    for x in (11, 14.5):
        c.rect(x, 12.5, x + 2.2, 14.5, GLASS)
    c.rect(16, 6, 18, 10.5, MID)  # mast
    c.line(17, 6.5, 12, 10.5, 0.8, DARK)
    c.round_rect(21, 13, 26, 17, 1.5, SHADE)  # bow gun
    c.rect(25, 14, 30.5, 15.6, DARK)
    waves(c, 25)


def ironclad(c):
    c.polygon([(1, 18), (29, 18), (31.5, 16), (28, 26), (4, 26)], LIGHT)
    c.polygon([(4, 26), (28, 26), (29.6, 22), (2.6, 22)], SHADE)
    c.rect(5, 14, 24, 18, SHADE)  # deck house
    c.rect(11, 6.5, 14.5, 14, MID)  # funnel
    c.rect(11, 6.5, 14.5, 8, DARK)
    c.circle(10, 4.0, 2.0, (235, 235, 235, 200))  # smoke
    c.circle(7, 2.5, 1.6, (235, 235, 235, 170))
    c.round_rect(17, 10, 24, 15, 2, WHITE)  # turret
    c.rect(23, 11.5, 31, 13.2, DARK)
    c.round_rect(4, 11, 9, 15, 1.5, WHITE)
    c.rect(1, 12.2, 5, 13.6, DARK)
    for x in (7, 12, 17, 22):
        c.circle(x, 20, 0.9, DARK)  # portholes
    waves(c, 26)


def gyrocopter(c):
    c.line(3, 14, 14, 16, 1.8, SHADE)  # tail boom
    c.polygon([(1.5, 10.5), (4.5, 13.5), (4, 16.5), (1.5, 16.5)], LIGHT)  # tail fin
    c.ellipse(18, 16, 8, 5.2, LIGHT)  # body
    c.ellipse(21, 14.5, 3.6, 2.8, GLASS)
    c.rect(15, 6.5, 17, 11.5, MID)  # rotor mast
    c.ellipse(16, 6.5, 14, 1.4, SHADE)  # rotor
    c.line(13, 21, 24, 21, 1.2, DARK)  # skids
    c.line(15, 19.5, 14.5, 21, 1.0, DARK)
    c.line(21, 19.5, 21.5, 21, 1.0, DARK)
    c.rect(24.5, 17, 29, 18.2, DARK)  # gun


def airship(c):
    c.polygon([(3, 8), (7, 12), (7, 16), (3, 20), (1.5, 14)], SHADE)  # fins
    c.ellipse(16, 12, 14, 7.5, LIGHT)  # envelope
    c.ellipse(17, 9.6, 11, 3.5, WHITE)
    for x in (10, 16, 22):
        c.line(x, 4.8, x, 19.2, 0.7, SHADE)
    c.line(12, 19, 13.5, 22.5, 0.9, DARK)  # rigging
    c.line(21, 19, 19.5, 22.5, 0.9, DARK)
    c.round_rect(11.5, 22, 21.5, 26.5, 1.8, SHADE)  # gondola
    for x in (13.5, 16.5, 19.5):
        c.rect(x - 0.7, 23.2, x + 0.7, 24.8, DARK)
    c.polygon([(15, 26.5), (18, 26.5), (16.5, 29)], DARK)  # bomb


PAINTERS = {
    "militia": (militia, (16, 28.5, 7, 2.2)),
    "ranger": (ranger, (16, 28.5, 7, 2.2)),
    "outrider": (outrider, (16, 28, 13, 2.5)),
    "tank": (tank, (16, 28.5, 14, 2.5)),
    "mortar": (mortar, (15, 28, 11, 2.5)),
    "siege_gun": (siege_gun, (15, 29, 13, 2.2)),
    "sapper": (sapper, (16, 28.5, 13, 2.5)),
    "gunboat": (gunboat, None),
    "ironclad": (ironclad, None),
    "gyrocopter": (gyrocopter, (16, 29, 8, 1.8)),
    "airship": (airship, (16, 30, 10, 1.6)),
}


def make_unit(name):
    paint, shadow = PAINTERS[name]
    figure = Canvas(TILE, TILE)
    paint(figure)
    return finish(figure, shadow)


def make_sheet():
    sheet = Canvas(UNIT_COLUMNS * TILE, UNIT_ROWS * TILE)
    for name, (col, row) in UNIT_TILES.items():
        sheet.paste(make_unit(name), col * TILE, row * TILE)
    return sheet
