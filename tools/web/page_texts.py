#!/usr/bin/env python3
"""Writes the page's own texts in every language as JSON, which page_files.py puts in the page as
Module.pageTexts, read from the compiled catalogues: only the texts the page and its scripts mark with
kt.tr('...').

  page_texts.py OUT.json SCRIPT.js|index.html ... CODE=FILE.mo ...
"""
import json
import re
import struct
import sys


def catalogue(path):
    """Message id -> translation of a GNU .mo file."""
    with open(path, 'rb') as f:
        data = f.read()
    order = '<' if struct.unpack('<I', data[:4])[0] == 0x950412de else '>'
    count, ids, texts = struct.unpack(order + '3I', data[8:20])

    def string(table, i):
        length, offset = struct.unpack(order + '2I', data[table + 8 * i:table + 8 * i + 8])
        return data[offset:offset + length].decode('utf-8')
    return {string(ids, i): string(texts, i) for i in range(count)}


def main(out, args):
    scripts = [a for a in args if a.endswith(('.js', '.html'))]
    pairs = [a for a in args if a not in scripts]
    wanted = set()
    for script in scripts:
        with open(script, encoding='utf-8') as f:
            wanted.update(re.findall(r"kt\.tr\('([^'\\]*)'\)", f.read()))
    texts = {}
    for pair in pairs:
        code, path = pair.split('=', 1)
        texts[code] = {k: v for k, v in catalogue(path).items() if k in wanted}
    with open(out, 'w', encoding='utf-8') as f:
        f.write(json.dumps(texts, ensure_ascii=False, sort_keys=True) + '\n')


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
