"""A small floating-point RGBA canvas with anti-aliased painting.

Hard-edged shapes are anti-aliased by supersampling: a shape is a predicate
inside(x, y) over continuous pixel coordinates (pixel (i, j) covers the
square [i, i+1) x [j, j+1)), and the share of sub-samples inside it becomes
the coverage. Smooth fields (glows, rays, gradients) give their alpha
directly at the pixel centre.
"""

import math

# 4 x 4 ordered-dither thresholds, centred on zero, in units of one level
_BAYER4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]
_DITHER = [[(v + 0.5) / 16.0 - 0.5 for v in row] for row in _BAYER4]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    """Colour between c0 and c1 (t = 0 gives c0)."""
    return (lerp(c0[0], c1[0], t), lerp(c0[1], c1[1], t), lerp(c0[2], c1[2], t))


def smoothstep(e0, e1, v):
    t = clamp((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


class Canvas:
    """Straight (not premultiplied) RGBA pixels, colours 0..255, alpha 0..1."""

    def __init__(self, width, height, color=(0, 0, 0), alpha=1.0):
        self.width = width
        self.height = height
        n = width * height
        self.r = [float(color[0])] * n
        self.g = [float(color[1])] * n
        self.b = [float(color[2])] * n
        self.a = [float(alpha)] * n

    def blend(self, x, y, color, alpha):
        """Composites colour with the given opacity over pixel (x, y)."""
        if alpha <= 0.0:
            return
        if alpha > 1.0:
            alpha = 1.0
        i = y * self.width + x
        da = self.a[i]
        keep = da * (1.0 - alpha)
        oa = alpha + keep
        if oa <= 0.0:
            return
        self.r[i] = (color[0] * alpha + self.r[i] * keep) / oa
        self.g[i] = (color[1] * alpha + self.g[i] * keep) / oa
        self.b[i] = (color[2] * alpha + self.b[i] * keep) / oa
        self.a[i] = oa

    def set(self, x, y, color, alpha=1.0):
        i = y * self.width + x
        self.r[i], self.g[i], self.b[i] = (float(c) for c in color)
        self.a[i] = alpha

    def get(self, x, y):
        i = y * self.width + x
        return (self.r[i], self.g[i], self.b[i], self.a[i])

    def _clip(self, bbox):
        x0, y0, x1, y1 = bbox
        return (max(0, int(math.floor(x0))), max(0, int(math.floor(y0))),
                min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1))))

    def fill_field(self, color_at, bbox=None):
        """Sets every pixel (in bbox) to color_at(x, y) of its centre, opaque."""
        x0, y0, x1, y1 = self._clip(bbox or (0, 0, self.width, self.height))
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, color_at(x + 0.5, y + 0.5))

    def paint_field(self, alpha_at, color, bbox=None):
        """Blends colour (or color(x, y)) with opacity alpha_at(x, y)."""
        x0, y0, x1, y1 = self._clip(bbox or (0, 0, self.width, self.height))
        color_at = color if callable(color) else None
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                a = alpha_at(cx, cy)
                if a > 0.0:
                    self.blend(x, y, color_at(cx, cy) if color_at else color, a)

    def paint_shape(self, inside, bbox, color, opacity=1.0, samples=4):
        """Blends a hard-edged shape, anti-aliased by samples x samples."""
        x0, y0, x1, y1 = self._clip(bbox)
        offsets = [(k + 0.5) / samples for k in range(samples)]
        total = float(samples * samples)
        color_at = color if callable(color) else None
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(x + ox, y + oy):
                            hits += 1
                if hits:
                    c = color_at(x + 0.5, y + 0.5) if color_at else color
                    self.blend(x, y, c, opacity * hits / total)

    def coverage(self, inside, x, y, samples=4):
        """Share of pixel (x, y) inside the shape."""
        offsets = [(k + 0.5) / samples for k in range(samples)]
        hits = sum(1 for oy in offsets for ox in offsets if inside(x + ox, y + oy))
        return hits / float(samples * samples)

    def stroke_curve(self, curve_y, x_range, width, color, opacity):
        """A thin anti-aliased line y = curve_y(x), using the distance to the
        curve measured across its slope (exact coverage of a straight piece)."""
        xa, xb = x_range
        half = width / 2.0
        for x in range(max(0, int(xa)), min(self.width, int(math.ceil(xb)))):
            cx = x + 0.5
            yc = curve_y(cx)
            slope = (curve_y(cx + 0.5) - curve_y(cx - 0.5))
            norm = math.sqrt(1.0 + slope * slope)
            reach = (half + 1.0) * norm
            for y in range(max(0, int(yc - reach)), min(self.height, int(yc + reach) + 2)):
                d = abs(y + 0.5 - yc) / norm
                a = clamp(half + 0.5 - d)
                if a > 0.0:
                    self.blend(x, y, color, opacity * a)

    def to_rgb_rows(self, background=None, dither=False):
        """Rows (top first) of 8-bit (r, g, b) triples; transparent pixels
        are composited over background when one is given."""
        rows = []
        for y in range(self.height):
            row = []
            drow = _DITHER[y & 3]
            for x in range(self.width):
                r, g, b, a = self.get(x, y)
                if background is not None and a < 1.0:
                    r = lerp(background[0], r, a)
                    g = lerp(background[1], g, a)
                    b = lerp(background[2], b, a)
                off = drow[x & 3] if dither else 0.0
                row.append((_to_byte(r + off), _to_byte(g + off), _to_byte(b + off)))
            rows.append(row)
        return rows

    def to_rgba_rows(self):
        """Rows (top first) of 8-bit (r, g, b, alpha) quadruples."""
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                r, g, b, a = self.get(x, y)
                row.append((_to_byte(r), _to_byte(g), _to_byte(b), _to_byte(a * 255.0)))
            rows.append(row)
        return rows


