// A word list of the player's own in the browser: chosen as a file in the page's 言葉 box, kept across the
// reload it asks for, listed on the title after the three levels, played with real key presses (only its
// words come), and the export downloaded from RECORDS as a ZIP whose runs.csv names the list. Run by
// tests/web/run.sh.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { OUT_DIR, serve, launch, openGame, summary, frames, press } = require('./browser');

const WORDS = ['いぬ', 'ねこ', 'うま'];
const PHASE = { MENU: 2, FIGHT: 3, VICTORY: 4, DEFEAT: 5 };

test('an own word list chosen, played and exported in the browser', { timeout: 5 * 60 * 1000 }, async (t) => {
  const server = await serve();
  const chromium = await launch();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kentouki-words-'));
  t.after(async () => {
    await chromium.close();
    await server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const list = path.join(dir, 'animals.txt');
  fs.writeFileSync(list, `# three animals\n${WORDS[0]} 犬\n${WORDS[1]} 猫\n${WORDS[2]}\n`);
  const { page, problems } = await openGame(chromium.browser, server.url, 'seed=2');

  await page.click('#words-open');
  const input = await page.$('#words-file');
  await input.uploadFile(list);
  await page.waitForFunction(() => document.getElementById('words-text').value.includes('うま'));
  assert.equal(await page.$eval('#words-name', (e) => e.value), 'animals');
  fs.mkdirSync(OUT_DIR, { recursive: true });
  await page.screenshot({ path: path.join(OUT_DIR, 'words_box.png') });
  await Promise.all([page.waitForNavigation(), page.click('#words-keep')]);
  await page.waitForFunction(() => window.kentouki && window.kentouki.firstFrameMs() !== null, { timeout: 60000 });
  await frames(page, 2);

  // 言葉 is the sixth item; LEFT from its first level goes round to the last choice, the list.
  for (let i = 0; i < 5; i++) await press(page, 'KeyS');
  await press(page, 'ArrowLeft');
  await press(page, 'Space');
  let s = await summary(page);
  assert.deepEqual([s.scene, s.stage], [2, 10], 'the own list plays as its stage');

  // A player reading the screen: the word the enemy shows, typed in the spelling it shows.
  const seen = new Set();
  let typed = 0;
  const started = Date.now();
  while (Date.now() - started < 120000) {
    s = await summary(page);
    if (s.scene !== 2 || s.battle_phase === PHASE.DEFEAT || (s.battle_phase === PHASE.VICTORY && s.waves_won >= 1)) break;
    if (s.battle_phase === PHASE.MENU) await press(page, 'Space');  // the wave's menu: fight
    if (s.battle_phase !== PHASE.FIGHT) {
      await frames(page, 1);
      continue;
    }
    const d = await page.evaluate(() => window.kentouki.dump());
    // The word being typed, else one on a living enemy whose ring is up.
    const slot = d.word_lock !== null ? d.slots[d.word_lock] : d.slots.find((x) => x.word && x.state > 0 && x.ring_state > 0);
    if (!slot || !slot.word || !slot.spelling) {
      await frames(page, 1);
      continue;
    }
    seen.add(slot.word);
    const letter = slot.spelling[slot.typed.length];
    if (!letter) {
      await frames(page, 1);
      continue;
    }
    await press(page, letter === "'" ? 'Quote' : `Key${letter.toUpperCase()}`);
    typed++;
  }
  t.diagnostic(`${typed} letters typed; words seen: ${[...seen].join(' ')}`);
  assert.ok(typed > 10, 'the fight asked for letters');
  assert.deepEqual([s.battle_phase, s.waves_won], [PHASE.VICTORY, 1], 'the wave was won by typing its words');
  assert.deepEqual([...seen].filter((w) => !WORDS.includes(w)), [], 'only the list\'s words came');
  await press(page, 'Escape');  // the run ends, kept in the profile
  s = await summary(page);
  assert.equal(s.scene, 1);

  // RECORDS: up to the first item, across to the right column (腕試し), down to RECORDS; E downloads the export.
  for (let i = 0; i < 5; i++) await press(page, 'KeyW');
  await press(page, 'ArrowRight');
  for (let i = 0; i < 3; i++) await press(page, 'KeyS');
  await press(page, 'Space');
  assert.equal((await summary(page)).scene, 3);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  await press(page, 'KeyE');
  let zip = null;
  for (let i = 0; i < 100 && !zip; i++) {
    zip = fs.readdirSync(dir).find((f) => /^kentouki-\d{8}-\d{6}\.zip$/.test(f));
    if (!zip) await new Promise((done) => setTimeout(done, 100));
  }
  assert.ok(zip, `no export downloaded: ${fs.readdirSync(dir).join(', ')}`);
  // Python's own zipfile and csv modules read it back.
  const read = execFileSync('python3', ['-c', `
import csv, io, json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
runs = list(csv.DictReader(io.StringIO(z.read('runs.csv').decode('utf-8'), newline='')))
presses = list(csv.DictReader(io.StringIO(z.read('presses.csv').decode('utf-8'), newline='')))
print(json.dumps({'names': sorted(z.namelist()), 'runs': [(r['stage'], r['word_list']) for r in runs],
                  'kana': sorted({p['kana'] for p in presses})}))
`, path.join(dir, zip)]).toString();
  const got = JSON.parse(read);
  assert.deepEqual(got.names, ['README.txt', 'presses.csv', 'runs.csv', 'waves.csv']);
  assert.deepEqual(got.runs, [['10', 'animals']]);
  assert.ok(got.kana.length > 0 && got.kana.every((k) => WORDS.some((w) => w.includes(k))), got.kana.join(' '));
  assert.deepEqual(problems, [], 'the page reported errors');
});
