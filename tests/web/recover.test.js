// The page when things go wrong, in the system's headless Chromium: two tabs of one browser, a pack that
// cannot be had and then can, storage the browser refuses, no server at all after a first visit, the code
// itself cut short or missing. Run by ./check.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PAGE_DIR, versioned, serve, launch, openGame, summary, frames, press } = require('./browser');

const HOME_ROW = ['KeyA', 'KeyS', 'KeyD', 'KeyF', 'KeyG', 'KeyH', 'KeyJ', 'KeyK', 'KeyL'];
// SPACE on the title's STAGE1 starts a practice-less normal battle at once.
const START_BATTLE = `keys=${encodeURIComponent('data:,2 +SPACE\n4 -SPACE\n')}`;
const message = (page) => page.evaluate(() => window.kentouki && window.kentouki.message());
const waitForMessage = (page, pattern, timeout = 30000) => page.waitForFunction(
  (source) => { const m = document.getElementById('message'); return !m.hidden && new RegExp(source).test(m.textContent); },
  { timeout }, pattern.source);
const notice = (page) => page.$eval('#notice', (n) => (n.hidden ? null : n.textContent));

async function withServedPage(t, delays = {}) {
  const server = await serve(PAGE_DIR, delays);
  const chromium = await launch();
  t.after(async () => {
    await chromium.close();
    await server.close();
  });
  return { server, browser: chromium.browser };
}

// Types the home row in a fight until `count` strikes have landed.
async function strike(page, count) {
  for (let i = 0; i < 300 && (await summary(page)).strikes < count; i++) await press(page, HOME_ROW[i % 9]);
  assert.ok((await summary(page)).strikes >= count, 'the strikes did not land');
}

// Run before the page loads: keeps all that the live region says, in window.heard.
function recordAnnouncements() {
  window.heard = [];
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('announce');
    new MutationObserver(() => window.heard.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
}

test('two tabs of one browser: the second takes over, and no run is lost', async (t) => {
  const { server, browser } = await withServedPage(t);
  // A practice stage 1 typed by the autoplayer, cut off after its first waves, stored.
  const run = 'seed=1&keys=scripts/stage1_practice.keys&autoplay=4&frames=700&store=1';
  const first = await openGame(browser, server.url, run,
    { prepare: (page) => page.evaluateOnNewDocument(recordAnnouncements) });
  await first.page.waitForFunction(() => window.kentouki.state() === 'ended', { timeout: 60000 });
  await first.page.waitForFunction(() => window.kentouki.profileSaved(), { timeout: 20000 });
  assert.ok((await summary(first.page)).waves_won > 0);
  // What a screen reader heard meanwhile.
  assert.deepEqual((await first.page.evaluate(() => window.heard)).slice(0, 3),
    ['タイトル画面', 'ステージ 1', '第 1 波に勝ちました']);

  // The second tab is told the game is open in the first, and starts only once it takes over (in
  // English: its browser's language is left as it is).
  const second = await browser.newPage();
  await second.setViewport({ width: 640, height: 480 });
  await second.goto(`${server.url}?${run}`);
  await waitForMessage(second, /^Kentouki: The game is open in another tab\./);
  assert.equal(await second.evaluate(() => window.kentouki.state()), 'loading');
  await second.click('#message button');
  await waitForMessage(first.page, /このタブではもう記録しません/);
  assert.equal(await first.page.evaluate(() => window.kentouki.storing()), false);
  await second.waitForFunction(() => window.kentouki.state() === 'ended', { timeout: 60000 });
  await second.waitForFunction(() => window.kentouki.profileSaved(), { timeout: 20000 });
  await first.page.close();
  await second.close();

  // A third tab finds both runs.
  const third = await openGame(browser, server.url, 'seed=2');
  await third.page.waitForFunction(() => window.kentouki.runs() >= 0, { timeout: 10000 });
  assert.equal(await third.page.evaluate(() => window.kentouki.runs()), 2);
  assert.equal(await message(third.page), null);
  assert.deepEqual([...first.problems, ...third.problems], []);
});

test('the battle\'s pack blocked, then allowed: the fight starts without a reload', async (t) => {
  const { server, browser } = await withServedPage(t);
  server.blocked.add('battle.pack');
  const { page, problems } = await openGame(browser, server.url, `seed=1&${START_BATTLE}`);
  // After its tries the page says so in the player's language, with a button.
  await waitForMessage(page, /^鍵闘記: 戦いの絵を読み込めませんでした/);
  const held = (await summary(page)).frames;
  await new Promise((done) => setTimeout(done, 300));
  assert.equal((await summary(page)).frames, held, 'the battle went on without its pictures');
  assert.equal(await page.$eval('#message button', (b) => b.textContent), 'もう一度試す');
  server.blocked.delete('battle.pack');
  await page.click('#message button');
  await page.waitForFunction((f) => window.kentouki.summary().frames > f + 60, { timeout: 20000 }, held);
  assert.equal((await summary(page)).scene, 2);
  assert.equal(await message(page), null);
  assert.ok(await page.$eval('#loading', (l) => l.hidden), 'the loading bar stayed');
  // What a screen reader hears: the stage that began.
  assert.equal(await page.$eval('#announce', (a) => a.textContent), 'ステージ 1');
  assert.deepEqual(problems.filter((p) => !/^404 /.test(p)), []);
});

test('without the sounds the game plays silently, after one short notice', async (t) => {
  const { server, browser } = await withServedPage(t);
  server.blocked.add('sound.pack');
  const { page } = await openGame(browser, server.url, 'seed=1&lang=en');
  await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 30000 });
  assert.equal(await notice(page), 'The sounds could not be loaded; playing on silently');
  assert.equal(await message(page), null);
  await press(page, 'KeyS');
  assert.equal((await summary(page)).scene, 1);
});

