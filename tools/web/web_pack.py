#!/usr/bin/env python3
"""Packs data/, material/ and locale/ for the browser page, in forms every current browser decodes.

  web_pack.py --data DIR --material DIR --locale DIR --work DIR --out DIR

Pictures: PNG becomes lossless WebP (the same pixels, about half the bytes; -exact keeps the colour under
transparent pixels, which pictures drawn without blending show); JPEG stays as it is. Sounds: WAV and Ogg
Vorbis become MP3 (Safari decodes no Ogg), with LAME's gapless header so the music still loops cleanly.
The desktop's files are left as they are.

Four packs: start.pack holds data/, the catalogues (the title draws in the player's language from its
first frame) and the title's pictures, and opens with the index of every file (path,
pack, place, type, a picture's size and whether it has alpha), so the game can take handles of pictures
that are still on their way; battle.pack holds the other pictures, sound.pack the sounds with the music
of the title and of the first stages, and music.pack, fetched last, the music needed later. Converted
files are kept in --work and made again only when their source is newer.
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

MAGIC = b'KTPK'
# The desktop's window icon and its icon theme are not the page's.
SKIPPED = ('material/graphic/hicolor/', 'material/graphic/icon.png')
TITLE = 'material/graphic/title/'
# The classic title's background, drawn only under --classic, which the page never is: behind the title.
CLASSIC_TITLE = 'material/graphic/title/rava-pic003.jpg'
# Music first heard a fight or more after the title (stages 3 and 4, a fifth wave, the word stages,
# --classic's theme): it comes last, so the first fight waits for none of it.
LATER_MUSIC = {'material/bgm/' + name for name in
               ('battle_late.ogg', 'boss.ogg', 'words.ogg', 'v-orm_Thread.ogg')}
# The encoders' settings; the converted files in --work are named after them, so a change makes them anew.
# Lossless WebP at its most thorough; -exact keeps the colour under transparent pixels. The title's
# pictures stay exact (the page's title is held to the desktop's); the battle's are near-lossless at 60,
# which moves no channel of any pixel by more than 2 levels of 255 and makes them a fifth smaller.
WEBP = ['-lossless', '-exact', '-z', '9']
WEBP_BATTLE = WEBP + ['-near_lossless', '60']
# Stereo (the music): averaging 88 kbit/s with the low-pass raised to 19.5 kHz, each third-octave band up
# to 16 kHz keeps its level within 1.3 dB of the desktop's Ogg and the 20 kHz band within 1.9 dB (at a
# constant 96 kbit/s: 1.0 and 1.6); LAME's own low-pass at this rate would drop all above 16 kHz.
MUSIC = ['--abr', '88', '--lowpass', '19.5', '-m', 'j']
# Mono (effects and voices): 96 kbit/s keeps each band up to 16 kHz within 1.2 dB.
EFFECT = ['-b', '96', '-m', 'm']


def picture_size(data, name):
    """Width, height and whether it may have translucent pixels."""
    if data[:8] == b'\x89PNG\r\n\x1a\n':
        w, h = struct.unpack('>II', data[16:24])
        colour_type = data[25]
        return w, h, colour_type in (4, 6) or b'tRNS' in data
    if data[:2] == b'\xff\xd8':
        at = 2
        while at + 9 < len(data):
            if data[at] != 0xFF:
                break
            marker, length = data[at + 1], struct.unpack('>H', data[at + 2:at + 4])[0]
            if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
                h, w = struct.unpack('>HH', data[at + 5:at + 9])
                return w, h, False
            at += 2 + length
    sys.exit(f'web_pack: {name}: not a PNG or JPEG picture')


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f'web_pack: {" ".join(command)} failed:\n{result.stderr}')


def channels_of(wav):
    with open(wav, 'rb') as f:
        head = f.read(64)
    at = head.find(b'fmt ')
    return struct.unpack('<H', head[at + 10:at + 12])[0] if at >= 0 else 1


def convert(source, rel, work):
    """The web form of one file: (path of its bytes, MIME type)."""
    ext = os.path.splitext(rel)[1].lower()
    if ext in ('.jpg', '.jpeg'):
        return source, 'image/jpeg'
    if ext == '.txt':
        return source, 'text/plain'
    if ext == '.mo':
        return source, 'application/octet-stream'
    if ext not in ('.png', '.wav', '.ogg'):
        sys.exit(f'web_pack: {rel}: no web form for this kind of file')
    webp = WEBP if rel.startswith(TITLE) else WEBP_BATTLE
    settings = '_'.join(webp if ext == '.png' else MUSIC + EFFECT).replace('-', '')
    target = os.path.join(work, f'{rel}.{settings}.' + ('webp' if ext == '.png' else 'mp3'))
    kind = 'image/webp' if ext == '.png' else 'audio/mpeg'
    if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
        return target, kind
    os.makedirs(os.path.dirname(target), exist_ok=True)
    partial = target + '.part'
    if ext == '.png':
        run(['cwebp', '-quiet'] + webp + [source, '-o', partial])
    else:
        with tempfile.TemporaryDirectory() as tmp:
            wav = source
            if ext == '.ogg':
                wav = os.path.join(tmp, 'decoded.wav')
                run(['oggdec', '--quiet', '-o', wav, source])
            stereo = channels_of(wav) == 2
            run(['lame', '--quiet', '--noreplaygain', '--resample', '44.1'] + (MUSIC if stereo else EFFECT) +
                [wav, partial])
    os.replace(partial, target)
    return target, kind


def pack_of(rel, kind):
    if rel.startswith(('data/', 'locale/', TITLE)) and rel != CLASSIC_TITLE:
        return 'start'
    if rel in LATER_MUSIC:
        return 'music'
    return 'sound' if kind.startswith('audio/') else 'battle'


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path + '.part', 'wb') as f:
        f.write(data)
    os.replace(path + '.part', path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--data', required=True)
    ap.add_argument('--material', required=True)
    ap.add_argument('--locale', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    for tool in ('cwebp', 'lame', 'oggdec'):
        if not shutil.which(tool):
            sys.exit(f'web_pack: {tool} is missing (tools/scripts/install_deps.sh --web installs it)')

    sources = []
    for top, folder in (('data', args.data), ('locale', args.locale), ('material', args.material)):
        for dirpath, dirnames, filenames in os.walk(folder, followlinks=True):
            dirnames.sort()
            for name in sorted(filenames):
                rel = top + '/' + os.path.relpath(os.path.join(dirpath, name), folder).replace(os.sep, '/')
                if top == 'data' and not name.endswith('.txt'):
                    continue  # the designer's script and notes
                if top == 'locale' and not name.endswith('.mo'):
                    continue
                if rel.startswith(SKIPPED):
                    continue
                sources.append((rel, os.path.join(dirpath, name)))

    index = {}
    blobs = {'start': [], 'battle': [], 'sound': [], 'music': []}
    sizes = {name: 0 for name in blobs}
    for rel, source in sources:
        form, kind = convert(source, rel, args.work)
        with open(form, 'rb') as f:
            data = f.read()
        entry = {'pack': pack_of(rel, kind), 'type': kind}
        if kind.startswith('image/'):
            with open(source, 'rb') as f:
                entry['w'], entry['h'], entry['alpha'] = picture_size(f.read(), rel)
        entry['at'] = sizes[entry['pack']]
        entry['size'] = len(data)
        sizes[entry['pack']] += len(data)
        blobs[entry['pack']].append(data)
        index['/' + rel] = entry

    os.makedirs(args.out, exist_ok=True)
    head = json.dumps({'files': index}, ensure_ascii=False, separators=(',', ':')).encode('utf-8')
    write_if_changed(os.path.join(args.out, 'start.pack'),
                     MAGIC + struct.pack('<I', len(head)) + head + b''.join(blobs['start']))
    for name in ('battle', 'sound', 'music'):
        write_if_changed(os.path.join(args.out, name + '.pack'), b''.join(blobs[name]))


if __name__ == '__main__':
    main()
