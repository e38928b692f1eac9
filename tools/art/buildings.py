"""The building sheet: pale stone and plaster with dark outlines, so that the
owner's colour tints walls, roofs and flags alike."""

from layout import BUILDING_COLUMNS, BUILDING_ROWS, BUILDING_TILES, TILE
from raster import Canvas
from units import DARK, GLASS, LIGHT, MID, OUTLINE, SHADE, WHITE

ROOF = (196, 192, 188, 255)
ROOF_DARK = (150, 146, 144, 255)


def part(c, paint):
    """Draws one piece of a building on its own layer and outlines it, so that
    walls, towers and roofs stay apart under the tint."""
    layer = Canvas(TILE, TILE)
    paint(layer)
    layer.outline(OUTLINE)
    c.paste(layer, 0, 0)


def plot(c):
    """The paved ground the building stands on; it takes the tint as well."""
    c.round_rect(1.5, 19, 30.5, 30.5, 3, (206, 204, 198, 255))
    c.round_rect(1.5, 27, 30.5, 30.5, 3, SHADE)


def flag(c, x, y, length=7):
    c.line(x, y, x, y + 10, 1.0, DARK)
    c.polygon([(x + 0.5, y), (x + length, y + 1.8), (x + 0.5, y + 4.2)], WHITE)


def windows(c, xs, y0, y1):
    for x in xs:
        c.rect(x, y0, x + 1.8, y1, GLASS)


def crenels(c, x0, x1, y, colour):
    x = x0
    while x + 2 <= x1 + 0.01:
        c.rect(x, y - 2, x + 2, y, colour)
        x += 3.5


def headquarters(c):
    part(c, plot)

    def keep(p):
        p.rect(7, 11, 25, 27, LIGHT)
        crenels(p, 7, 25, 11, LIGHT)
        p.rect(7, 24, 25, 27, SHADE)
        p.rect(10, 14, 11.5, 17, DARK)
        p.rect(20.5, 14, 22, 17, DARK)
        p.rect(15.4, 6, 16.6, 11, DARK)
        flag(p, 16, 0.5, 9)

    part(c, keep)
    for x0 in (2.5, 23):

        def tower(p, x0=x0):
            p.rect(x0, 8, x0 + 6.5, 28, WHITE)
            p.rect(x0, 24.5, x0 + 6.5, 28, SHADE)
            crenels(p, x0, x0 + 6.5, 8, WHITE)
            p.rect(x0 + 2.5, 13, x0 + 4, 16.5, DARK)

        part(c, tower)
    part(c, lambda p: p.round_rect(12.5, 17.5, 19.5, 28, 3.2, DARK))  # gate
    c.rect(15.8, 18.5, 16.2, 28, MID)


def house(c, x, y, w, h, roof_h):
    def walls(p):
        p.rect(x, y, x + w, y + h, LIGHT)
        p.rect(x, y + h - 2.5, x + w, y + h, SHADE)
        p.rect(x + w / 2 - 1.2, y + h - 5, x + w / 2 + 1.2, y + h, DARK)  # door

    def roof(p):
        p.polygon([(x - 1.5, y + 1), (x + w / 2, y - roof_h), (x + w + 1.5, y + 1)], ROOF)
        p.polygon([(x + w / 2, y - roof_h), (x + w + 1.5, y + 1), (x + w / 2, y + 1)], ROOF_DARK)

    part(c, walls)
    part(c, roof)


def village(c):
    part(c, plot)
    part(c, lambda p: (p.rect(10.5, 6, 12.5, 10, MID), p.circle(11.5, 4.2, 1.6, (236, 236, 236, 200))))
    house(c, 3.5, 14, 11, 9, 6)
    windows(c, (5.5,), 16.5, 18.5)
    house(c, 17, 18, 11.5, 9, 6)
    windows(c, (19, 25), 20.5, 22.5)


def city(c):
    part(c, plot)

    def left(p):
        p.rect(2.5, 12, 12, 28, LIGHT)
        p.rect(2.5, 9.5, 12, 12, SHADE)
        for y in (15, 20):
            windows(p, (4.5, 8), y, y + 2.2)

    def right(p):
        p.rect(20, 14, 29.5, 28, LIGHT)
        p.rect(20, 11.5, 29.5, 14, SHADE)
        for y in (16.5, 21.5):
            windows(p, (22.5, 26), y, y + 2.2)

    def tower(p):
        p.rect(11.5, 6, 20.5, 28, WHITE)
        p.polygon([(10.5, 6.2), (16, 1), (21.5, 6.2)], ROOF)
        for y in (9, 14, 19):
            windows(p, (13.5, 16.8), y, y + 2.5)
        p.rect(14.3, 24, 17.7, 28, DARK)

    part(c, left)
    part(c, right)
    part(c, tower)