test('storage the browser refuses: one notice, and the game plays', async (t) => {
  const { server, browser } = await withServedPage(t);
  const refuse = () => {
    const denied = () => { throw new DOMException('access denied', 'SecurityError'); };
    for (const name of ['indexedDB', 'localStorage']) Object.defineProperty(window, name, { get: denied });
  };
  const { page, problems } = await openGame(browser, server.url, 'seed=1',
    { prepare: (p) => p.evaluateOnNewDocument(refuse) });
  await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 20000 });
  assert.equal(await notice(page), '記録を保存できません。記録なしで続けます');
  await press(page, 'KeyS');
  assert.equal((await summary(page)).scene, 1);
  assert.deepEqual(problems, []);
});

test('offline after a first visit: the title, and a fight', async (t) => {
  const { server, browser } = await withServedPage(t);
  const visit = await openGame(browser, server.url, 'seed=1');
  await visit.page.waitForFunction(() => window.kentouki.offlineReady(), { timeout: 30000 });
  await visit.page.close();
  await server.close();

  const { page, problems } = await openGame(browser, server.url, `seed=1&${START_BATTLE}`);
  await page.waitForFunction(() => window.kentouki.summary().battle_phase === 2, { timeout: 20000 });
  await press(page, 'Space');  // 戦闘開始
  assert.equal((await summary(page)).battle_phase, 3);
  await strike(page, 3);
  assert.deepEqual(problems, []);
});

// Each a start that cannot happen, said in the page's language with a button that loads it again.
test('a start that fails, from the first byte on, says why in the player\'s language', async (t) => {
  const cut = fs.mkdtempSync(path.join(os.tmpdir(), 'kentouki-cut-'));
  t.after(() => fs.rmSync(cut, { recursive: true, force: true }));
  for (const name of fs.readdirSync(PAGE_DIR)) fs.copyFileSync(path.join(PAGE_DIR, name), path.join(cut, name));
  const code = versioned(cut, 'kentouki.js');
  const whole = fs.readFileSync(path.join(cut, code));
  fs.writeFileSync(path.join(cut, code), whole.subarray(0, whole.length / 2));
  fs.rmSync(path.join(cut, code + '.br'));
  fs.rmSync(path.join(cut, code + '.gz'));
  const cutServer = await serve(cut);
  const server = await serve();
  const chromium = await launch();
  t.after(async () => {
    await chromium.close();
    await server.close();
    await cutServer.close();
  });
  const cases = [
    { why: 'the code cut short', at: cutServer, query: 'lang=en', text: /^Kentouki: The game could not start:\nThe game's code could not be loaded/ },
    { why: 'no WebAssembly', at: server, block: 'kentouki.wasm', query: 'lang=ja', text: /^鍵闘記: ゲームを開始できませんでした:\nゲームのプログラムを読み込めませんでした/ },
    { why: 'no first pack', at: server, block: 'start.pack', query: 'lang=en', text: /^Kentouki: The game's data could not be loaded: start.pack: 404/ },
    { why: 'a seed refused', at: server, query: 'seed=abc&lang=ja', text: /^鍵闘記: ゲームを開始できませんでした:\n\?seed="abc": 0 から 4294967295 までの整数を指定してください/ },
    // A seed past 32 bits (a long has only 32 in the page's WebAssembly), one past 64, and a word.
    { why: 'a seed past 64 bits', at: server, query: 'seed=99999999999999999999&lang=ja', text: /^鍵闘記: ゲームを開始できませんでした:\n\?seed="99999999999999999999": 0 から/ },
    { why: 'a seed past 32 bits', at: server, query: 'seed=4294967296&lang=en', text: /^Kentouki: The game could not start:\n\?seed="4294967296": give a whole number from 0 to 4294967295/ },
    { why: 'a layout refused', at: server, query: 'layout=dvorak&lang=en', text: /^Kentouki: The game could not start:\n\?layout="dvorak": give auto or qwerty/ },
  ];
  for (const c of cases) {
    if (c.block) c.at.blocked.add(c.block);
    const context = await chromium.browser.createBrowserContext();  // a cache of its own
    const page = await context.newPage();
    await page.goto(`${c.at.url}?${c.query}`);
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 30000 })
      .catch((e) => assert.fail(`${c.why}: no message (${e.message})`));
    const shown = await page.$eval('#message', (m) => [m.textContent, m.offsetHeight > 0,
      [...m.querySelectorAll('button')].map((b) => b.textContent)]);
    assert.match(shown[0], c.text, c.why);
    assert.ok(shown[1], `${c.why}: the message is not seen`);
    assert.deepEqual(shown[2], [/lang=en/.test(c.query) ? 'Reload' : '再読み込み'], c.why);
    assert.ok(await page.$eval('#loading', (l) => l.hidden), `${c.why}: the loading bar stayed`);
    if (c.block) c.at.blocked.delete(c.block);
    await context.close();
  }
});

