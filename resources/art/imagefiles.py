"""Writers for 24-bit BMP files and 32-bit icon files (no imaging library)."""

import struct

_BI_RGB = 0


def _info_header(width, height, bit_count, image_size):
    """BITMAPINFOHEADER (40 bytes); positive height = rows bottom-up."""
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bit_count, _BI_RGB,
                       image_size, 2835, 2835, 0, 0)


def _padded(row_bytes):
    return row_bytes + b'\0' * (-len(row_bytes) % 4)


def bmp24_bytes(rows):
    """A whole .bmp file from rows (top first) of (r, g, b)."""
    height = len(rows)
    width = len(rows[0])
    pixels = b''.join(_padded(bytes(c for r, g, b in row for c in (b, g, r)))
                      for row in reversed(rows))
    header_size = 14 + 40
    file_header = struct.pack('<2sIHHI', b'BM', header_size + len(pixels), 0, 0, header_size)
    return file_header + _info_header(width, height, 24, len(pixels)) + pixels


def _icon_image(rows):
    """One icon image: BITMAPINFOHEADER with doubled height, 32-bit BGRA
    colour rows and the 1-bit AND mask (set where fully transparent)."""
    size = len(rows)
    width = len(rows[0])
    colour = b''.join(bytes(c for r, g, b, a in row for c in (b, g, r, a))
                      for row in reversed(rows))
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray((width + 7) // 8)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += _padded(bytes(bits))
    return _info_header(width, size * 2, 32, len(colour) + len(mask)) + colour + bytes(mask)


def ico_bytes(images):
    """A whole .ico file from square RGBA images, each rows (top first) of
    (r, g, b, a)."""
    blobs = [_icon_image(rows) for rows in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for rows, blob in zip(images, blobs):
        side = len(rows)
        out += struct.pack('<BBBBHHII', side % 256, side % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return out + b''.join(blobs)


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)
