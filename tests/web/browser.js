// Shared by the browser tests: the page served on loopback, the system's Chromium headless, real keys.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const PAGE_DIR = process.env.KT_WEB_DIR || path.join(ROOT, 'build-web', 'page');
// The tests' pictures go beside the page's folder, never into it.
const OUT_DIR = path.join(PAGE_DIR, '..', 'test-output');
const CHROMIUM = process.env.KT_CHROMIUM || '/usr/bin/chromium';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.pack': 'application/octet-stream', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// The page's files by the names its scripts use ("start.pack"), whatever version the build gave them.
const versioned = (dir, name) => {
  const [stem, ext] = [name.slice(0, name.indexOf('.')), name.slice(name.indexOf('.'))];
  const found = fs.readdirSync(dir).find((f) => new RegExp(`^${stem}\\.[0-9a-f]{12}\\${ext}$`).test(f));
  return found || name;
};

// Serves the built page on 127.0.0.1 at a free port, and the key scripts of tests/scripts under
// /scripts/; resolves to { url, close, served, blocked, use } (served.bytes: what went out; use(dir)
// serves another folder from then on, as a server given a new version). A file is sent
// as its .br beside it when the browser takes brotli, as a server set up as the README says would.
// `delays` holds up the files it names (by their unversioned names) by so many milliseconds, as a slow
// connection would; a name added to `blocked` is answered 404 until taken out.
function serve(dir = PAGE_DIR, delays = {}) {
  const served = { bytes: 0, dir };
  const blocked = new Set();
  const scripts = path.join(ROOT, 'tests', 'scripts');
  const plain = (file) => path.basename(file).replace(/\.[0-9a-f]{12}\./, '.');
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const base = name.startsWith('/scripts/') ? scripts : served.dir;
    const file = path.join(base, name === '/' ? 'index.html' : name.replace(/^\/scripts\//, '/'));
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        blocked.has(plain(file))) {
      res.writeHead(404).end();
      return;
    }
    const brotli = /\bbr\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.br');
    const body = fs.readFileSync(brotli ? file + '.br' : file);
    served.bytes += body.length;
    setTimeout(() => {
      // The README's advice: a versioned file never changes, the others are asked again each time.
      const cache = /\.[0-9a-f]{12}\./.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache';
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length, 'Cache-Control': cache, ...(brotli ? { 'Content-Encoding': 'br' } : {}) });
      res.end(body);
    }, delays[plain(file)] || 0);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolve({ url, served, blocked, use: (other) => { served.dir = other; }, close: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }) });
    });
  });
}

// Chromium with nothing of its own reaching out: no background networking, no updates, a fresh profile.
// Headless, or with `display` (":N") in a window on that X server, at its top left.
async function launch({ display } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kentouki-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: !display,
    userDataDir: profile,
    env: display ? { ...process.env, DISPLAY: display } : process.env,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      ...(display ? ['--window-position=0,0', '--window-size=800,700', '--ozone-platform=x11'] : [])],
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Opens the game at 640x480 in `browser` (or a context of it) and waits until the title has been drawn;
// returns the page and what loading took.
// `query` is the page address's command line (see page.js), e.g. 'seed=1&frames=600'; `languages` what the
// browser says its user reads (navigator.languages and Accept-Language), Japanese unless said;
// `prepare(page)` runs before the page is opened.
async function openGame(browser, url, query = 'seed=1', { languages = 'ja', prepare = async () => {} } = {}) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setUserAgentOverride',
    { userAgent: await page.browser().userAgent(), acceptLanguage: languages });
  await prepare(page);
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) problems.push(m.text());
  });
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`); });
  await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 1 });
  await page.goto(`${url}?${query}`);
  await page.waitForFunction(() => window.kentouki && (window.kentouki.firstFrameMs() !== null ||
    window.kentouki.state() === 'failed'), { timeout: 60000 });
  const state = await page.evaluate(() => window.kentouki.state());
  if (state !== 'running') throw new Error(`the game did not start (${state}): ${problems.join('; ')}`);
  const firstFrameMs = await page.evaluate(() => window.kentouki.firstFrameMs());
  return { page, problems, firstFrameMs };
}

const summary = (page) => page.evaluate(() => window.kentouki.summary());

// Waits until the game has presented `count` more frames.
async function frames(page, count) {
  const start = (await summary(page)).frames;
  await page.waitForFunction((f) => window.kentouki.summary().frames >= f, { polling: 'raf', timeout: 10000 },
    start + count);
}

// A real key press the game sees: down for two frames, then up for one.
async function press(page, key) {
  await page.keyboard.down(key);
  await frames(page, 2);
  await page.keyboard.up(key);
  await frames(page, 1);
}

// Run before the page loads: notes every Web Audio connection and every sound started, so a test can
// follow where each sound goes. window.audioGraph() lists the nodes with their targets.
function recordAudioGraph() {
  const nodes = new Map();
  const entry = (node) => {
    if (!nodes.has(node)) nodes.set(node, { id: nodes.size, node, to: [], started: false, loop: false });
    return nodes.get(node);
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    entry(this).to.push(target instanceof AudioNode ? entry(target).id : -1);
    return connect.call(this, target, ...rest);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    Object.assign(entry(this), { started: true, loop: this.loop });
    return start.apply(this, args);
  };
  window.audioGraph = () => [...nodes.values()].map(({ id, node, to, started, loop }) => ({
    id, to, started, loop,
    kind: node instanceof AudioDestinationNode ? 'destination' : node instanceof GainNode ? 'gain'
      : node instanceof AudioBufferSourceNode ? 'source' : 'other',
    gain: node instanceof GainNode ? node.gain.value : null,
  }));
}

module.exports = { ROOT, PAGE_DIR, OUT_DIR, versioned, serve, launch, openGame, summary, frames, press, recordAudioGraph };
