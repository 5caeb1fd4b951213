// Measures the browser page: what it downloads, file by file, as sent (brotli, where the browser takes it
// and a .br lies beside the file, as the README's server advice has it), what it downloads before the
// title is drawn, what its folder holds in all, and how long headless Chromium takes from opening it to
// the first drawn title (median of several cold starts, each in a fresh browser).
// Usage: node tools/web/startup.js [--throttle] [RUNS] [FOLDER...]   (after tools/web/build.sh;
// tests/web/run.sh installs the modules). --throttle: through Chromium's network emulation at 10 Mbit/s
// with 40 ms round trips. RUNS: 7 unless said. Without folders it measures build-web/page; with several
// (another build of the page, say) it takes turns between them, so that the machine's load falls on each
// alike, and compares their medians with the first.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PAGE_DIR, serve, launch, openGame } = require('../../tests/web/browser');

// 10 Mbit/s each way, 40 ms from asking to the first byte of the answer.
const THROTTLE = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };

async function coldStart(url, throttle) {
  const chromium = await launch();
  const prepare = async (page) => {
    if (!throttle) return;
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', THROTTLE);
  };
  try {
    const { page, firstFrameMs } = await openGame(chromium.browser, url, 'seed=1', { prepare });
    const files = await page.evaluate(() => performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource'))
      .map((e) => ({ name: e.name.split('/').pop().split('?')[0] || 'index.html', bytes: e.encodedBodySize,
        startMs: e.startTime, doneMs: e.responseEnd })));
    const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark')
      .map((m) => [m.name.replace('kentouki-', ''), m.startTime])));
    // Whatever was asked for before the title was drawn counts whole.
    const before = files.filter((f) => f.startMs < firstFrameMs).reduce((sum, f) => sum + f.bytes, 0);
    return { firstFrameMs, files, marks, before };
  } finally {
    await chromium.close();
  }
}

const folderBytes = (dir) => fs.readdirSync(dir, { withFileTypes: true }).reduce((sum, e) => {
  const full = path.join(dir, e.name);
  return sum + (e.isDirectory() ? folderBytes(full) : fs.statSync(full).size);
}, 0);

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v) => (v === undefined ? '-' : `${Math.round(v)} ms`);

function report(dir, results) {
  console.log(`== ${dir}${results.throttled ? ' (10 Mbit/s, 40 ms round trips)' : ''}`);
  for (const f of results[0].files) {
    console.log(`  ${f.name.padEnd(34)} ${String(f.bytes).padStart(9)} bytes, in at ${ms(f.doneMs)}`);
  }
  const all = results[0].files.reduce((sum, f) => sum + f.bytes, 0);
  console.log(`  downloaded in all: ${all} bytes; before the first title: ${median(results.map((r) => r.before))} ` +
    `bytes; the folder holds ${folderBytes(dir)} bytes`);
  const firstTitle = median(results.map((r) => r.firstFrameMs));
  console.log(`  first title drawn: median ${ms(firstTitle)} of ${results.length} cold starts ` +
    `(${results.map((r) => Math.round(r.firstFrameMs)).join(', ')})`);
  const marks = Object.keys(results[0].marks).filter((m) => m !== 'first-frame');
  for (const name of marks) console.log(`    ${name.padEnd(8)} median ${ms(median(results.map((r) => r.marks[name])))}`);
  return firstTitle;
}

(async () => {
  const args = process.argv.slice(2);
  const throttle = args[0] === '--throttle';
  if (throttle) args.shift();
  const runs = Number(args[0] || 7);
  const dirs = args.length > 1 ? args.slice(1).map((d) => path.resolve(d)) : [PAGE_DIR];
  const servers = [];
  const results = dirs.map(() => []);
  try {
    for (const dir of dirs) servers.push(await serve(dir));
    for (let i = 0; i < runs; i++) {
      for (let d = 0; d < dirs.length; d++) results[d].push(await coldStart(servers[d].url, throttle));
    }
  } finally {
    for (const s of servers) await s.close();
  }
  for (const r of results) r.throttled = throttle;
  const medians = dirs.map((dir, d) => report(dir, results[d]));
  for (let d = 1; d < dirs.length; d++) {
    console.log(`first title, ${dirs[d]} against ${dirs[0]}: ${(medians[d] / medians[0]).toFixed(2)} times`);
  }
  console.log(`(the machine's load average meanwhile: ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores)`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
