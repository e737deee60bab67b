"""A baseline JPEG writer (JFIF, YCbCr without chroma subsampling, the
standard Huffman tables), in the standard library only: the slides are
stored in the stub as JPEG files, a tenth of their size as bitmaps.

Deterministic: the same pixels and quality always give the same bytes.
"""

import math
import struct

# Quantization tables of the JPEG standard (Annex K.1), row by row.
_LUMA_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
_CHROMA_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99]

# Zig-zag order: the row-major index of the k-th coefficient.
_ZIGZAG = sorted(range(64), key=lambda i: (i // 8 + i % 8,
                                           (i // 8) if (i // 8 + i % 8) % 2 else (i % 8)))

# Huffman tables of the JPEG standard (Annex K.3): code counts per length
# 1..16, then the symbols.
_DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
_DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
_AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    '01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282'
    '090a161718191a25262728292a3435363738393a434445464748494a535455565758595a63'
    '6465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5a6'
    'a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6'
    'e7e8e9eaf1f2f3f4f5f6f7f8f9fa'))
_AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    '000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a'
    '162434e125f11718191a262728292a35363738393a434445464748494a535455565758595a'
    '636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3a4'
    'a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5'
    'e6e7e8e9eaf2f3f4f5f6f7f8f9fa'))

_COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2
         for x in range(8)] for u in range(8)]


def _scaled(table, quality):
    """The table for a quality of 1..100, as the IJG library scales it."""
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(max((q * scale + 50) // 100, 1), 255) for q in table]


def _codes(table):
    """{symbol: (code, length)} of a table of counts and symbols."""
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.bits = 0

    def write(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.bits += length
        while self.bits >= 8:
            self.bits -= 8
            byte = (self.acc >> self.bits) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # byte stuffing
        self.acc &= (1 << self.bits) - 1

    def flush(self):
        if self.bits:
            self.write(0x7F, 8 - self.bits)  # pad with one bits


def _forward_dct(block):
    """8 x 8 samples (row-major) to coefficients, separably."""
    rows = [[sum(c * s for c, s in zip(_COS[u], block[y * 8:y * 8 + 8])) for u in range(8)]
            for y in range(8)]
    return [sum(_COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def _magnitude(value):
    """(category, bits) of a coefficient or difference."""
    size = abs(value).bit_length()
    return size, (value if value >= 0 else value + (1 << size) - 1)


def _encode_block(writer, coefficients, quant, previous_dc, dc_codes, ac_codes):
    q = [int(round(coefficients[i] / quant[i])) for i in _ZIGZAG]
    size, bits = _magnitude(q[0] - previous_dc)
    writer.write(*dc_codes[size])
    writer.write(bits, size)
    run = 0
    for value in q[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.write(*ac_codes[0xF0])
            run -= 16
        size, bits = _magnitude(value)
        writer.write(*ac_codes[(run << 4) | size])
        writer.write(bits, size)
        run = 0
    if run:
        writer.write(*ac_codes[0x00])
    return q[0]


def _planes(rows):
    """Y, Cb and Cr planes (level-shifted floats) padded to whole blocks by
    repeating the last column and row."""
    height, width = len(rows), len(rows[0])
    padded_w, padded_h = -(-width // 8) * 8, -(-height // 8) * 8
    planes = ([], [], [])
    for y in range(padded_h):
        row = rows[min(y, height - 1)]
        for x in range(padded_w):
            r, g, b = row[min(x, width - 1)]
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128.0)
            planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    return planes, padded_w, padded_h


def _segment(marker, payload):
    return struct.pack('>BBH', 0xFF, marker, len(payload) + 2) + payload


def jpeg_bytes(rows, quality):
    """A whole .jpg file from rows (top first) of (r, g, b)."""
    height, width = len(rows), len(rows[0])
    quants = (_scaled(_LUMA_QUANT, quality), _scaled(_CHROMA_QUANT, quality))
    dc = (_codes(_DC_LUMA), _codes(_DC_CHROMA))
    ac = (_codes(_AC_LUMA), _codes(_AC_CHROMA))
    planes, padded_w, padded_h = _planes(rows)

    writer = _BitWriter()
    previous = [0, 0, 0]
    for by in range(0, padded_h, 8):
        for bx in range(0, padded_w, 8):
            for c in range(3):
                plane = planes[c]
                block = [plane[(by + y) * padded_w + bx + x] for y in range(8) for x in range(8)]
                table = 0 if c == 0 else 1
                previous[c] = _encode_block(writer, _forward_dct(block), quants[table], previous[c],
                                            dc[table], ac[table])
    writer.flush()

    out = b'\xff\xd8'
    out += _segment(0xE0, b'JFIF\0' + struct.pack('>BBBHHBB', 1, 1, 0, 1, 1, 0, 0))
    for table_id, quant in enumerate(quants):
        out += _segment(0xDB, bytes([table_id]) + bytes(quant[i] for i in _ZIGZAG))
    out += _segment(0xC0, struct.pack('>BHHB', 8, height, width, 3)
                    + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for table_class, table_id, (counts, symbols) in ((0, 0, _DC_LUMA), (1, 0, _AC_LUMA),
                                                     (0, 1, _DC_CHROMA), (1, 1, _AC_CHROMA)):
        out += _segment(0xC4, bytes([(table_class << 4) | table_id]) + bytes(counts) + bytes(symbols))
    out += _segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    return out + bytes(writer.out) + b'\xff\xd9'
