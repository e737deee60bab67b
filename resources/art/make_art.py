#!/usr/bin/env python3
"""Regenerates the installer's artwork from code (Python 3 standard library
only): the icon, the drawn-button strips and the banner slides that
resources/setup.rc compiles in. The slides are stored as JPEG files (the
stub decodes them into 24-bit bitmaps), the rest as bitmaps and an icon.

    python3 resources/art/make_art.py [output directory]

The output directory defaults to this script's own. With --preview the
images are also written as PNG files through ImageMagick's `convert`
(when present) to look at them.
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import appicon  # noqa: E402
import buttons  # noqa: E402
import imagefiles  # noqa: E402
import jpeg  # noqa: E402
import slides  # noqa: E402


def _write_bmp(directory, name, canvas, dither):
    path = os.path.join(directory, name)
    imagefiles.write(path, imagefiles.bmp24_bytes(canvas.to_rgb_rows(dither=dither)))
    return path


# High quality: on average within one level of the drawn pixels.
SLIDE_QUALITY = 90


def _write_jpeg(directory, name, canvas):
    path = os.path.join(directory, name)
    imagefiles.write(path, jpeg.jpeg_bytes(canvas.to_rgb_rows(dither=True), SLIDE_QUALITY))
    return path


def _write_icon(directory, name):
    path = os.path.join(directory, name)
    images = [appicon.icon_image(size).to_rgba_rows() for size in appicon.SIZES]
    imagefiles.write(path, imagefiles.ico_bytes(images))
    return path


def _preview(paths, directory):
    convert = shutil.which('convert')
    if not convert:
        print('convert not found: no previews')
        return
    os.makedirs(directory, exist_ok=True)
    for path in paths:
        stem = os.path.splitext(os.path.basename(path))[0]
        subprocess.run([convert, path, os.path.join(directory, stem + '.png')], check=True)


def main(argv):
    preview = '--preview' in argv
    args = [a for a in argv if a != '--preview']
    directory = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(directory, exist_ok=True)
    written = [
        _write_icon(directory, 'setup.ico'),
        _write_bmp(directory, 'close_strip.bmp', buttons.close_strip(), False),
        _write_bmp(directory, 'minimize_strip.bmp', buttons.minimize_strip(), False),
        _write_jpeg(directory, 'slide1.jpg', slides.slide_one()),
        _write_jpeg(directory, 'slide2.jpg', slides.slide_two()),
    ]
    for path in written:
        print('wrote', path)
    if preview:
        _preview(written, os.path.join(directory, 'preview'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