test('?lang= with a language the game lacks is said in the browser\'s language; the game starts', async (t) => {
  const { server, browser } = await withServedPage(t);
  const { page } = await openGame(browser, server.url, 'seed=1&lang=xx', { languages: 'en-US,en' });
  assert.equal(await notice(page), '?lang="xx": not a language of this game; it has: ja, en');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
});

test('EXIT goes back to the title', async (t) => {
  const { server, browser } = await withServedPage(t);
  const { page } = await openGame(browser, server.url, 'seed=1');
  await frames(page, 2);
  for (let i = 0; i < 11; i++) await press(page, 'KeyS');  // EXIT, the title's twelfth item
  const reloaded = page.waitForNavigation();
  await press(page, 'Space').catch(() => {});
  await reloaded;
  await page.waitForFunction(() => window.kentouki && window.kentouki.firstFrameMs() !== null, { timeout: 30000 });
  assert.equal((await summary(page)).scene, 1);
});

test('on a phone with no keyboard the page says the game needs one', async (t) => {
  const { server, browser } = await withServedPage(t);
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
    userAgent: await browser.userAgent() });
  await page.goto(`${server.url}?seed=1&lang=en`);
  await waitForMessage(page, /^Kentouki: This game is played on a keyboard/);
  assert.ok(await page.$eval('#message', (m) => parseFloat(getComputedStyle(m).fontSize) >= 16), 'the message is too small to read');
  // A keyboard after all: the first key puts the word away.
  await page.waitForFunction(() => window.kentouki.state() === 'running', { timeout: 30000 });
  await page.keyboard.press('KeyS');
  assert.equal(await message(page), null);
});

// A copy of the served folder as the server's next version: the same files but for the code, which says
// it is the new one.
function nextVersion(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kentouki-next-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  for (const name of fs.readdirSync(PAGE_DIR)) fs.copyFileSync(path.join(PAGE_DIR, name), path.join(dir, name));
  const old = versioned(dir, 'kentouki.js');
  const code = Buffer.concat([fs.readFileSync(path.join(dir, old)), Buffer.from('\nwindow.ktNextVersion = true;\n')]);
  const name = `kentouki.${crypto.createHash('sha256').update(code).digest('hex').slice(0, 12)}.js`;
  fs.writeFileSync(path.join(dir, name), code);
  for (const gone of [old, `${old}.br`, `${old}.gz`, 'index.html.br', 'index.html.gz', 'sw.js.br', 'sw.js.gz']) {
    fs.rmSync(path.join(dir, gone));
  }
  for (const file of ['index.html', 'sw.js']) {
    const text = fs.readFileSync(path.join(dir, file), 'utf-8').replaceAll(old, name)
      .replace(/"([0-9a-f]{12})"/, '"0123456789ab"');  // the version the page and the worker name
    fs.writeFileSync(path.join(dir, file), text);
  }
  return dir;
}

test('a new version served: new pages get it whole, the old one plays on, and offline follows', async (t) => {
  const { server, browser } = await withServedPage(t);
  const old = await openGame(browser, server.url, 'seed=1');
  await old.page.waitForFunction(() => window.kentouki.offlineReady(), { timeout: 30000 });
  server.use(nextVersion(t));
  // A page opened now has the new code, beside the old page still open.
  const next = await openGame(browser, server.url, `seed=1&${START_BATTLE}`);
  assert.equal(await next.page.evaluate(() => window.ktNextVersion), true);
  await next.page.waitForFunction(() => window.kentouki.summary().battle_phase === 2, { timeout: 20000 });
  await next.page.waitForFunction(() => window.kentouki.offlineReady(), { timeout: 30000 });
  await next.page.close();
  // The old page plays on with its own version's files.
  await press(old.page, 'Space');
  await old.page.waitForFunction(() => window.kentouki.summary().battle_phase === 2, { timeout: 20000 });
  assert.equal(await old.page.evaluate(() => window.ktNextVersion), undefined);
  await old.page.close();
  // With no page of the old version left, the new one takes over: offline, the new version starts.
  await server.close();
  let offline = null;
  for (let i = 0; i < 20 && !offline; i++) {
    const opened = await openGame(browser, server.url, 'seed=1');
    if (await opened.page.evaluate(() => window.ktNextVersion)) offline = opened;
    else await opened.page.close();
  }
  assert.ok(offline, 'offline, the old version still started');
  assert.deepEqual([...old.problems, ...next.problems, ...offline.problems], []);
});
