#!/usr/bin/env python3
"""Writes the served folder of the browser page: each built file under a name carrying its content's hash
(a new version never meets an old file in a cache), beside it its .br and .gz for servers that send
precompressed files, and the page, its service worker and its web app manifest, which name them.

  page_files.py --built DIR --html index.html --worker sw.js --texts TEXTS.json --icons DIR --out PAGE
"""
import argparse
import brotli
import gzip
import hashlib
import json
import os
import re
import shutil

# What the page loads, by the names the page's scripts use; each is served under its hashed name.
VERSIONED = ['kentouki.js', 'kentouki.wasm', 'kentouki-gothic.woff2', 'kentouki-title.woff2',
             'start.pack', 'battle.pack', 'sound.pack', 'music.pack']
# Served under their own names: the address a player keeps, and what a browser looks up by name.
PLAIN = ['index.html', 'sw.js', 'manifest.webmanifest', 'icon-128.png', 'icon-256.png']
NOTES = ['FONT.txt', 'IPA_Font_License.txt']


def hashed(name, data):
    stem, ext = name.split('.', 1)
    return f'{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{ext}'


def write(path, data):
    """Writes only what changed, so a server's and a browser's caches see the same file as the same."""
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)


def compressed(out, name, data):
    """name.br and name.gz beside name, where they are smaller by a tenth or more."""
    made = []
    for ext, squeeze in (('br', lambda d: brotli.compress(d, quality=11)),
                         ('gz', lambda d: gzip.compress(d, 9, mtime=0))):
        small = squeeze(data)
        if len(small) <= 0.9 * len(data):
            write(os.path.join(out, f'{name}.{ext}'), small)
            made.append(f'{name}.{ext}')
    return made


def main():
    p = argparse.ArgumentParser()
    for option in ('built', 'html', 'worker', 'texts', 'icons', 'out'):
        p.add_argument('--' + option, required=True)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    keep = set()
    files = {}
    for name in VERSIONED:
        with open(os.path.join(a.built, name), 'rb') as f:
            data = f.read()
        files[name] = hashed(name, data)
        write(os.path.join(a.out, files[name]), data)
        keep.add(files[name])
        keep.update(compressed(a.out, files[name], data))
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:12]

    with open(a.texts, encoding='utf-8') as f:
        texts = f.read().strip()
    with open(a.html, encoding='utf-8') as f:
        html = f.read()
    # The page names its files by what they are; here they get their versions.
    for name in sorted(VERSIONED, key=len, reverse=True):
        html = re.sub(r'(["=])' + re.escape(name) + r'"', lambda m: m.group(1) + files[name] + '"', html)
    boot = ('var Module = { files: ' + json.dumps(files, sort_keys=True) + ', version: "' + version + '",\n'
            '    pageTexts: ' + texts.replace('</', '<\\/') + ' };')
    html = html.replace('var Module = {};', boot, 1)

    with open(a.worker, encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(version))
    worker = worker.replace("['@FILES@']", json.dumps(sorted(files.values()) + ['./', 'manifest.webmanifest',
                                                                                'icon-128.png', 'icon-256.png']))
    manifest = {
        'name': '鍵闘記 Kentouki', 'short_name': '鍵闘記', 'start_url': './', 'scope': './',
        'display': 'standalone', 'orientation': 'landscape', 'background_color': '#000000',
        'theme_color': '#1B1B1F',
        'icons': [{'src': f'icon-{s}.png', 'sizes': f'{s}x{s}', 'type': 'image/png'} for s in (128, 256)],
    }
    plain = {'index.html': html.encode(), 'sw.js': worker.encode(),
             'manifest.webmanifest': (json.dumps(manifest, ensure_ascii=False, indent=1) + '\n').encode()}
    for s in (128, 256):
        with open(os.path.join(a.icons, f'{s}x{s}', 'apps', 'kentouki.png'), 'rb') as f:
            plain[f'icon-{s}.png'] = f.read()
    for name, data in plain.items():
        write(os.path.join(a.out, name), data)
        keep.add(name)
        keep.update(compressed(a.out, name, data))
    for name in NOTES:
        shutil.copyfile(os.path.join(a.built, name), os.path.join(a.out, name))
        keep.add(name)
    # Older versions go: the folder holds one version, whole.
    for name in os.listdir(a.out):
        if name not in keep:
            os.remove(os.path.join(a.out, name))


if __name__ == '__main__':
    main()
