// The browser page in the system's headless Chromium: the title drawn as the desktop draws it, in the
// language of ?lang= or else of the browser, real key presses that start a stage-1 practice battle and
// strike, a headless desktop run replayed in the page to the same state and picture, a run kept in the
// page's storage across a reload, a returning player's first title from the copy of their settings, a
// battle held until its pictures come, and a served folder with nothing but the page. Run by ./check.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PNG } = require('pngjs');
const { ROOT, PAGE_DIR, OUT_DIR, versioned, serve, launch, openGame, summary, frames, press, recordAudioGraph } = require('./browser');
const { readPng, unmatchedPixels } = require('./picture');

// Pixels the browser's canvas may draw otherwise than FreeType on the desktop, in the text's antialiased
// edges: with eleven menu items in two columns, two of them in kanji, the title came to 759 in Chromium
// (545 in English).
const TITLE_RASTER_LIMIT = 800;
// The mode's item on the title (NORMAL or PRACTICE): the same word came to 11 pixels, the other to 313.
const MODE_ITEM = { x: 340, y: 306, w: 150, h: 24 };
const ITEM_RASTER_LIMIT = 60;
const crop = (p, { x, y, w, h }) => {
  const data = new Uint8Array(w * h * 4);
  for (let row = 0; row < h; row++) data.set(p.data.subarray(((y + row) * p.width + x) * 4, ((y + row) * p.width + x + w) * 4), row * w * 4);
  return { width: w, height: h, data };
};

const HOME_ROW = ['KeyA', 'KeyS', 'KeyD', 'KeyF', 'KeyG', 'KeyH', 'KeyJ', 'KeyK', 'KeyL'];

// Pixels of the page's picture unmatched by the desktop's golden `name`.png; the screenshot is kept as
// test-output/`shot`.png. The frame-rate readout in the corner is measured live in the browser and reads
// 0.0 in the golden.
async function unmatchedWithGolden(page, name, shot) {
  const shotFile = path.join(OUT_DIR, `${shot}.png`);
  fs.mkdirSync(path.dirname(shotFile), { recursive: true });
  const canvas = await page.$('#screen');
  await canvas.screenshot({ path: shotFile });
  const golden = readPng(path.join(ROOT, 'tests', 'golden', `${name}.png`));
  return unmatchedPixels(readPng(shotFile), golden, { ignore: [{ x: 0, y: 0, w: 80, h: 18 }] });
}

