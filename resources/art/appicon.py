"""The application icon: a blue rounded tile with a white "install" glyph
(an arrow going down into a tray), drawn separately for each size so that
its strokes fall on whole pixels."""

import raster

TOP = (70, 176, 250)
BOTTOM = (22, 94, 176)
WHITE = (255, 255, 255)
_SAMPLES = 8

# Per size, in pixels: tile margin and corner radius; arrow shaft (left,
# right, top), head (base y, half width, tip y); tray (left, top, right,
# bottom, stroke). Strokes fall on whole pixels so small sizes stay crisp.
_METRICS = {
    16: dict(margin=0.0, radius=3.5, shaft=(7, 9, 2), head=(6, 3.5, 10.5),
             tray=(3, 8, 13, 13, 1)),
    32: dict(margin=1.0, radius=7.0, shaft=(14, 18, 5), head=(12, 7.0, 20.5),
             tray=(6, 16, 26, 26, 2)),
    48: dict(margin=1.5, radius=10.5, shaft=(21, 27, 8), head=(19, 10.5, 31.0),
             tray=(9, 24, 39, 39, 3)),
}


def _tile(canvas, size, margin, radius):
    outline = raster.rounded_rect(margin, margin, size - margin, size - margin, radius)

    def colour(x, y):
        return raster.mix(TOP, BOTTOM, raster.clamp((y - margin) / (size - 2 * margin)))

    canvas.paint_shape(outline[0], outline[1], colour, 1.0, _SAMPLES)
    # a soft sheen over the upper part gives the tile some depth
    sheen = raster.intersection(outline, raster.circle(size * 0.5, -size * 0.62, size * 1.08))
    canvas.paint_shape(sheen[0], sheen[1], WHITE, 0.10, _SAMPLES)
    # a faint light rim keeps the tile apart from a blue background
    inner = raster.rounded_rect(margin + 1, margin + 1, size - margin - 1, size - margin - 1,
                                max(0.0, radius - 1))
    rim = raster.difference(outline, inner)
    canvas.paint_shape(rim[0], rim[1], WHITE, 0.22, _SAMPLES)


def _glyph(canvas, m):
    s_left, s_right, s_top = m['shaft']
    base, half, tip = m['head']
    mid = (s_left + s_right) / 2.0
    shaft = raster.rounded_rect(s_left, s_top, s_right, base + 0.5, 0.0)
    head = raster.polygon([(mid - half, base), (mid + half, base), (mid, tip)])
    left, top, right, bottom, stroke = m['tray']
    outer = raster.rounded_rect(left, top, right, bottom, stroke * 0.5)
    hollow = raster.rounded_rect(left + stroke, top - stroke - 1, right - stroke,
                                 bottom - stroke, 0.0)
    tray = raster.difference(outer, hollow)
    glyph = raster.union(shaft, head, tray)
    canvas.paint_shape(glyph[0], glyph[1], WHITE, 1.0, _SAMPLES)


def icon_image(size):
    m = _METRICS[size]
    canvas = raster.Canvas(size, size, (0, 0, 0), 0.0)
    _tile(canvas, size, m['margin'], m['radius'])
    _glyph(canvas, m)
    return canvas


SIZES = sorted(_METRICS)
