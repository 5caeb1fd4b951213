#!/usr/bin/env python3
"""The game's texts and their translations (gettext).

  translations.py update   extract the marked texts into po/kentouki.pot and merge it into every po/<lang>.po
  translations.py check    fail unless: every Japanese text in src/ is marked (or is a file name), the
                           .pot is up to date, and every catalogue passes msgfmt --check, fully translated

Marks: tr("...") and tr_later("...") in C++, kt.tr('...') in the page's JavaScript. The Japanese text is
the message id; po/LINGUAS lists the catalogues the build compiles.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
POT = os.path.join(ROOT, 'po', 'kentouki.pot')
# Hiragana, katakana, CJK punctuation, ideographs and full-width forms.
JAPANESE = re.compile('[\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]')
# Japanese texts that are not read by the player as text: the names of sound files.
NOT_TEXT = re.compile(r'^\./material/')
# Sources whose Japanese is kana to be typed (the romaji table, the small kana), the same in every language.
KANA_SOURCES = {'src/typing/romaji.cpp', 'src/typing/enemy_words.cpp'}


def sources():
    cpp, js = [], []
    for folder, _, files in os.walk(os.path.join(ROOT, 'src')):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), ROOT)
            if name.endswith(('.cpp', '.h')):
                cpp.append(path)
            elif name.endswith('.js'):
                js.append(path)
    return sorted(cpp), sorted(js)


def languages():
    with open(os.path.join(ROOT, 'po', 'LINGUAS'), encoding='utf-8') as f:
        return [word for line in f for word in line.split('#')[0].split()]


def project_field(pattern, path):
    with open(os.path.join(ROOT, path), encoding='utf-8') as f:
        return re.search(pattern, f.read()).group(1)


# A string literal that spells bytes past ASCII with escapes (a file signature) is no text, and xgettext
# 0.23 refuses the whole pass on one that is not UTF-8.
BINARY_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*\\(?:x[89a-fA-F][0-9a-fA-F]|[2-3][0-7][0-7])(?:[^"\\\n]|\\.)*"')


def without_binary_literals(files, folder):
    """Copies of the files under `folder`, each binary literal made "" (lines stay where they were)."""
    for path in files:
        copy = os.path.join(folder, path)
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        with open(os.path.join(ROOT, path), encoding='utf-8') as f, open(copy, 'w', encoding='utf-8') as out:
            out.write(BINARY_LITERAL.sub('""', f.read()))


def xgettext(output, extract_all=False):
    """Runs xgettext over the C++ and JavaScript sources into `output`."""
    cpp, js = sources()
    version = project_field(r'project\(kentouki VERSION ([0-9.]+)', 'CMakeLists.txt')
    contact = project_field(r'set\(KENTOUKI_CONTACT "[^<"]*<([^>"]+)>"', 'cmake/install.cmake')
    common = ['xgettext', '--from-code=UTF-8', '--add-location=file', '--add-comments=TRANSLATORS:',
              '--package-name=kentouki', '--package-version=' + version,
              '--copyright-holder=the kentouki developers', '--msgid-bugs-address=' + contact,
              '--output=' + os.path.abspath(output)]
    marks = ['--extract-all'] if extract_all else ['--keyword=', '--keyword=tr', '--keyword=tr_later']
    js_marks = ['--extract-all'] if extract_all else ['--keyword=', '--keyword=tr']
    with tempfile.TemporaryDirectory() as copies:
        if extract_all:
            without_binary_literals(cpp, copies)
        passes = ((['--language=C++'] + marks + cpp, copies if extract_all else ROOT),
                  (['--language=JavaScript', '--join-existing'] + js_marks + js, ROOT))
        for options, where in passes:
            # Taking every string also takes "", which xgettext warns about at length.
            result = subprocess.run(common + options, cwd=where, capture_output=extract_all, text=True)
            if result.returncode != 0:
                sys.exit(f'xgettext failed:\n{result.stderr or ""}')


def unquote(line):
    return bytes(line[line.index('"') + 1:line.rindex('"')], 'utf-8').decode('unicode_escape').encode(
        'latin-1').decode('utf-8')


def messages(path):
    """The message ids of a .po or .pot file, each with the files it came from."""
    found, where, current, reading = {}, [], None, False
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#:'):
                where += line[2:].split()
            elif line.startswith('msgid '):
                current, reading = unquote(line), True
            elif line.startswith('"') and reading:
                current += unquote(line)
            else:
                if reading and current:
                    found[current] = where
                if not line.startswith('#'):
                    where = []
                reading = False
    if reading and current:
        found[current] = where
    return found


def without_date(path):
    with open(path, encoding='utf-8') as f:
        return [line for line in f if not line.startswith('"POT-Creation-Date:')]


def update():
    xgettext(POT)
    for lang in languages():
        po = os.path.join(ROOT, 'po', lang + '.po')
        if not os.path.exists(po):
            subprocess.run(['msginit', '--no-translator', '--locale=' + lang, '--input=' + POT, '--output=' + po],
                           check=True)
        subprocess.run(['msgmerge', '--quiet', '--update', '--backup=none', po, POT], check=True)
        print(f'po/{lang}.po merged; translate what msgfmt --statistics counts as untranslated or fuzzy')


def check():
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        marked, everything = os.path.join(tmp, 'marked.pot'), os.path.join(tmp, 'all.pot')
        xgettext(marked)
        xgettext(everything, extract_all=True)
        marked_ids = messages(marked)
        for text, where in messages(everything).items():
            if all(w.split(':')[0] in KANA_SOURCES for w in where):
                continue
            if JAPANESE.search(text) and text not in marked_ids and not NOT_TEXT.search(text):
                problems.append(f'{" ".join(where)}: "{text}" is not marked with tr()')
        if without_date(marked) != without_date(POT):
            problems.append('po/kentouki.pot is out of date: run tools/scripts/translations.py update')
    for lang in languages():
        po = os.path.join(ROOT, 'po', lang + '.po')
        result = subprocess.run(['msgfmt', '--check', '--statistics', '--output-file=/dev/null', po],
                                capture_output=True, text=True)
        report = (result.stdout + result.stderr).strip()
        if result.returncode != 0 or 'untranslated' in report or 'fuzzy' in report:
            problems.append(f'po/{lang}.po: {report}')
        missing = set(messages(POT)) - set(messages(po)) - {''}
        for text in sorted(missing):
            problems.append(f'po/{lang}.po lacks "{text}": run tools/scripts/translations.py update')
    for p in problems:
        print('translations: ' + p, file=sys.stderr)
    if not problems:
        print(f'translations: every text marked; {", ".join(languages())} complete')
    return 1 if problems else 0


if __name__ == '__main__':
    if sys.argv[1:] == ['update']:
        update()
    elif sys.argv[1:] == ['check']:
        sys.exit(check())
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
