"""A tiny RGBA raster with anti-aliased shapes, enough to draw the game's art.

Only the Python standard library is used. Colours are (r, g, b, a) tuples of
0-255 integers; the canvas keeps floats so that layered translucent shapes
blend without banding.
"""

import math
import random

# Samples per pixel side when a shape is rasterised: 4 x 4 gives smooth edges.
SUPERSAMPLE = 4


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [[float(c) for c in fill] for _ in range(width * height)]

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def set(self, x, y, colour):
        self.pixels[y * self.width + x] = [float(c) for c in colour]

    def blend(self, x, y, colour, coverage=1.0):
        """Composites colour over the pixel with the given coverage (0-1)."""
        if x < 0 or y < 0 or x >= self.width or y >= self.height:
            return
        a = colour[3] / 255.0 * coverage
        if a <= 0.0:
            return
        dst = self.pixels[y * self.width + x]
        da = dst[3] / 255.0
        out_a = a + da * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            dst[i] = (colour[i] * a + dst[i] * da * (1.0 - a)) / out_a
        dst[3] = out_a * 255.0

    def fill(self, inside, bbox, colour):
        """Fills the set of points where inside(x, y) holds, anti-aliased.

        bbox is (x0, y0, x1, y1) in pixels and bounds the search.
        """
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0)))
        y0 = max(0, int(math.floor(y0)))
        x1 = min(self.width, int(math.ceil(x1)) + 1)
        y1 = min(self.height, int(math.ceil(y1)) + 1)
        step = 1.0 / SUPERSAMPLE
        offsets = [(i + 0.5) * step for i in range(SUPERSAMPLE)]
        total = SUPERSAMPLE * SUPERSAMPLE
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(px + ox, py + oy):
                            hits += 1
                if hits:
                    self.blend(px, py, colour, hits / total)

    # Shapes. Coordinates are in pixels; (0, 0) is the top-left corner of
    # the top-left pixel, so a pixel's centre is at (x + 0.5, y + 0.5).

    def ellipse(self, cx, cy, rx, ry, colour):
        def inside(x, y):
            dx = (x - cx) / rx
            dy = (y - cy) / ry
            return dx * dx + dy * dy <= 1.0

        self.fill(inside, (cx - rx, cy - ry, cx + rx, cy + ry), colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), colour)

    def round_rect(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            qx = max(x0 + r - x, 0.0, x - (x1 - r))
            qy = max(y0 + r - y, 0.0, y - (y1 - r))
            return qx * qx + qy * qy <= r * r

        self.fill(inside, (x0, y0, x1, y1), colour)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            # Even-odd rule.
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y):
                    cross = xi + (y - yi) * (xj - xi) / (yj - yi)
                    if x < cross:
                        result = not result
                j = i
            return result

        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def line(self, x0, y0, x1, y1, width, colour):
        """A stroke with round caps."""
        r = width / 2.0
        dx = x1 - x0
        dy = y1 - y0
        length2 = dx * dx + dy * dy

        def inside(x, y):
            if length2 == 0:
                t = 0.0
            else:
                t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            ex = x0 + t * dx - x
            ey = y0 + t * dy - y
            return ex * ex + ey * ey <= r * r

        self.fill(
            inside,
            (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r),
            colour,
        )

    def ring(self, cx, cy, r_outer, r_inner, colour):
        def inside(x, y):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            return r_inner * r_inner <= d2 <= r_outer * r_outer

        self.fill(inside, (cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer), colour)

    # Whole-canvas operations.

    def paste(self, other, ox, oy):
        """Composites another canvas over this one at (ox, oy)."""
        for y in range(other.height):
            for x in range(other.width):
                c = other.get(x, y)
                if c[3] > 0:
                    self.blend(ox + x, oy + y, c)

    def copy(self):
        out = Canvas(self.width, self.height)
        out.pixels = [list(p) for p in self.pixels]
        return out

    def crop(self, x0, y0, w, h):
        out = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                out.set(x, y, self.get(x0 + x, y0 + y))
        return out

    def scaled(self, factor):
        """Nearest-neighbour enlargement by a whole factor."""
        out = Canvas(self.width * factor, self.height * factor)
        for y in range(out.height):
            for x in range(out.width):
                out.set(x, y, self.get(x // factor, y // factor))
        return out

    def outline(self, colour, threshold=100.0):
        """Draws a one-pixel outline around everything opaque, underneath it.

        Pixels whose alpha is at or above threshold count as the figure; every
        clear pixel touching one of them (also diagonally) gets the outline
        colour, and partly covered edge pixels are darkened towards it.
        """
        solid = [p[3] >= threshold for p in self.pixels]
        w, h = self.width, self.height
        ring = []
        for y in range(h):
            for x in range(w):
                if solid[y * w + x]:
                    continue
                near = False
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        nx, ny = x + dx, y + dy
                        if 0 <= nx < w and 0 <= ny < h and solid[ny * w + nx]:
                            near = True
                if near:
                    ring.append((x, y))
        for x, y in ring:
            under = Canvas(1, 1, colour)
            top = self.get(x, y)
            under.blend(0, 0, top)
            self.set(x, y, under.get(0, 0))

    def shade(self, fn):
        """Applies fn(x, y, [r, g, b, a]) -> [r, g, b, a] to every pixel."""
        for y in range(self.height):
            for x in range(self.width):
                i = y * self.width + x
                self.pixels[i] = [float(c) for c in fn(x, y, self.pixels[i])]

    def to_bytes_rgba(self):
        out = bytearray()
        for p in self.pixels:
            for c in p:
                out.append(max(0, min(255, int(round(c)))))
        return bytes(out)


def mix(a, b, t):
    """Linear blend of two colours."""
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def clamp(v, lo=0.0, hi=255.0):
    return max(lo, min(hi, v))


class TileNoise:
    """Value noise that repeats every `period` pixels, so tiles join seamlessly."""

    def __init__(self, seed, period=32, cell=8):
        rng = random.Random(seed)
        self.period = period
        self.cell = cell
        self.n = period // cell
        self.grid = [[rng.random() for _ in range(self.n)] for _ in range(self.n)]

    def at(self, x, y):
        gx = (x / self.cell) % self.n
        gy = (y / self.cell) % self.n
        ix, iy = int(gx), int(gy)
        fx, fy = gx - ix, gy - iy
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        n = self.n
        a = self.grid[iy % n][ix % n]
        b = self.grid[iy % n][(ix + 1) % n]
        c = self.grid[(iy + 1) % n][ix % n]
        d = self.grid[(iy + 1) % n][(ix + 1) % n]
        top = a + (b - a) * fx
        bottom = c + (d - c) * fx
        return top + (bottom - top) * fy


def fractal(seed, period=32):
    """Two octaves of tileable noise, in 0-1."""
    coarse = TileNoise(seed, period, 16 if period % 16 == 0 else 8)
    fine = TileNoise(seed + 1, period, 4)

    def at(x, y):
        return coarse.at(x, y) * 0.65 + fine.at(x, y) * 0.35

    return at
