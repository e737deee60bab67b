"""The image strips of the drawn close and minimise buttons.

Each strip holds 26 x 24 frames side by side. A transparent frame is drawn
with its top-left pixel's colour as the transparent key: its background is
the key colour, and its glyph is anti-aliased against the banner colour
(the buttons sit on the banner), so the key never occurs in the glyph.
"""

import raster

FRAME_W = 26
FRAME_H = 24

BANNER = (39, 119, 189)
KEY = (255, 0, 255)
WHITE = (255, 255, 255)

CLOSE_HOVER = (232, 17, 35)
CLOSE_PRESSED = (170, 10, 24)
MIN_HOVER = raster.mix(BANNER, WHITE, 0.22)
MIN_PRESSED = raster.mix(BANNER, (0, 0, 0), 0.22)
DISABLED_GLYPH = raster.mix(BANNER, WHITE, 0.45)

# Below this coverage a glyph-edge pixel of a transparent frame becomes key,
# so no faint banner-coloured fringe shows on lighter parts of a slide.
_KEY_THRESHOLD = 0.12
_SAMPLES = 8


# The glyphs are 9 pixels across, centred on pixel (13, 12); the cross's
# diagonals run through pixel centres so they stay one pixel sharp.
_GLYPH_CX = 13.5
_GLYPH_CY = 12.5


def _cross():
    arm, half_width = 4.0, 0.62
    cx, cy = _GLYPH_CX, _GLYPH_CY
    return raster.union(raster.capsule(cx - arm, cy - arm, cx + arm, cy + arm, half_width),
                        raster.capsule(cx - arm, cy + arm, cx + arm, cy - arm, half_width))


def _dash():
    # one crisp pixel row on the glyph's middle row
    cx, cy = _GLYPH_CX, _GLYPH_CY
    return raster.rounded_rect(cx - 4.5, cy - 0.5, cx + 4.5, cy + 0.5, 0.0)


def _frame(canvas, index, glyph, glyph_colour, background=None):
    """Paints one frame: on background, or transparent (key) when None."""
    left = index * FRAME_W
    inside = glyph[0]
    for y in range(FRAME_H):
        for x in range(FRAME_W):
            c = canvas.coverage(inside, x, y, _SAMPLES)
            if background is None:
                if c < _KEY_THRESHOLD:
                    colour = KEY
                else:
                    colour = raster.mix(BANNER, glyph_colour, c)
            else:
                colour = raster.mix(background, glyph_colour, c)
            canvas.set(left + x, y, colour)


def close_strip():
    """Four frames: normal, hover, pressed, disabled (0 and 3 transparent)."""
    canvas = raster.Canvas(FRAME_W * 4, FRAME_H)
    glyph = _cross()
    _frame(canvas, 0, glyph, WHITE)
    _frame(canvas, 1, glyph, WHITE, CLOSE_HOVER)
    _frame(canvas, 2, glyph, WHITE, CLOSE_PRESSED)
    _frame(canvas, 3, glyph, DISABLED_GLYPH)
    return canvas


def minimize_strip():
    """Three frames: normal (transparent), hover, pressed."""
    canvas = raster.Canvas(FRAME_W * 3, FRAME_H)
    glyph = _dash()
    _frame(canvas, 0, glyph, WHITE)
    _frame(canvas, 1, glyph, WHITE, MIN_HOVER)
    _frame(canvas, 2, glyph, WHITE, MIN_PRESSED)
    return canvas
