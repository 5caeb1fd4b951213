#!/usr/bin/env python3
"""Prints the figures the art is judged by, from a run folder's generated pictures.

Usage: tools/scripts/measure_art.py [RUN_FOLDER]   (default build/run)

- enemies: pixels with alpha above 32 on each picture's outer ring (cut-off sprites)
- fighter: cells whose two top rows hold a pixel with alpha above 32 (blade tips cut at the cell's top)
- battlefield: mean colour, HSV saturation and luminance spread of the ground below the horizon
- title: WCAG contrast of the highlighted menu blue against the median background behind each menu line
- key icons: the finger bands' colours seen with deuteranopia and protanopia (Machado et al. 2009,
  full severity) and their smallest CIELAB distance (delta E 1976)

Needs python3 and ImageMagick's convert (Debian: imagemagick).
"""
import math
import os
import subprocess
import sys

ENEMIES = [
    "hitodama_blue", "hitodama_red", "hitodama_gold", "kappa", "kappa_elder", "karakasa", "karakasa_tattered",
    "chochin", "bakeneko", "nekomata", "kitsune", "kyubi", "karasu_tengu", "yamabushi_tengu", "tengu_lord",
    "tsuchigumo_young", "tsuchigumo", "nurikabe", "nurikabe_stone", "yuki_onna", "yuki_onna_elder", "tsurara",
    "oni_red", "oni_blue", "oni_black", "oni_chief", "gashadokuro", "raijin", "fujin", "orochi_head", "orochi",
]
SHEETS = [1, 2, 3, 4, 10, 11, 20, 40]
# Cells the battle plays, as (sheet, row): draw, idle, the eight cuts, hurt, side guard, down.
USED_ROWS = {(1, 2), (20, 0), (20, 1), (3, 0), (3, 3)} | {(s, r) for s in (10, 11) for r in range(4)}
MENU_BLUE = (55, 55, 255)
FINGERS = {"left/right pinky": "Q", "ring": "W", "middle": "E", "left index": "R", "right index": "Y"}


