// A whole stage-1 practice run in the system's headless Chromium, typed with real key presses, ends in
// victory. Longer than ./check should wait: tests/web/run.sh --stage runs it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { serve, launch, openGame, summary, press } = require('./browser');

const HOME_ROW = ['KeyA', 'KeyS', 'KeyD', 'KeyF', 'KeyG', 'KeyH', 'KeyJ', 'KeyK', 'KeyL'];
const PHASE = { INTRO: 1, MENU: 2, FIGHT: 3, VICTORY: 4, DEFEAT: 5 };

test('a stage-1 practice run typed in the browser ends in victory', { timeout: 15 * 60 * 1000 }, async (t) => {
  const server = await serve();
  const chromium = await launch();
  t.after(async () => {
    await chromium.close();
    await server.close();
  });
  const { page, problems } = await openGame(chromium.browser, server.url, 'seed=3');

  for (let i = 0; i < 7; i++) await press(page, 'KeyS');  // past 特訓, 言葉 and 腕試し to the mode item
  await press(page, 'Space');  // practice mode
  for (let i = 0; i < 7; i++) await press(page, 'KeyW');
  await press(page, 'Space');  // STAGE1
  const started = Date.now();
  let s = await summary(page);
  assert.deepEqual([s.scene, s.stage, s.normal_mode], [2, 1, 0]);

  // Like a player looking at the screen: confirm the menus, type the home row while fighting.
  let presses = 0;
  while (Date.now() - started < 12 * 60 * 1000) {
    s = await summary(page);
    if (s.scene !== 2 || s.battle_phase === PHASE.DEFEAT) break;
    if (s.battle_phase === PHASE.VICTORY && s.waves_won >= 5) break;
    if (s.battle_phase === PHASE.MENU || s.battle_phase === PHASE.VICTORY) await press(page, 'Space');
    else if (s.battle_phase === PHASE.FIGHT) await press(page, HOME_ROW[presses++ % HOME_ROW.length]);
    else await new Promise((done) => setTimeout(done, 20));
  }
  t.diagnostic(`${presses} letter presses, ${s.frames} frames, ${Math.round((Date.now() - started) / 1000)} s`);
  assert.equal(s.scene, 2, 'the run left the battle');
  assert.equal(s.battle_phase, PHASE.VICTORY);
  assert.equal(s.waves_won, 5);
  assert.ok(s.player_hp > 0);
  assert.deepEqual(problems, [], 'the page reported errors');
});
