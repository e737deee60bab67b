#!/usr/bin/env python3
"""Writes the deterministic benchmark payload for bench/pack.

About 1500 files (or, with --files N, N files), exactly 64 MiB, of mixed
content:
  - Windows binaries: PE/DLL files of Wine's i386 build and of the
    mingw-w64 i686 runtime (DLLs and import libraries);
  - text: C headers from /usr/include, plus generated logs and INI files;
  - already-compressed data: gzip and xz output of that material;
  - tiny files in nested folders;
  - with --files N: as many more small files (translations, plugin data,
    icons) as make N files in all, the other parts shrinking to leave them
    room, as in a large client.
Files are chosen by a fixed hash of their names, so the payload is the same
on every run on the same machine (the material comes from installed
packages). Usage: gen_payload.py [--files N] OUTPUT_FOLDER
"""
import gzip
import hashlib
import lzma
import os
import random
import sys

TOTAL_SIZE = 64 * 1024 * 1024
BINARY_BUDGET = 30 * 1024 * 1024
TEXT_BUDGET = 14 * 1024 * 1024
COMPRESSED_BUDGET = 12 * 1024 * 1024
TINY_FILES = 960
SEED = b"vepack-bench-1"

PE_FOLDERS = ["/usr/lib/wine/i386-windows",
              "/usr/lib/i386-linux-gnu/wine/i386-windows",
              "/usr/i686-w64-mingw32/lib"]
PE_SUFFIXES = (".dll", ".exe", ".sys", ".drv", ".ocx", ".cpl", ".acm", ".a")
TEXT_FOLDER = "/usr/include"


def rank(name):
    return hashlib.sha256(SEED + name.encode()).digest()


def candidates(folders, suffixes, max_size, min_size=1):
    found = []
    for folder in folders:
        if not os.path.isdir(folder):
            continue
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(root, name)
                if name.endswith(suffixes) and os.path.isfile(path) and not os.path.islink(path):
                    size = os.path.getsize(path)
                    if min_size <= size <= max_size:
                        found.append(path)
    return sorted(found, key=rank)


def windows_safe(name):
    keep = []
    for ch in name:
        keep.append(ch if ch.isalnum() or ch in "._-" else "_")
    return "".join(keep).rstrip(". ") or "file"


class Writer:
    def __init__(self, root):
        self.root = root
        self.written = 0
        self.count = 0
        self.used = set()
        self.contents = set()

    def write(self, relative, data):
        """Writes one file; returns False (and writes nothing) for content
        already in the payload, so no file is a copy of another, and once
        the payload is full."""
        if self.full():
            return False
        data = data[:TOTAL_SIZE - self.written]
        digest = hashlib.sha256(data).digest()
        if digest in self.contents:
            return False
        self.contents.add(digest)
        base, ext = os.path.splitext(relative)
        unique, n = relative, 1
        while unique.lower() in self.used:
            unique, n = "%s_%d%s" % (base, n, ext), n + 1
        self.used.add(unique.lower())
        path = os.path.join(self.root, unique)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        self.written += len(data)
        self.count += 1
        return True

    def full(self):
        return self.written >= TOTAL_SIZE


def read(path):
    with open(path, "rb") as f:
        return f.read()


def add_binaries(out, rng):
    budget = 0
    for path in candidates(PE_FOLDERS, PE_SUFFIXES, 2 * 1024 * 1024):
        if budget >= BINARY_BUDGET or out.full():
            break
        data = read(path)
        folder = rng.choice(["bin", "bin", "bin/plugins", "amd64", "bin/codecs", "printer"])
        if out.write(folder + "/" + windows_safe(os.path.basename(path)), data):
            budget += len(data)


def generated_log(rng, size):
    words = ["connect", "session", "meeting", "audio", "video", "frame", "packet", "retry",
             "server", "client", "ok", "timeout", "bitrate", "codec", "user", "join", "leave"]
    lines, total = [], 0
    t = rng.randrange(10 ** 6)
    while total < size:
        t += rng.randrange(1, 5000)
        line = "2024-03-%02d %02d:%02d:%02d.%03d [%s] %s %s id=%d\r\n" % (
            1 + t % 28, t // 3600 % 24, t // 60 % 60, t % 60, t % 1000,
            rng.choice(["INFO", "WARN", "DEBUG"]), rng.choice(words), rng.choice(words), rng.randrange(10 ** 6))
        lines.append(line)
        total += len(line)
    return "".join(lines).encode()


def add_text(out, rng):
    budget = 0
    headers = candidates([TEXT_FOLDER], (".h",), 256 * 1024, 12 * 1024)
    for index, path in enumerate(headers):
        if budget >= TEXT_BUDGET * 3 // 4:
            break
        data = read(path)
        if out.write("docs/include/" + windows_safe(os.path.basename(path)) + ".txt", data):
            budget += len(data)
    while budget < TEXT_BUDGET and not out.full():
        size = rng.randrange(2000, 120000)
        out.write("logs/session%04d.log" % rng.randrange(10000), generated_log(rng, size))
        budget += size