def _to_byte(v):
    return int(clamp(math.floor(v + 0.5), 0, 255))


# Shape predicates -------------------------------------------------------

def circle(cx, cy, radius):
    r2 = radius * radius
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2,
            (cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1))


def ring(cx, cy, radius, width):
    outer = (radius + width / 2.0) ** 2
    inner = max(0.0, radius - width / 2.0) ** 2
    reach = radius + width
    return (lambda x, y: inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer,
            (cx - reach - 1, cy - reach - 1, cx + reach + 1, cy + reach + 1))


def capsule(x0, y0, x1, y1, radius):
    """A segment from (x0, y0) to (x1, y1) thickened by radius, round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-12
    r2 = radius * radius

    def inside(x, y):
        t = clamp(((x - x0) * dx + (y - y0) * dy) / length2)
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= r2

    return inside, (min(x0, x1) - radius - 1, min(y0, y1) - radius - 1,
                    max(x0, x1) + radius + 1, max(y0, y1) + radius + 1)


def rounded_rect(x0, y0, x1, y1, radius, angle=0.0):
    """An axis-aligned rounded rectangle, optionally turned by angle
    (radians) about its centre."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hw, hh = (x1 - x0) / 2.0, (y1 - y0) / 2.0
    ca, sa = math.cos(angle), math.sin(angle)

    def inside(x, y):
        # into the rectangle's own frame
        px, py = x - cx, y - cy
        u, v = abs(px * ca + py * sa), abs(-px * sa + py * ca)
        if u > hw or v > hh:
            return False
        ex, ey = u - (hw - radius), v - (hh - radius)
        if ex > 0 and ey > 0:
            return ex * ex + ey * ey <= radius * radius
        return True

    reach = math.hypot(hw, hh) + 1
    return inside, (cx - reach, cy - reach, cx + reach, cy + reach)


def polygon(points):
    """A closed polygon (even-odd rule)."""
    n = len(points)

    def inside(x, y):
        result = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return inside, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)


def union(*shapes):
    preds = [s[0] for s in shapes]
    boxes = [s[1] for s in shapes]
    return (lambda x, y: any(p(x, y) for p in preds),
            (min(b[0] for b in boxes), min(b[1] for b in boxes),
             max(b[2] for b in boxes), max(b[3] for b in boxes)))


def difference(shape, cut):
    keep, box = shape
    remove = cut[0]
    return (lambda x, y: keep(x, y) and not remove(x, y)), box


def intersection(shape, other):
    a, box = shape
    b = other[0]
    return (lambda x, y: a(x, y) and b(x, y)), box
