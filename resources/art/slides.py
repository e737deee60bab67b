"""The two banner slides (621 x 270): blue gradients with soft light and
geometry, no text. The top-left corner stays calm for the window title,
the top-right for the drawn buttons, the bottom centre for the slide dots.
"""

import math
import random

import raster

WIDTH = 621
HEIGHT = 270
WHITE = (255, 255, 255)

# Areas that stay free of busy detail
_TITLE_AREA = (0, 0, 260, 44)
_BUTTON_AREA = (548, 0, WIDTH, 34)
_DOTS_AREA = (250, 222, 372, HEIGHT)


def _near(area, x, y, margin):
    x0, y0, x1, y1 = area
    return x0 - margin <= x <= x1 + margin and y0 - margin <= y <= y1 + margin


def _calm(x, y, margin=0):
    return any(_near(a, x, y, margin) for a in (_TITLE_AREA, _BUTTON_AREA, _DOTS_AREA))


def _calm_factor(x, y, soft=40.0):
    """1 away from the calm areas, falling smoothly to 0 inside them."""
    factor = 1.0
    for x0, y0, x1, y1 in (_TITLE_AREA, _BUTTON_AREA, _DOTS_AREA):
        dx = max(x0 - x, 0.0, x - x1)
        dy = max(y0 - y, 0.0, y - y1)
        factor = min(factor, raster.smoothstep(0.0, soft, math.hypot(dx, dy)))
    return factor


def _diagonal_gradient(canvas, c0, c1, wx=0.6, wy=0.4):
    def colour(x, y):
        t = wx * x / WIDTH + wy * y / HEIGHT
        return raster.mix(c0, c1, raster.smoothstep(0.0, 1.0, t))

    canvas.fill_field(colour)


def _glow(canvas, cx, cy, radius, colour, strength, squash=1.0):
    def alpha(x, y):
        d = math.hypot(x - cx, (y - cy) / squash) / radius
        return strength * (1.0 - d) ** 2 if d < 1.0 else 0.0

    canvas.paint_field(alpha, colour, (cx - radius, cy - radius * squash,
                                       cx + radius, cy + radius * squash))


def _rays(canvas, ox, oy, angles, spread, reach, strength):
    """Soft light rays fanning out from (ox, oy); angles in degrees, with 0
    pointing right and 90 pointing down."""
    dirs = [math.radians(a) for a in angles]
    half = math.radians(spread) / 2.0

    def alpha(x, y):
        dx, dy = x - ox, y - oy
        dist = math.hypot(dx, dy)
        if dist < 1.0 or dist > reach:
            return 0.0
        ang = math.atan2(dy, dx)
        total = 0.0
        for k, d in enumerate(dirs):
            off = abs((ang - d + math.pi) % (2 * math.pi) - math.pi)
            width = half * (0.6 + 0.4 * ((k * 7) % 5) / 4.0)
            if off < width:
                total += (1.0 - off / width) ** 1.5
        fade = (1.0 - dist / reach) ** 1.2 * raster.smoothstep(0.0, 120.0, dist)
        return strength * min(total, 1.0) * fade * _calm_factor(x, y)

    canvas.paint_field(alpha, WHITE)


def _toward_right(rng, x0, x1):
    """A random x between x0 and x1, denser to the right (where the light is)."""
    return x0 + (x1 - x0) * math.sqrt(rng.random())


def _bokeh(canvas, rng, count, area, radii, strength, rings=0.2):
    """Translucent discs and rings, kept out of the calm areas."""
    placed = 0
    tries = 0
    x0, y0, x1, y1 = area
    while placed < count and tries < count * 50:
        tries += 1
        r = rng.uniform(*radii)
        x, y = _toward_right(rng, x0, x1), rng.uniform(y0, y1)
        if _calm(x, y, r + 6):
            continue
        placed += 1
        if rng.random() < rings:
            shape = raster.ring(x, y, r, 1.0)
            canvas.paint_shape(shape[0], shape[1], WHITE, strength)
        else:
            inner = strength * rng.uniform(0.5, 1.0)

            def alpha(px, py, x=x, y=y, r=r, inner=inner):
                d = math.hypot(px - x, py - y)
                # soft-edged disc, slightly brighter rim
                edge = raster.clamp(r + 0.5 - d)
                rim = raster.smoothstep(r * 0.55, r, d) * 0.5
                return inner * edge * (0.6 + rim)

            canvas.paint_field(alpha, WHITE, (x - r - 2, y - r - 2, x + r + 2, y + r + 2))


def _waves(canvas, layers):
    """Translucent bands filling from a wavy top edge down to the bottom."""
    for base, amp, freq, phase, colour, strength in layers:
        def edge(x, base=base, amp=amp, freq=freq, phase=phase):
            return (base + amp * math.sin(x * freq + phase)
                    + amp * 0.35 * math.sin(x * freq * 2.3 + phase * 1.7))

        def alpha(x, y, edge=edge, strength=strength):
            top = edge(x)
            if y < top - 1.0:
                return 0.0
            cover = raster.clamp(y - top + 0.5)
            return strength * cover * (0.55 + 0.45 * raster.clamp((y - top) / 80.0))

        canvas.paint_field(alpha, colour, (0, base - amp * 1.5 - 2, WIDTH, HEIGHT))