def monument(c):
    part(c, plot)

    def plinth(p):
        p.rect(7, 22.5, 25, 28, LIGHT)
        p.rect(7, 25.5, 25, 28, SHADE)

    def step(p):
        p.rect(10, 19, 22, 22.5, WHITE)

    def obelisk(p):
        p.polygon([(12.8, 19), (14.6, 4.5), (17.4, 4.5), (19.2, 19)], WHITE)
        p.polygon([(16, 4.5), (17.4, 4.5), (19.2, 19), (16, 19)], SHADE)
        p.polygon([(14.6, 4.5), (16, 1), (17.4, 4.5)], LIGHT)
        p.circle(16, 11, 1.7, (232, 204, 96, 255))

    for x in (3.5, 24.5):

        def brazier(p, x=x):
            p.rect(x, 17, x + 4, 23, SHADE)
            p.polygon([(x - 0.5, 17), (x + 2, 12.5), (x + 4.5, 17)], (238, 196, 90, 255))

        part(c, brazier)
    part(c, plinth)
    part(c, step)
    part(c, obelisk)


def barracks(c):
    part(c, plot)

    def hall(p):
        p.rect(2.5, 13, 29.5, 27, LIGHT)
        p.rect(2.5, 24, 29.5, 27, SHADE)
        windows(p, (5, 8.5, 23, 26.5), 16, 19)
        flag(p, 27.5, 0.5)

    def roof(p):
        p.polygon([(1, 13.5), (6, 7.5), (26, 7.5), (31, 13.5)], ROOF)
        p.polygon([(16, 7.5), (26, 7.5), (31, 13.5), (16, 13.5)], ROOF_DARK)
        p.line(13.5, 8.5, 18.5, 12.8, 1.0, DARK)  # crossed swords
        p.line(18.5, 8.5, 13.5, 12.8, 1.0, DARK)

    part(c, hall)
    part(c, roof)
    part(c, lambda p: p.round_rect(12, 17, 20, 27, 1.5, DARK))
    c.rect(15.8, 17.5, 16.2, 27, MID)


def harbour(c):
    def crane(p):
        p.rect(24, 6, 26, 28, SHADE)
        p.line(25, 6.5, 31, 9.5, 1.6, LIGHT)
        p.line(25, 6.5, 21.5, 9.5, 1.2, LIGHT)
        p.line(30.5, 9.5, 30.5, 16, 0.6, DARK)
        p.rect(28.5, 16, 32, 19, WHITE)

    def walls(p):
        p.rect(3.5, 12, 20.5, 27, LIGHT)
        p.rect(3.5, 24, 20.5, 27, SHADE)
        p.rect(8.5, 17, 15.5, 27, DARK)
        p.rect(8.5, 17, 15.5, 18.5, MID)

    def roof(p):
        p.polygon([(2, 12.5), (12, 5.5), (22, 12.5)], ROOF)
        p.polygon([(12, 5.5), (22, 12.5), (12, 12.5)], ROOF_DARK)
        flag(p, 5, 0.5)

    part(c, crane)
    part(c, walls)
    part(c, roof)
    part(c, lambda p: p.round_rect(23, 25.5, 28, 29, 1, MID))


def airfield(c):
    def runway(p):
        p.round_rect(1, 23.5, 31, 30.5, 2, (206, 204, 198, 255))
        for x in (4, 11, 18, 25):
            p.rect(x, 26.5, x + 4, 27.5, WHITE)

    def hangar(p):
        p.ellipse(14, 14, 10.5, 8, WHITE)
        p.rect(3.5, 14, 24.5, 24, LIGHT)
        p.rect(3.5, 21.5, 24.5, 24, SHADE)
        p.round_rect(8, 14.5, 20, 24, 1.5, DARK)
        for x in (11, 14, 17):
            p.rect(x, 15, x + 0.5, 24, MID)

    def sock(p):
        p.line(27.5, 8, 27.5, 23, 1.0, DARK)
        p.polygon([(28, 8), (31.5, 9.3), (31.5, 11), (28, 11.5)], WHITE)

    part(c, runway)
    part(c, hangar)
    part(c, sock)


PAINTERS = {
    "headquarters": headquarters,
    "village": village,
    "city": city,
    "monument": monument,
    "barracks": barracks,
    "harbour": harbour,
    "airfield": airfield,
}


def make_building(name):
    figure = Canvas(TILE, TILE)
    PAINTERS[name](figure)
    return figure


def make_sheet():
    sheet = Canvas(BUILDING_COLUMNS * TILE, BUILDING_ROWS * TILE)
    for name, (col, row) in BUILDING_TILES.items():
        sheet.paste(make_building(name), col * TILE, row * TILE)
    return sheet