def add_compressed(out, rng):
    material = candidates(PE_FOLDERS, PE_SUFFIXES, 4 * 1024 * 1024)[-60:] + \
        candidates([TEXT_FOLDER], (".h",), 512 * 1024)[-120:]
    budget, i = 0, 0
    while budget < COMPRESSED_BUDGET and material and not out.full():
        data = read(material[i % len(material)]) + read(material[(i * 7 + 3) % len(material)])
        if i % 3 == 0:
            packed, name = lzma.compress(data, preset=6), "res/packs/pack%03d.xz" % i
        else:
            packed, name = gzip.compress(data, compresslevel=9, mtime=0), "res/media/media%03d.gz" % i
        if out.write(name, packed):
            budget += len(packed)
        i += 1


def add_tiny(out, rng):
    folders = ["skin", "skin/default", "skin/default/buttons", "skin/default/icons/16",
               "skin/default/icons/32", "lang/zh-CN", "lang/zh-TW", "lang/en-US", "config/defaults",
               "pcres/common", "pcres/common/emoji", "pcres/common/emoji/people"]
    for n in range(TINY_FILES):
        folder = folders[n % len(folders)]
        size = rng.choice([12, 40, 100, 300, 700, 1500, 3000])
        if n % 2:
            data = ("key%d=value %d\r\n" % (n, rng.randrange(1000)) * (size // 16 + 1)).encode()[:size]
            name = "item%04d.ini" % n
        else:
            data = bytes(rng.randrange(256) for _ in range(size // 2)) + bytes(size - size // 2)
            name = "item%04d.bmp" % n
        out.write(folder + "/" + name, data)


def add_filler(out, rng):
    """Binaries not used yet, up to the total size."""
    material = candidates(PE_FOLDERS, PE_SUFFIXES, 8 * 1024 * 1024)
    i = 0
    while not out.full() and i < len(material):
        out.write("data/blob%02d.dat" % i, read(material[-1 - i])[:4 * 1024 * 1024])
        i += 1


# Sizes of the extra small files: mostly a few hundred bytes, some larger.
SMALL_SIZES = [60, 150, 300, 500, 800, 1200, 2000, 4000]
SMALL_FOLDERS = ["lang/%s/%s" % (lang, part) for lang in ("zh-CN", "zh-TW", "en-US", "ja-JP")
                 for part in ("ui", "help", "dialogs")] + \
    ["plugins/p%02d/res" % n for n in range(24)] + ["skin/themes/t%02d/icons" % n for n in range(12)]
# Files the default payload holds besides the extra small ones, about.
BASE_FILES = 1500


def small_plan(count):
    rng = random.Random(4321)
    return [rng.choice(SMALL_SIZES) for _ in range(count)]


def add_small(out, plan, files):
    """Fills the payload up to `files` files with the bytes left: the planned
    sizes scaled to them, the last file taking the rest, so the total stays
    exact. Every file starts with its own number, so none repeats another."""
    rng = random.Random(99)
    count = files - out.count
    room = TOTAL_SIZE - out.written
    planned = [plan[n % len(plan)] for n in range(count)]
    scale = room / float(sum(planned)) if planned else 0
    for n in range(count):
        size = room if n == count - 1 else max(24, int(planned[n] * scale))
        size = min(size, room - 24 * (count - 1 - n))
        room -= size
        folder = SMALL_FOLDERS[n % len(SMALL_FOLDERS)]
        header = ("; small file %d\r\n" % n).encode()
        body = ("msg%d=text %d\r\n" % (n, rng.randrange(10 ** 6)) * (size // 16 + 1)).encode()
        out.write("%s/s%05d.%s" % (folder, n, ("ini", "txt", "dat")[n % 3]), (header + body)[:size])


def main():
    args = sys.argv[1:]
    files = None
    if len(args) == 3 and args[0] == "--files":
        files = int(args[1])
        args = args[2:]
    if len(args) != 1:
        sys.exit("usage: gen_payload.py [--files N] OUTPUT_FOLDER")
    root = args[0]
    if os.path.exists(root) and os.listdir(root):
        sys.exit(root + ": not empty")
    global TOTAL_SIZE
    full_size = TOTAL_SIZE
    sizes = small_plan(max(files - BASE_FILES, 0)) if files else []
    TOTAL_SIZE = full_size - sum(sizes)
    rng = random.Random(1234)
    out = Writer(root)
    add_tiny(out, rng)
    add_binaries(out, rng)
    add_text(out, rng)
    add_compressed(out, rng)
    add_filler(out, rng)
    if files:
        TOTAL_SIZE = full_size
        add_small(out, sizes, files)
    print("%s: %d files, %d bytes" % (root, out.count, out.written))


if __name__ == "__main__":
    main()