def _ribbon(canvas, count, centre, spread, twist, strength, x_range=(0, WIDTH)):
    """A ribbon of thin flowing lines, like a swept silk band."""
    for k in range(count):
        u = k / (count - 1.0) - 0.5

        def curve(x, u=u):
            t = x / WIDTH
            return (centre(t)
                    + u * spread * math.sin(t * math.pi * twist + 0.6)
                    + 6.0 * math.sin(t * 9.0 + u * 3.0))

        fade = 1.0 - abs(u) * 1.2
        canvas.stroke_curve(curve, x_range, 1.0, WHITE, strength * max(0.25, fade))


def _vignette(canvas, strength):
    """Darkens the outer edges a little, drawing the eye inward."""
    def alpha(x, y):
        dx = (x - WIDTH * 0.55) / (WIDTH * 0.75)
        dy = (y - HEIGHT * 0.45) / (HEIGHT * 0.9)
        return strength * raster.smoothstep(0.55, 1.1, math.hypot(dx, dy))

    canvas.paint_field(alpha, (10, 40, 90))


def slide_one():
    """Flowing light: a soft glow, rays from the top right, a silk ribbon
    and gentle waves along the bottom."""
    rng = random.Random(536)
    canvas = raster.Canvas(WIDTH, HEIGHT)
    _diagonal_gradient(canvas, (30, 98, 172), (44, 142, 214))
    _glow(canvas, 470, 120, 300, (130, 205, 255), 0.45, 0.75)
    _rays(canvas, 600, -50, [105, 114, 121, 131, 140, 148], 5.0, 520, 0.10)
    _ribbon(canvas, 18, lambda t: 215 - 150 * t + 20 * math.sin(t * 5.0), 70.0, 2.2, 0.22)
    _bokeh(canvas, rng, 14, (120, 30, WIDTH - 10, HEIGHT - 20), (4, 30), 0.08)
    _waves(canvas, [
        (226, 9, 0.011, 0.4, (120, 190, 245), 0.16),
        (238, 7, 0.016, 2.1, (150, 210, 250), 0.14),
        (250, 5, 0.021, 4.0, WHITE, 0.10),
    ])
    _vignette(canvas, 0.18)
    return canvas


def _network(canvas, rng, count, area, link, strength):
    """Points joined to their near neighbours: a quiet 'connected' motif."""
    x0, y0, x1, y1 = area
    nodes = []
    tries = 0
    while len(nodes) < count and tries < count * 60:
        tries += 1
        x, y = _toward_right(rng, x0, x1), rng.uniform(y0, y1)
        if _calm(x, y, 12) or any(math.hypot(x - a, y - b) < 34 for a, b, _ in nodes):
            continue
        nodes.append((x, y, rng.uniform(1.4, 3.2)))
    for i, (ax, ay, _) in enumerate(nodes):
        for bx, by, _ in nodes[i + 1:]:
            d = math.hypot(ax - bx, ay - by)
            if d < link:
                shape = raster.capsule(ax, ay, bx, by, 0.45)
                canvas.paint_shape(shape[0], shape[1], WHITE,
                                   strength * (1.0 - d / link), 3)
    for x, y, r in nodes:
        halo = raster.circle(x, y, r * 2.6)
        canvas.paint_shape(halo[0], halo[1], WHITE, strength * 0.5)
        dot = raster.circle(x, y, r)
        canvas.paint_shape(dot[0], dot[1], WHITE, min(1.0, strength * 3.5))


def _cards(canvas, cards):
    """Floating translucent rounded panels with a lighter rim."""
    for cx, cy, w, h, angle, strength in cards:
        rad = math.radians(angle)
        body = raster.rounded_rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 10, rad)
        canvas.paint_shape(body[0], body[1],
                           lambda x, y, cy=cy, h=h: raster.mix(
                               (255, 255, 255), (170, 220, 255),
                               raster.clamp((y - cy + h / 2) / h)),
                           strength)
        rim = raster.difference(
            body, raster.rounded_rect(cx - w / 2 + 1.2, cy - h / 2 + 1.2,
                                      cx + w / 2 - 1.2, cy + h / 2 - 1.2, 8.8, rad))
        canvas.paint_shape(rim[0], rim[1], WHITE, strength * 1.8)


def _rings(canvas, cx, cy, radii, strength):
    for k, r in enumerate(radii):
        shape = raster.ring(cx, cy, r, 1.0)
        canvas.paint_shape(shape[0], shape[1], WHITE, strength * (1.0 - k / (len(radii) + 1.0)))


def slide_two():
    """Connected geometry: a bright source at the right with rings and rays,
    floating panels and a quiet network of points."""
    rng = random.Random(537)
    canvas = raster.Canvas(WIDTH, HEIGHT)
    _diagonal_gradient(canvas, (28, 92, 166), (30, 150, 206), 0.7, 0.3)
    _glow(canvas, 500, 110, 280, (120, 220, 255), 0.50, 0.8)
    _rays(canvas, 500, 110, [150, 175, 200, 215, 240, 300, 330, 20, 45, 75, 100, 125],
          4.0, 420, 0.06)
    _rings(canvas, 500, 110, [46, 78, 114, 156, 204], 0.16)
    _cards(canvas, [
        (420, 150, 120, 78, -12, 0.10),
        (548, 186, 84, 60, 10, 0.12),
        (470, 70, 58, 40, 18, 0.09),
    ])
    _network(canvas, rng, 26, (40, 50, WIDTH - 20, HEIGHT - 30), 110, 0.22)
    _waves(canvas, [
        (232, 8, 0.009, 1.3, (110, 200, 245), 0.14),
        (246, 6, 0.018, 3.2, WHITE, 0.08),
    ])
    _vignette(canvas, 0.18)
    return canvas
