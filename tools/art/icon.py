"""The program's icon: the headquarters keep with the first player's flag on
a field of grass. It is drawn anew at every size from shapes in a 32-unit
square, so the large icons are sharp rather than enlarged pixels."""

from raster import Canvas

ICON_SIZES = (32, 64, 128, 256)

OUTLINE = (24, 22, 28, 255)
GRASS = (82, 140, 64, 255)
GRASS_LIGHT = (112, 170, 84, 255)
STONE = (228, 220, 204, 255)
STONE_SHADE = (186, 176, 160, 255)
DARK = (52, 50, 58, 255)
FLAG = (206, 48, 44, 255)


class Scaled:
    """Draws on a canvas in units of 1/32 of its side."""

    def __init__(self, canvas):
        self.canvas = canvas
        self.s = canvas.width / 32.0

    def rect(self, x0, y0, x1, y1, colour):
        s = self.s
        self.canvas.rect(x0 * s, y0 * s, x1 * s, y1 * s, colour)

    def round_rect(self, x0, y0, x1, y1, r, colour):
        s = self.s
        self.canvas.round_rect(x0 * s, y0 * s, x1 * s, y1 * s, r * s, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        s = self.s
        self.canvas.ellipse(cx * s, cy * s, rx * s, ry * s, colour)

    def polygon(self, points, colour):
        self.canvas.polygon([(x * self.s, y * self.s) for x, y in points], colour)

    def line(self, x0, y0, x1, y1, width, colour):
        s = self.s
        self.canvas.line(x0 * s, y0 * s, x1 * s, y1 * s, width * s, colour)


def crenellated(x0, x1, top, merlons):
    """The rectangles of a crenellated wall: its body and the merlons on top."""
    width = (x1 - x0) / (2 * merlons - 1)
    parts = [(x0, top, x1, 27.5)]
    for i in range(merlons):
        left = x0 + 2 * i * width
        parts.append((left, top - 2.2, left + width, top))
    return parts


def make_icon(size):
    c = Scaled(Canvas(size, size))
    c.round_rect(0.5, 0.5, 31.5, 31.5, 6, OUTLINE)
    c.round_rect(1.3, 1.3, 30.7, 30.7, 5.3, GRASS)
    c.round_rect(1.3, 1.3, 30.7, 16, 5.3, GRASS_LIGHT)
    c.rect(1.3, 10, 30.7, 16, GRASS_LIGHT)
    c.ellipse(16, 28, 13, 2.6, (0, 0, 0, 70))

    towers = crenellated(4.5, 11.5, 10, 3) + crenellated(20.5, 27.5, 10, 3)
    wall = crenellated(10.5, 21.5, 14.5, 3)
    # Outlines first, as shapes a little larger, so that the pieces share one
    # silhouette; then the pieces over them.
    o = 0.9
    for x0, y0, x1, y1 in towers + wall:
        c.rect(x0 - o, y0 - o, x1 + o, y1 + o, OUTLINE)
    c.line(16, 3, 16, 12.3, 1.1 + 2 * o, OUTLINE)
    c.polygon([(16.5, 2.2 - o), (25 + 1.5 * o, 4.8), (16.5, 7.6 + o)], OUTLINE)
    for x0, y0, x1, y1 in wall:
        c.rect(x0, y0, x1, y1, STONE_SHADE)
    for x0, y0, x1, y1 in towers:
        c.rect(x0, y0, x1, y1, STONE)
    c.rect(4.5, 24.5, 11.5, 27.5, STONE_SHADE)
    c.rect(20.5, 24.5, 27.5, 27.5, STONE_SHADE)
    for x in (7.2, 23.2):
        c.rect(x, 13.5, x + 1.6, 18, DARK)
    c.round_rect(13, 18.5, 19, 28.4, 3, OUTLINE)
    c.round_rect(13.8, 19.3, 18.2, 27.5, 2.2, DARK)
    c.line(16, 3, 16, 12.3, 1.1, DARK)
    c.polygon([(16.5, 2.2), (25, 4.8), (16.5, 7.6)], FLAG)
    return c.canvas