test('the game in a browser', async (t) => {
  const server = await serve();
  const chromium = await launch();
  t.after(async () => {
    await chromium.close();
    await server.close();
  });
  const { page, problems, firstFrameMs } = await openGame(chromium.browser, server.url, 'seed=1',
    { prepare: (page) => page.evaluateOnNewDocument(recordAudioGraph) });
  t.diagnostic(`first title drawn ${Math.round(firstFrameMs)} ms after the page was opened; ` +
    `${server.served.bytes} bytes downloaded`);

  await t.test('draws the title as the desktop does', async () => {
    await frames(page, 2);
    assert.equal((await summary(page)).scene, 1);
    const unmatched = await unmatchedWithGolden(page, 'title', 'title');
    t.diagnostic(`${unmatched} pixels unmatched; screenshot in ${path.relative(ROOT, OUT_DIR)}/title.png`);
    assert.ok(unmatched <= TITLE_RASTER_LIMIT, `${unmatched} pixels differ from tests/golden/title.png beyond font rasterisation`);
  });

  // (Headless Chromium lets a page sound before any key press, so the wait for one is not seen here.)
  await t.test('after a key press the sound runs, with the music looping', async () => {
    await press(page, 'KeyS');
    await page.waitForFunction(() => window.kentouki.sound().state === 'running', { timeout: 5000 });
    await page.waitForFunction(() => window.kentouki.sound().looping === 1, { timeout: 20000 });
  });

  // The desktop build had the music escape its volume once; here every sound must pass the one gain.
  await t.test('F10 silences the music and the effects alike, and F10 again brings both back', async () => {
    await press(page, 'KeyS');  // menu clicks: effects have played; the cursor is back where it was
    await press(page, 'KeyW');
    const levels = async () => {
      const graph = await page.evaluate(() => window.audioGraph());
      const sources = graph.filter((n) => n.kind === 'source' && n.started);
      assert.ok(sources.some((n) => n.loop) && sources.some((n) => !n.loop), 'the music and an effect have played');
      // Each sound goes only through gain nodes (the music through its own, then the master) to the
      // speakers: the level it reaches them at.
      const level = (id) => {
        const node = graph[id];
        if (node.kind === 'destination') return 1;
        assert.equal(node.kind, 'gain', 'a sound goes through a node other than a gain');
        assert.equal(node.to.length, 1, 'a gain goes to one node');
        return node.gain * level(node.to[0]);
      };
      return sources.map((n) => n.to.map(level));
    };
    await press(page, 'F10');
    for (const through of await levels()) assert.deepEqual(through, [0]);
    await press(page, 'F10');
    for (const through of await levels()) assert.deepEqual(through, [1]);
  });

  await t.test('real key presses start a stage-1 practice battle and strike', async () => {
    for (let i = 0; i < 6; i++) await press(page, 'KeyS');  // from STAGE2, past 特訓, 言葉 and 腕試し
    await press(page, 'Space');  // NOMAL becomes PRACTICE
    assert.equal((await summary(page)).normal_mode, 0);
    for (let i = 0; i < 7; i++) await press(page, 'ArrowUp');
    await press(page, 'Enter');  // STAGE1
    let s = await summary(page);
    assert.equal(s.scene, 2);
    assert.equal(s.stage, 1);
    await page.waitForFunction(() => window.kentouki.summary().battle_phase === 2, { timeout: 10000 });
    await press(page, 'Space');  // 戦闘開始
    assert.equal((await summary(page)).battle_phase, 3);
    // Each strike gives one SP; the home row holds every letter of this stage's rings.
    for (let i = 0; i < 300 && (await summary(page)).player_sp < 5; i++) await press(page, HOME_ROW[i % 9]);
    s = await summary(page);
    assert.ok(s.player_sp >= 5, `only ${s.player_sp} strikes landed`);
    assert.equal(s.scene, 2);
  });

  await t.test('a tap over before the next frame still reaches the game', async () => {
    const before = (await summary(page)).presses;
    for (const key of HOME_ROW) {
      await page.keyboard.down(key);
      await page.keyboard.up(key);
      await frames(page, 2);
    }
    assert.equal((await summary(page)).presses - before, HOME_ROW.length);
  });

  await t.test('replays a headless desktop run to the same state and picture', async (st) => {
    const desktop = path.join(ROOT, 'build', 'kentouki');
    if (!fs.existsSync(desktop)) {
      st.skip('no desktop build in build/ to compare with');
      return;
    }
    // Practice stage 1 typed by the autoplayer: strikes, rings turning, the key guide, two waves won.
    const FRAMES = 600, SHOT = 599;
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kentouki-replay-'));
    const line = execFileSync(desktop, ['--headless', '--lang', 'ja', '--seed', '1', '--keys',
      path.join(ROOT, 'tests', 'scripts', 'stage1_practice.keys'), '--autoplay', '4', '--frames', String(FRAMES),
      '--screenshot-at', String(SHOT), '--screenshot-dir', dir], { cwd: path.join(ROOT, 'build', 'run') });
    const expected = Object.fromEntries(line.toString().trim().split(' ').map((kv) => kv.split('='))
      .map(([k, v]) => [k, Number.isNaN(Number(v)) ? v : Number(v)]));  // the rank is a word

    const replay = await openGame(chromium.browser, server.url,
      `seed=1&lang=ja&keys=scripts/stage1_practice.keys&autoplay=4&frames=${FRAMES}&shots=${SHOT}`);
    await replay.page.waitForFunction(() => window.kentouki.state() === 'ended', { timeout: 120000 });
    assert.deepEqual(await summary(replay.page), expected);

    const shotFile = path.join(OUT_DIR, `frame${SHOT}.png`);
    const dataUrl = await replay.page.evaluate((f) => window.kentouki.screenshot(f), SHOT);
    fs.writeFileSync(shotFile, Buffer.from(dataUrl.split(',')[1], 'base64'));
    const unmatched = unmatchedPixels(readPng(shotFile), readPng(path.join(dir, `frame${SHOT}.png`)),
      { ignore: [{ x: 0, y: 0, w: 80, h: 18 }] });
    st.diagnostic(`${unmatched} pixels unmatched; picture in ${path.relative(ROOT, shotFile)}`);
    assert.ok(unmatched <= 600, `${unmatched} pixels differ from the desktop's frame ${SHOT}`);
    assert.deepEqual(replay.problems, [], 'the replaying page reported errors');
    await replay.page.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  // Each in a page of its own, after the tests that type into the first one (a new page takes the focus),
  // in storage of their own (the first page's toggles are kept in its profile).
  // ?lang= first, then the first of the browser's languages the game has, English for any other.
  await t.test('speaks the language of ?lang=, else of the browser', async (st) => {
    const fresh = await chromium.browser.createBrowserContext();
    const cases = [
      { languages: 'en-US,en', query: 'seed=1', lang: 'en' },
      { languages: 'fr-FR,fr', query: 'seed=1', lang: 'en' },
      { languages: 'de-DE,ja', query: 'seed=1', lang: 'ja' },
      { languages: 'ja', query: 'seed=1&lang=en', lang: 'en' },
      { languages: 'en-US,en', query: 'seed=1&lang=ja', lang: 'ja' },
    ];
    for (const c of cases) {
      const opened = await openGame(fresh, server.url, c.query, { languages: c.languages });
      await frames(opened.page, 2);
      const name = c.lang === 'ja' ? 'title' : 'title_en';
      const shot = `title-${c.languages.split(',')[0]}-${c.query.replace(/[^a-z0-9]+/g, '_')}`;
      const unmatched = await unmatchedWithGolden(opened.page, name, shot);
      st.diagnostic(`${c.languages} ?${c.query}: ${unmatched} pixels unmatched with ${name}.png`);
      assert.ok(unmatched <= TITLE_RASTER_LIMIT, `${c.languages} ?${c.query}: ${unmatched} pixels differ from ${name}.png`);
      const page = await opened.page.evaluate(() => [document.documentElement.lang, document.title,
        document.getElementById('paused').textContent]);
      assert.deepEqual(page, c.lang === 'ja' ? ['ja', '鍵闘記', '一時停止中 — クリックで再開']
        : ['en', 'Kentouki', 'Paused — click to go on'], `${c.languages} ?${c.query}`);
      assert.deepEqual(opened.problems, []);
      await opened.page.close();
    }
    await fresh.close();
  });

  // In storage of its own: the first page, still open, is the one storing in the browser's.
  await t.test('a run stored in the page is there after a reload', async () => {
    const own = await chromium.browser.createBrowserContext();
    const before = await openGame(own, server.url, 'seed=2');
    // The profile opens behind the first title.
    await before.page.waitForFunction(() => window.kentouki.runs() >= 0, { timeout: 10000 });
    const runs = await before.page.evaluate(() => window.kentouki.runs());
    await before.page.close();
    // Practice stage 1 by the autoplayer, cut off in its third wave; store=1 keeps even a typed-for-you run.
    const played = await openGame(own, server.url,
      'seed=1&keys=scripts/stage1_practice.keys&autoplay=4&frames=1300&store=1');
    await played.page.waitForFunction(() => window.kentouki.state() === 'ended', { timeout: 120000 });
    await played.page.waitForFunction(() => window.kentouki.profileSaved(), { timeout: 20000 });
    const won = (await summary(played.page)).waves_won;
    assert.ok(won > 0 && won < 5, `${won} waves won`);
    await played.page.goto(`${server.url}?seed=2`);  // the page loaded afresh, as a player coming back
    await played.page.waitForFunction(() => window.kentouki && window.kentouki.state() === 'running' &&
      window.kentouki.runs() >= 0, { timeout: 60000 });
    assert.equal(await played.page.evaluate(() => window.kentouki.runs()), runs + 1);
    assert.deepEqual(played.problems, [], 'the page reported errors');
    await own.close();
  });

  assert.deepEqual(problems, [], 'the page reported errors');
});

// The title is drawn before the profile opens, from a copy of its settings in localStorage: a returning
// player's first title is in the language they chose, a copy out of its form is dropped, and where the copy
// and the profile differ the profile wins from the next frames and the copy is rewritten.
test('a returning player\'s first title follows the settings kept in the profile', async (t) => {
  const server = await serve();
  const chromium = await launch();
  t.after(async () => {
    await chromium.close();
    await server.close();
  });
  const COPY_KEY = 'kentouki-settings';
  const copy = (page) => page.evaluate((key) => localStorage.getItem(key), COPY_KEY);
  // English chosen on the settings screen (SETTINGS is the title's eleventh item, 言語 the screen's seventh).
  const first = await openGame(chromium.browser, server.url, 'seed=1');
  for (let i = 0; i < 10; i++) await press(first.page, 'KeyS');
  await press(first.page, 'Enter');
  for (let i = 0; i < 6; i++) await press(first.page, 'KeyS');
  for (let i = 0; i < 3 && !/\nlanguage=en\n/.test(await copy(first.page)); i++) await press(first.page, 'ArrowRight');
  assert.match(await copy(first.page), /\nlanguage=en\n/, 'the copy did not follow the language chosen');
  await first.page.waitForFunction(() => window.kentouki.profileSaved(), { timeout: 20000 });
  assert.deepEqual(first.problems, []);

  // The first frame and a later one of a start with the copy as `stored`, compared with the goldens.
  const titles = async (stored) => {
    await first.page.evaluate((key, text) => localStorage.setItem(key, text), COPY_KEY, stored);
    await first.page.goto(`${server.url}?seed=1&shots=0,180`);
    await first.page.waitForFunction(() => window.kentouki && window.kentouki.screenshot(180), { timeout: 60000 });
    const shown = [];
    for (const frame of [0, 180]) {
      const file = path.join(OUT_DIR, `returning-${frame}.png`);
      fs.mkdirSync(OUT_DIR, { recursive: true });
      const dataUrl = await first.page.evaluate((f) => window.kentouki.screenshot(f), frame);
      fs.writeFileSync(file, Buffer.from(dataUrl.split(',')[1], 'base64'));
      const unmatched = (golden) => unmatchedPixels(readPng(file), readPng(path.join(ROOT, 'tests', 'golden', `${golden}.png`)),
        { ignore: [{ x: 0, y: 0, w: 80, h: 18 }] });
      // The mode's item alone, where one word in thin ink is too few pixels to tell in the whole title.
      const item = (golden) => unmatchedPixels(crop(readPng(file), MODE_ITEM),
        crop(readPng(path.join(ROOT, 'tests', 'golden', `${golden}.png`)), MODE_ITEM));
      const looks = (golden) => unmatched(golden) <= TITLE_RASTER_LIMIT && item(golden) <= ITEM_RASTER_LIMIT;
      shown.push(looks('title_en') ? 'en' : looks('title') ? 'ja' : '?');
    }
    return shown;
  };
  const kept = await copy(first.page);
  const cases = [
    { stored: kept, shown: ['en', 'en'], why: 'the copy the game kept' },
    { stored: kept.replace('kentouki-settings 1', 'kentouki-settings 9'), shown: ['en', 'en'], why: 'a copy of another form' },
    { stored: kept.replace(/\n$/, ''), shown: ['en', 'en'], why: 'a copy cut short' },
    { stored: kept.replace('language=en', 'language=\u00e9'), shown: ['en', 'en'], why: 'a copy with a foreign character' },
    { stored: kept.replace('language=en', 'language=ja'), shown: ['ja', 'en'], why: 'a copy older than the profile' },
    // PRACTICE on the first title, back to the start value the profile keeps.
    { stored: `${kept}mode=practice\n`, shown: ['?', 'en'], why: 'a copy with a setting the profile lacks' },
  ];
  for (const c of cases) {
    assert.deepEqual(await titles(c.stored), c.shown, c.why);
    assert.equal(await copy(first.page), kept, `${c.why}: the copy was not made the profile's again`);
  }
});

test('a battle whose pictures are still loading waits for them, showing the last whole picture', async (t) => {
  const server = await serve(PAGE_DIR, { 'battle.pack': 4000 });
  const chromium = await launch();
  t.after(async () => {
    await chromium.close();
    await server.close();
  });
  // SPACE on the title's STAGE1 starts a battle at once, long before its pictures come.
  const keys = encodeURIComponent('data:,2 +SPACE\n4 -SPACE\n');
  const { page, problems } = await openGame(chromium.browser, server.url, `seed=1&keys=${keys}`);
  await page.waitForFunction(() => !document.getElementById('loading').hidden, { timeout: 10000 });
  const held = await summary(page);
  await new Promise((done) => setTimeout(done, 500));
  assert.equal((await summary(page)).frames, held.frames, 'the game went on without its pictures');
  const shotFile = path.join(OUT_DIR, 'waiting.png');
  fs.mkdirSync(OUT_DIR, { recursive: true });
  await (await page.$('#screen')).screenshot({ path: shotFile });
  const golden = readPng(path.join(ROOT, 'tests', 'golden', 'title.png'));
  // The title stays up; the loading bar over it is left out of the comparison.
  const unmatched = unmatchedPixels(readPng(shotFile), golden,
    { ignore: [{ x: 0, y: 0, w: 80, h: 18 }, { x: 0, y: 190, w: 640, h: 60 }] });
  assert.ok(unmatched <= TITLE_RASTER_LIMIT, `${unmatched} pixels differ from the title while waiting (${path.relative(ROOT, shotFile)})`);
  // Once they are in, the battle goes on.
  await page.waitForFunction(() => window.kentouki.summary().frames > 100, { timeout: 20000 });
  const s = await summary(page);
  assert.equal(s.scene, 2);
  assert.ok(await page.$eval('#loading', (l) => l.hidden), 'the loading bar stayed');
  assert.deepEqual(problems, [], 'the page reported errors');
});

// Each file the page loads under its version's name, with its .br and .gz where they are smaller; the page,
// its worker and manifest under their own.
test('the served folder holds the page and nothing of the build', () => {
  const names = fs.readdirSync(PAGE_DIR).map((n) => n.replace(/\.[0-9a-f]{12}\./, '.#.')).sort();
  assert.deepEqual(names, ['FONT.txt', 'IPA_Font_License.txt', 'battle.#.pack', 'icon-128.png', 'icon-256.png',
    'index.html', 'index.html.br', 'index.html.gz', 'kentouki-gothic.#.woff2', 'kentouki-title.#.woff2',
    'kentouki.#.js', 'kentouki.#.js.br', 'kentouki.#.js.gz', 'kentouki.#.wasm', 'kentouki.#.wasm.br',
    'kentouki.#.wasm.gz', 'manifest.webmanifest', 'manifest.webmanifest.br', 'manifest.webmanifest.gz',
    'music.#.pack', 'sound.#.pack', 'start.#.pack', 'start.#.pack.br', 'start.#.pack.gz', 'sw.js', 'sw.js.br', 'sw.js.gz']);
  const html = fs.readFileSync(path.join(PAGE_DIR, 'index.html'), 'utf-8');
  for (const name of ['kentouki.js', 'kentouki.wasm', 'start.pack', 'kentouki-title.woff2', 'kentouki-gothic.woff2']) {
    assert.ok(html.includes(versioned(PAGE_DIR, name)), `index.html does not name ${name}'s version`);
  }
});
