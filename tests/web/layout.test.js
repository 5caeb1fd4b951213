// The page follows the player's keyboard layout: Chromium in a window on an X server switched to French
// AZERTY (setxkbmap fr), keys pressed through the X server as a real keyboard presses them. With the
// layout read (the Keyboard Map API), stage 1 trains the player's own middle row and the key that types
// "q" strikes a Q; without it (a browser that has no such API), the key that types "a" still strikes an A;
// and with QWERTY's places kept, the keys count by their places.
// Run by ./check (tests/web/run.sh) when Xvfb, setxkbmap and python3-xlib are there.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const readline = require('readline');
const { OUT_DIR, serve, launch, openGame, summary, frames } = require('./browser');

// X key codes of the keys that type each letter on a French AZERTY keyboard, and of QWERTY's places.
const keycodes = (rows) => {
  const codes = {};
  for (const [letters, first] of rows) [...letters].forEach((l, i) => { codes[l.toUpperCase()] = first + i; });
  return codes;
};
const AZERTY = keycodes([['azertyuiop', 24], ['qsdfghjklm', 38], ['wxcvbn', 52]]);
const QWERTY_PLACES = keycodes([['qwertyuiop', 24], ['asdfghjkl', 38], ['zxcvbnm', 52]]);

// An X server of our own on a free display, with a French keyboard; resolves to { name, close }.
function startX() {
  return new Promise((resolve, reject) => {
    const server = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-screen', '0', '1024x768x24'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    server.on('error', reject);
    server.stdio[3].once('data', (data) => {
      const name = ':' + data.toString().trim();
      execFileSync('setxkbmap', ['-display', name, 'fr']);
      resolve({ name, close: () => server.kill() });
    });
  });
}

// xkeys.py on that server: click(x, y) and key(code), each resolving once done.
function xInput(display) {
  const child = spawn('/usr/bin/python3', [path.join(__dirname, 'xkeys.py'), display], { stdio: ['pipe', 'pipe', 'inherit'] });
  const answers = readline.createInterface({ input: child.stdout });
  const waiting = [];
  answers.on('line', (line) => waiting.shift()(line));
  const send = (command) => new Promise((done) => {
    waiting.push(done);
    child.stdin.write(command + '\n');
  });
  return { click: (x, y) => send(`click ${x} ${y}`), key: (code) => send(`key ${code}`), close: () => child.kill() };
}

const CASES = [
  { name: 'with the layout read, the key that types q strikes a Q', mapped: true, query: 'seed=2',
    keys: AZERTY, row: 'QSDFGHJKLM', letter: 'Q' },
  { name: 'without the Keyboard Map API, the key that types a strikes an A', mapped: false, query: 'seed=2',
    keys: AZERTY, row: 'ASDFGHJKL', letter: 'A' },
  // The player keeps QWERTY's places: the key right of Caps Lock, which types q here, strikes an A.
  { name: 'with ?layout=qwerty and without the Keyboard Map API, the places count', mapped: false,
    query: 'seed=2&layout=qwerty', keys: QWERTY_PLACES, row: 'ASDFGHJKL', letter: 'A' },
];

test('the page follows an AZERTY keyboard', async (t) => {
  const x = await startX();
  const server = await serve();
  const input = xInput(x.name);
  t.after(async () => {
    input.close();
    await server.close();
    x.close();
  });

  for (const c of CASES) {
    await t.test(c.name, async () => {
      const chromium = await launch({ display: x.name });
      try {
        const hideKeyboardMap = (page) => page.evaluateOnNewDocument(() =>
          Object.defineProperty(Navigator.prototype, 'keyboard', { get: () => undefined }));
        const game = await openGame(chromium.browser, server.url, c.query,
          { prepare: c.mapped ? undefined : hideKeyboardMap });
        const p = game.page;
        // The window gets the X server's keys once clicked.
        await input.click(320, 400);
        await p.waitForFunction(() => document.hasFocus(), { timeout: 10000 });
        // A stage-1 practice battle: the menu by its arrows, so the layout plays no part in getting there.
        const tap = async (key) => {
          await p.keyboard.press(key);
          await frames(p, 3);
        };
        for (let i = 0; i < 7; i++) await tap('ArrowDown');  // past 特訓, 言葉 and 腕試し
        await tap('Space');  // NORMAL becomes PRACTICE
        for (let i = 0; i < 7; i++) await tap('ArrowUp');
        await tap('Enter');
        await p.waitForFunction(() => window.kentouki.summary().battle_phase === 2, { timeout: 20000 });
        await tap('Space');
        assert.equal((await summary(p)).battle_phase, 3);

        // Type the letter the practice keyboard shows, on the case's keys, until the one asked for strikes.
        const seen = new Set();
        let struck = false;
        for (let i = 0; i < 150 && !struck; i++) {
          const d = await p.evaluate(() => window.kentouki.dump());
          for (const s of d.slots) if (s.state > 0) for (const l of s.ring) seen.add(l);
          const letter = d.guide_letter;
          if (!letter) {
            await frames(p, 2);
            continue;
          }
          const before = (await summary(p)).strikes;
          await input.key(c.keys[letter]);
          await frames(p, 2);
          const after = (await summary(p)).strikes;
          assert.equal(after, before + 1, `X key code ${c.keys[letter]} did not strike ${letter}`);
          struck = letter === c.letter;
        }
        assert.ok(struck, `no ${c.letter} came up to strike`);
        // For a look: the practice keyboard with the player's letters where their keys are.
        fs.mkdirSync(OUT_DIR, { recursive: true });
        const shot = `azerty-${c.mapped ? 'read' : 'unread'}${c.keys === QWERTY_PLACES ? '-places' : ''}.png`;
        await (await p.$('#screen')).screenshot({ path: path.join(OUT_DIR, shot) });
        for (const l of seen) assert.ok(c.row.includes(l), `stage 1 rings hold ${l}, not in the row ${c.row}`);
        assert.deepEqual(game.problems, [], 'the page reported errors');
      } finally {
        await chromium.close();
      }
    });
  }
});
