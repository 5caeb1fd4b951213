// Measures the browser page: what it downloads, file by file, and how long headless Chromium takes from
// opening it to the first drawn title (median of several cold starts, each in a fresh browser).
// Usage: node tools/web/startup.js [RUNS]   (after tools/web/build.sh; tests/web/run.sh installs the modules)
'use strict';
const { serve, launch, openGame } = require('../../tests/web/browser');

async function coldStart(url) {
  const chromium = await launch();
  try {
    const { page, firstFrameMs } = await openGame(chromium.browser, url);
    const files = await page.evaluate(() => performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource'))
      .map((e) => ({ name: e.name.split('/').pop().split('?')[0] || 'index.html', bytes: e.encodedBodySize,
        doneMs: e.responseEnd })));
    const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark')
      .map((m) => [m.name.replace('kentouki-', ''), m.startTime])));
    return { firstFrameMs, files, marks };
  } finally {
    await chromium.close();
  }
}

(async () => {
  const runs = Number(process.argv[2] || 5);
  const server = await serve();
  const results = [];
  try {
    for (let i = 0; i < runs; i++) results.push(await coldStart(server.url));
  } finally {
    await server.close();
  }
  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const ms = (v) => `${Math.round(v)} ms`;
  let total = 0;
  for (const f of results[0].files) {
    total += f.bytes;
    console.log(`${f.name.padEnd(20)} ${String(f.bytes).padStart(9)} bytes`);
  }
  console.log(`${'in all'.padEnd(20)} ${String(total).padStart(9)} bytes`);
  console.log(`first title drawn: median ${ms(median(results.map((r) => r.firstFrameMs)))} of ${runs} cold starts ` +
    `(${results.map((r) => Math.round(r.firstFrameMs)).join(', ')})`);
  console.log(`  (the machine's load average meanwhile: ${require('os').loadavg()[0].toFixed(1)} on ` +
    `${require('os').cpus().length} cores)`);
  for (const name of ['font', 'started']) {
    console.log(`  ${name.padEnd(8)} median ${ms(median(results.map((r) => r.marks[name])))}`);
  }
  const last = (r) => Math.max(...r.files.filter((f) => f.name !== 'ipag.ttf').map((f) => f.doneMs));
  console.log(`  code and package downloaded: median ${ms(median(results.map(last)))}; font downloaded: median ` +
    ms(median(results.map((r) => r.files.find((f) => f.name === 'ipag.ttf').doneMs))));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