def load(path):
    """Returns (width, height, bytes) of the picture as 8-bit RGBA."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], check=True, capture_output=True, text=True)
    w, h = map(int, size.stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return w, h, data


def alpha_at(img, x, y):
    w, _, data = img
    return data[4 * (y * w + x) + 3]


def rgb_at(img, x, y):
    w, _, data = img
    i = 4 * (y * w + x)
    return data[i], data[i + 1], data[i + 2]


def enemies(graphic):
    print("== enemy pictures: pixels with alpha > 32 on the outer ring")
    total = cut = 0
    for name in ENEMIES:
        img = load(os.path.join(graphic, "enemy", name + ".png"))
        w, h, _ = img
        ring = [(x, y) for x in range(w) for y in (0, h - 1)] + [(x, y) for y in range(1, h - 1) for x in (0, w - 1)]
        n = sum(1 for x, y in ring if alpha_at(img, x, y) > 32)
        total += n
        cut += n > 0
        print(f"  {name:20s} {w:3d} px  {n:4d}")
    print(f"  pictures cut: {cut} of {len(ENEMIES)}, border pixels in all: {total}")


def fighter(graphic):
    print("== fighter cells whose two top rows hold alpha > 32 (cell: pixels)")
    all_cut = used_cut = 0
    for s in SHEETS:
        img = load(os.path.join(graphic, "player", f"$Fighter_{s}.png"))
        hits = []
        for c in range(16):
            x0, y0 = (c % 4) * 144, (c // 4) * 96
            n = sum(1 for y in (y0, y0 + 1) for x in range(x0, x0 + 144) if alpha_at(img, x, y) > 32)
            if n:
                hits.append(f"r{c // 4}c{c % 4}:{n}{'*' if (s, c // 4) in USED_ROWS else ''}")
                all_cut += 1
                used_cut += (s, c // 4) in USED_ROWS
        print(f"  sheet {s:2d}: {' '.join(hits) if hits else '-'}")
    print(f"  cells touching the top: {all_cut} of 128; of the cells the battle plays (*): {used_cut}")


def saturation(r, g, b):
    hi, lo = max(r, g, b), min(r, g, b)
    return 0.0 if hi == 0 else (hi - lo) / hi


def luma(r, g, b):
    return 0.299 * r + 0.587 * g + 0.114 * b


def battlefield(graphic):
    img = load(os.path.join(graphic, "bg", "rava-battlebg009.jpg"))
    w, h, _ = img
    n, sr, sg, sb, ss, sl, sl2 = 0, 0, 0, 0, 0, 0, 0
    for y in range(140, h):
        for x in range(w):
            r, g, b = rgb_at(img, x, y)
            n += 1
            sr, sg, sb = sr + r, sg + g, sb + b
            ss += saturation(r, g, b)
            l = luma(r, g, b)
            sl, sl2 = sl + l, sl2 + l * l
    spread = math.sqrt(max(0.0, sl2 / n - (sl / n) ** 2))
    print("== battlefield ground (y 140-479 of the background)")
    print(f"  mean RGB ({sr / n:.0f}, {sg / n:.0f}, {sb / n:.0f})  mean saturation {ss / n:.2f}"
          f"  luminance spread {spread:.1f}")
    print(f"  busiest 16-pixel block (luminance std): behind the rings {busiest(img, 0, 144, 320, 440):.1f},"
          f" behind the keyboard guide {busiest(img, 200, 300, 440, 372):.1f}")


def busiest(img, x0, y0, x1, y1):
    worst = 0.0
    for by in range(y0, y1 - 15, 8):
        for bx in range(x0, x1 - 15, 8):
            v = [luma(*rgb_at(img, x, y)) for y in range(by, by + 16) for x in range(bx, bx + 16)]
            m = sum(v) / 256
            worst = max(worst, math.sqrt(max(0.0, sum(q * q for q in v) / 256 - m * m)))
    return worst


def linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def wcag_luminance(rgb):
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((wcag_luminance(a), wcag_luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def title(graphic):
    # The classic menu's one column, and the two columns on the wide scroll.
    for name, top, lines, x0, x1 in (("rava-pic003.jpg", 280, 7, 276, 376), ("title_bg_wide.jpg", 290, 6, 179, 461)):
        title_menu(graphic, name, top, lines, x0, x1)


def title_menu(graphic, name, top, lines, x0, x1):
    img = load(os.path.join(graphic, "title", name))
    print(f"== title menu ({name}): median background behind each 20-pixel menu line (x {x0}-{x1 - 1}) and its contrast")
    worst = None
    for line in range(lines):
        y0 = top + 20 * line
        chans = [[], [], []]
        for y in range(y0, y0 + 20):
            for x in range(x0, x1):
                for k, v in enumerate(rgb_at(img, x, y)):
                    chans[k].append(v)
        median = tuple(sorted(c)[len(c) // 2] for c in chans)
        ratio = contrast(MENU_BLUE, median)
        worst = ratio if worst is None else min(worst, ratio)
        print(f"  y {y0}: median {median}  blue {MENU_BLUE} {ratio:.2f}:1  white {contrast((255, 255, 255), median):.2f}:1")
    print(f"  lowest contrast of the highlighted blue: {worst:.2f}:1")


MACHADO = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}


def simulate(rgb, m):
    lin = [linear(c) for c in rgb]
    return [min(1.0, max(0.0, sum(m[i][k] * lin[k] for k in range(3)))) for i in range(3)]


def lab(lin):
    # linear sRGB (D65) to CIELAB
    x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883
    f = [t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def keys(graphic):
    print("== key icons: finger band colours and their smallest distance (delta E 1976)")
    bands = {}
    for finger, letter in FINGERS.items():
        img = load(os.path.join(graphic, "key", f"icon{110 + ord(letter) - ord('A')}.png"))
        bands[finger] = rgb_at(img, 12, 20)
    for finger, rgb in bands.items():
        print(f"  {finger:17s} {rgb}")
    views = {"normal": lambda c: [linear(v) for v in c]}
    views.update({k: (lambda c, m=m: simulate(c, m)) for k, m in MACHADO.items()})
    names = list(bands)
    for view, fn in views.items():
        labs = {k: lab(fn(v)) for k, v in bands.items()}
        pairs = []
        for i in range(len(names)):
            for j in range(i + 1, len(names)):
                pairs.append((math.dist(labs[names[i]], labs[names[j]]), names[i], names[j]))
        pairs.sort()
        closest = ", ".join(f"{a} / {b} {d:.1f}" for d, a, b in pairs[:3])
        print(f"  {view:13s} closest pairs: {closest}")


def main():
    run = sys.argv[1] if len(sys.argv) > 1 else "build/run"
    graphic = os.path.join(run, "material", "graphic")
    enemies(graphic)
    fighter(graphic)
    battlefield(graphic)
    title(graphic)
    keys(graphic)


if __name__ == "__main__":
    main()
