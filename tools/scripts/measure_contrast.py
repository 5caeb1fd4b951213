#!/usr/bin/python3
"""The contrast of every text on the golden screenshots against what lies under it.

Each tests/golden/NAME.png has NAME.texts beside it (written with the picture by the golden test): the
texts of that frame with their boxes and colours. For each text, its own pixels are those in its box
within a small distance of its colour; what lies under it is the ring of pixels 3 to 6 px outside
those pixels' bounding box, less any other text's box. The contrast is WCAG's, (L1 + 0.05) / (L2 + 0.05) of the relative
luminances, taken between the text's median pixel and the ring's pixels at the lowest quarter of
contrast: a light patch under a quarter of a light text's surroundings fails it, a thin rule beside it
does not.

    measure_contrast.py [GOLDEN_DIR]   every text's contrast; exit 1 when a text of a screen held to it
                                       (not --classic's, not NOT_HELD) is under 4.5:1, or its own pixels
                                       are not found
"""
import os
import statistics
import struct
import sys
import zlib

LEAST = 4.5
# Screens measured but not held to it: the wipe hides texts on purpose.
NOT_HELD = ('wipe',)
NEAR = 60  # RGB distance within which a pixel is the text's own colour
RING = (3, 6)  # what lies under a text: this many pixels out from its letters' bounding box


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG')
    at, idat, head = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            head = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    w, h, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f'{path}: only 8-bit RGB(A) without interlacing is read')
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def read_texts(path):
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    texts = []
    for line in lines[1:]:
        if not line:
            continue
        x, y, w, h, colour, text = line.split(' ', 5)
        c = int(colour, 16)
        texts.append((int(x), int(y), int(w), int(h), ((c >> 16) & 255, (c >> 8) & 255, c & 255), text))
    return lines[0] == 'classic', texts


def measure(png, texts):
    w, h, rows = read_png(png)
    inside = [[False] * w for _ in range(h)]
    for x, y, tw, th, _, text in texts:
        for yy in range(max(0, y), min(h, y + th)):
            for xx in range(max(0, x), min(w, x + tw)):
                inside[yy][xx] = True
    out = []
    for x, y, tw, th, colour, text in texts:
        if not text.strip() or tw <= 0:
            continue
        at = [(xx, yy) for yy in range(max(0, y), min(h, y + th)) for xx in range(max(0, x), min(w, x + tw))
              if sum((p - q) ** 2 for p, q in zip(rows[yy][xx], colour)) <= NEAR * NEAR]
        own = [rows[yy][xx] for xx, yy in at]
        ring = []
        if at:
            # Around the letters themselves, past their outline: the box the text was drawn in is taller.
            x1, x2 = min(a for a, _ in at), max(a for a, _ in at)
            y1, y2 = min(b for _, b in at), max(b for _, b in at)
            for yy in range(max(0, y1 - RING[1]), min(h, y2 + RING[1] + 1)):
                for xx in range(max(0, x1 - RING[1]), min(w, x2 + RING[1] + 1)):
                    near = x1 - RING[0] < xx < x2 + RING[0] and y1 - RING[0] < yy < y2 + RING[0]
                    if not near and not inside[yy][xx]:
                        ring.append(rows[yy][xx])
        if len(own) < 4 or not ring:
            out.append((text, None, len(own)))
            continue
        fill = statistics.median(luminance(p) for p in own)
        contrasts = sorted(ratio(fill, luminance(p)) for p in ring)
        out.append((text, contrasts[len(contrasts) // 4], len(own)))
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'golden')
    failures = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.texts'):
            continue
        classic, texts = read_texts(os.path.join(folder, name))
        held = not classic and not name.startswith(NOT_HELD)
        png = os.path.join(folder, name[:-6] + '.png')
        worst = None
        for text, contrast, pixels in measure(png, texts):
            bad = contrast is None or contrast < LEAST
            failures += bad and held
            if bad or contrast is not None and (worst is None or contrast < worst[1]):
                if bad:
                    shown = '-' if contrast is None else f'{contrast:.1f}:1'
                    print(f'{"FAIL" if held else "    "}  {name[:-6]}: "{text}" {shown} ({pixels} pixels of its colour)')
                if contrast is not None and (worst is None or contrast < worst[1]):
                    worst = (text, contrast)
        label = 'classic, not held to it' if classic else 'not held to it yet' if not held else f'at least {LEAST}:1'
        if worst:
            print(f'{name[:-6]:24} lowest {worst[1]:5.1f}:1  "{worst[0]}"  ({label})')
    print(f'contrast: {failures} text(s) under {LEAST}:1' if failures else f'contrast: every text at {LEAST}:1 or more')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
