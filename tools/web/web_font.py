#!/usr/bin/env python3
"""The page's font: IPAGothic cut down to the characters the game can draw, under a name of its own.

  web_font.py --font ipag.ttf --text DIR|FILE [...] --html index.html --out kentouki-gothic.woff2

The characters are every printable ASCII character and every character in the --text files and the files
under the --text folders (the game's source, which holds all its Japanese texts, its data, and po/ with the
translations; or, for the small font the title is drawn with first, only the title's source).
The outlines are IPAGothic's, untouched, so the page's text looks as the desktop's (--no-hinting leaves out
the hinting programs, which Chromium's text never runs: the page draws the same pixels without them); the
file is WOFF2, whose compression gives back the same tables (every current browser reads it). The page
places text by the font's ascender, written in its index.html (a WOFF2's tables cannot be read without
unpacking it): --html checks that figure against the font.

The IPA Font License lets a derived font be shipped under its own terms (article 3.1): with the licence,
with a way back to the original font, and under a name, font name and file name that neither are nor
contain the original's. So every name record that names the font says KentoukiGothic, and the note
written beside the font says what it is and how to use the original instead.
"""
import argparse
import os
import re
import sys

from fontTools import subset

FAMILY = 'KentoukiGothic'
# Family, unique id, full name, PostScript name, typographic family, WWS family.
NAMING_IDS = {1, 3, 4, 6, 16, 21}
DESCRIPTION = ('A subset of IPAGothic (IPA Font License v1.0): only the characters the game kentouki draws, '
               'renamed as that licence requires for a derived font.')


def characters_in(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        walked = os.walk(folder) if os.path.isdir(folder) else [(os.path.dirname(folder), [], [os.path.basename(folder)])]
        for dirpath, dirnames, filenames in walked:
            dirnames[:] = [d for d in dirnames if not d.startswith('.')]
            for name in filenames:
                with open(os.path.join(dirpath, name), 'rb') as f:
                    text = f.read().decode('utf-8', errors='ignore')
                chars.update(c for c in text if c >= ' ' and c != '\x7f')
    return chars


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--font', required=True)
    ap.add_argument('--text', nargs='+', required=True)
    ap.add_argument('--html', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--no-hinting', action='store_true',
                    help="without the outlines' hinting programs, which the browser's text does not run")
    args = ap.parse_args()
    text = ''.join(sorted(characters_in(args.text)))

    options = subset.Options()
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.hinting = not args.no_hinting
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    missing = [c for c in text if ord(c) >= 0x80 and ord(c) not in font.getBestCmap()]
    if missing:
        print(f'web_font: not in {os.path.basename(args.font)}: {"".join(missing)}', file=sys.stderr)

    ascender = font['hhea'].ascent / font['head'].unitsPerEm
    with open(args.html, encoding='utf-8') as f:
        written = re.search(r'name="kentouki-font"[^>]*data-ascender="([^"]*)"', f.read())
    if not written or float(written.group(1)) != ascender:
        sys.exit(f'web_font: {args.html} must give the font\'s ascender as data-ascender="{ascender!r}"')

    names = font['name']
    version = names.getDebugName(5) or ''
    for record in list(names.names):
        if record.nameID in NAMING_IDS:
            value = f'{FAMILY} {version}'.strip() if record.nameID == 3 else FAMILY
            names.setName(value, record.nameID, record.platformID, record.platEncID, record.langID)
    names.setName(DESCRIPTION, 10, 3, 1, 0x409)

    partial = args.out + '.part'
    font.recalcTimestamp = False  # the same font from the same text, byte for byte
    font.flavor = 'woff2'
    font.save(partial)
    with open(partial, 'rb') as f:
        made = f.read()
    if os.path.exists(args.out):
        with open(args.out, 'rb') as f:
            if f.read() == made:
                os.remove(partial)
                return
    os.replace(partial, args.out)


if __name__ == '__main__':
    main()
