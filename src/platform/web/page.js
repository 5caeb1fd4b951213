// The page's half of the browser backend, first part: the page itself (state, progress bar, messages and
// notices, pause notice, a start that fails), downloads with progress that try again, the command line from
// the page's address, EXIT, and window.kentouki for tests. The C++ half calls Module.kt; profile.js,
// packs.js, pictures.js, text.js, sound.js, announce.js and offline.js add to it.
Module.kt = (function () {
  performance.mark('kentouki-script');  // the code is in and runs; tools/web/startup.js reads the marks
  const kt = {};
  kt.$ = (id) => document.getElementById(id);
  const $ = kt.$;
  kt.canvas = $('screen');
  kt.ctx = kt.canvas.getContext('2d', { alpha: false });
  kt.css = (colour) => '#' + (colour & 0xFFFFFF).toString(16).padStart(6, '0');

  // The page's own texts in the player's language, from the game's catalogues (index.html holds them and
  // chose the language: ?lang= or the first of the browser's languages the game has) until the game has
  // chosen.
  const boot = Module.boot;
  const params = boot.params;
  const texts = boot.texts;
  kt.tr = (text) => (texts[kt.lang] || {})[text] || text;
  kt.setLanguage = (code) => {
    kt.lang = code;
    boot.lang = code;
    document.documentElement.lang = code;
    $('paused').textContent = kt.tr('一時停止中 — クリックで再開');
  };
  const has = boot.has;
  const wanted = boot.wanted;
  kt.setLanguage(boot.lang);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => performance.mark('kentouki-code'));  // the code is compiled

  kt.state = 'loading';  // loading, running, ended or failed
  kt.firstFrameMs = null;  // performance.now() when the first picture was presented

  // Progress over what the game waits for before it starts (the font and the first pack), and then over
  // what loads behind the title; each download is [done, total] bytes.
  const downloads = [];
  kt.showProgress = () => {
    // A server that does not give a size leaves that download's part of the bar out until it is in.
    let done = 0, total = 0, coming = false;
    for (const d of downloads) {
      done += d[0];
      total += Math.max(d[0], d[1]);
      coming = coming || !d.finished;
    }
    $('progress').value = total > 0 ? done / total : 0;
    // Words only in the page's own font: looking for another one that has Japanese costs the start a
    // tenth of a second.
    if (!kt.fontReady) return;
    const mb = (bytes) => (bytes / 1e6).toFixed(1);
    $('status').textContent = retrying ? kt.tr('接続を再試行しています…') : !coming ? kt.tr('準備中…')
      : total > 0 ? `${kt.tr('読み込み中…')} ${mb(done)} / ${mb(total)} MB` : kt.tr('読み込み中…');
  };
  kt.forgetProgress = () => { downloads.length = 0; };
  // The whole file as an ArrayBuffer, counted into the progress bar as it arrives. A download that fails
  // or stalls is tried again after a wait that grows; after the last try the promise fails.
  const WAITS_MS = [500, 1500, 4000];
  const STALL_MS = 15000;  // no byte for this long: the connection is taken as lost
  let retrying = 0;  // downloads waiting to try again, which the status line says
  const fetchOnce = async (url, counter) => {
    const stop = new AbortController();
    let timer = 0;
    const alive = () => {
      clearTimeout(timer);
      timer = setTimeout(() => stop.abort(), STALL_MS);
    };
    alive();
    try {
      const response = await fetch(url, { signal: stop.signal });
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      counter[1] = Number(response.headers.get('Content-Length')) || 0;
      const reader = response.body.getReader();
      const chunks = [];
      for (;;) {
        alive();
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        counter[0] += value.length;
        kt.showProgress();
      }
      const bytes = new Uint8Array(counter[0]);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return bytes.buffer;
    } finally {
      clearTimeout(timer);
    }
  };
  kt.download = async (name) => {
    const url = Module.locateFile(name);
    const counter = [0, 0];
    downloads.push(counter);
    for (let attempt = 0; ; attempt++) {
      try {
        const bytes = await fetchOnce(url, counter);
        counter.finished = true;
        kt.showProgress();
        return bytes;
      } catch (e) {
        console.warn(`${name}: ${e}`);
        counter[0] = 0;
        if (attempt >= WAITS_MS.length) {
          downloads.splice(downloads.indexOf(counter), 1);
          throw new Error(`${name}: ${e.name === 'AbortError' ? kt.tr('応答がありません') : e.message}`);
        }
        retrying++;
        kt.showProgress();
        await new Promise((done) => setTimeout(done, WAITS_MS[attempt]));
        retrying--;
      }
    }
  };

  // A message over the picture, with buttons: [label, action] pairs.
  kt.showMessage = (title, text, buttons = []) => {
    const box = $('message');
    box.textContent = title + ': ' + text + (buttons.length ? '\n' : '');
    for (const [label, action] of buttons) {
      const button = document.createElement('button');
      button.textContent = label;
      button.onclick = action;
      box.appendChild(button);
    }
    box.hidden = false;
  };
  kt.hideMessage = () => { $('message').hidden = true; };
  const reload = [kt.tr('再読み込み'), () => location.reload()];
  kt.showError = (title, text) => {
    if (kt.state === 'loading') kt.state = 'failed';  // the game will not start
    boot.failed = true;
    $('loading').hidden = true;
    kt.showMessage(title, text, [reload]);
  };
  // A short notice at the foot of the page, gone after a while or on a click; each is said once.
  const noticed = new Set();
  let noticeTimer = 0;
  kt.notice = (text, ms = 10000) => {
    if (noticed.has(text)) return;
    noticed.add(text);
    const box = $('notice');
    box.textContent = box.hidden ? text : box.textContent + '\n' + text;
    box.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { box.hidden = true; }, ms);
  };
  $('notice').addEventListener('click', () => { $('notice').hidden = true; });
  // What the game writes to stderr goes to the console; the last lines also say why a start failed.
  const lastErrors = [];
  Module.printErr = (text) => {
    console.error(text);
    lastErrors.push(text);
    if (lastErrors.length > 8) lastErrors.shift();
  };
  // A good start hands the frames to the browser before main returns; a page still loading after main is a
  // start that failed: a command line refused, data that cannot be read.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => {
    if (kt.state !== 'loading') return;
    const why = refused || lastErrors.join('\n') || kt.tr('理由はわかりません');
    kt.showError(kt.tr('鍵闘記'), kt.tr('ゲームを開始できませんでした') + ':\n' + why);
  });
  // The game waits while the page has no focus; say so, and a click brings it back.
  const showPause = () => { $('paused').hidden = kt.state !== 'running' || document.hasFocus(); };
  window.addEventListener('blur', showPause);
  window.addEventListener('focus', showPause);
  kt.canvas.addEventListener('pointerdown', () => window.focus());
  // The code stopped: it could not be had or compiled, or it broke. The details are for the console.
  Module.onAbort = (what) => {
    console.error('aborted: ' + what);
    if (boot.failed) return;  // said already
    const before = kt.state === 'loading';
    kt.state = 'failed';
    boot.failed = true;
    $('loading').hidden = true;
    kt.showMessage(kt.tr('鍵闘記'), before ? kt.tr('ゲームを開始できませんでした') + ':\n' +
      kt.tr('ゲームのプログラムを読み込めませんでした') : kt.tr('ゲームが止まりました'), [reload]);
  };
  // Anything that breaks before the start is a start that failed.
  window.addEventListener('error', (e) => {
    if (kt.state === 'loading') kt.showError(kt.tr('鍵闘記'), kt.tr('ゲームを開始できませんでした') + ':\n' + e.message);
  });
  kt.started = (language) => {
    kt.setLanguage(language);
    performance.mark('kentouki-started');
    kt.state = 'running';
    $('loading').hidden = true;
    showPause();
  };
  // EXIT on a page goes back to the title: the page starts afresh once the profile is written. A run cut
  // off by ?frames= stays ended for the tests that read it.
  const replaying = params.has('frames') || params.has('keys') || params.has('autoplay');
  kt.ended = () => {
    kt.state = 'ended';
    showPause();
    if (replaying) return;
    $('loading').hidden = false;
    kt.whenSaved(() => location.reload());
  };

  // The page's address can carry some of the command line: ?seed=7 seeds the game, ?layout=qwerty keeps
  // the QWERTY key places, ?lang=en chooses the language (above), and for tests that replay a headless
  // run, frames=N, autoplay=KPS[:ACC[:WORD…]], shots=F1,F2 (pictures kept in the page) and keys=URL (a key
  // script fetched before the start). The game checks the values as it checks its command line; the page
  // says a refusal in its own language: a language the game lacks is left for the browser's, a seed or a
  // layout the game refuses stops the start.
  Module.arguments = [];
  const options = { seed: '--seed', layout: '--layout', frames: '--frames', autoplay: '--autoplay',
    shots: '--screenshot-at' };
  for (const name of Object.keys(options)) {
    if (params.has(name)) Module.arguments.push(options[name], params.get(name));
  }
  if (has(wanted)) Module.arguments.push('--lang', wanted);
  const shown = (v) => JSON.stringify(v.length > 24 ? v.slice(0, 24) + '…' : v);
  let refused = '';
  if (params.has('lang') && !has(wanted)) {
    kt.notice(`?lang=${shown(params.get('lang'))}: ${kt.tr('このゲームにない言語です。使える言語: ')}` +
      ['ja', ...Object.keys(texts)].join(', '));
  }
  const seed = params.get('seed');
  if (seed !== null && !(/^[0-9]{1,10}$/.test(seed) && Number(seed) <= 4294967295)) {
    refused = `?seed=${shown(seed)}: ${kt.tr('0 から 4294967295 までの整数を指定してください')}`;
  }
  const layout = params.get('layout');
  if (layout !== null && layout !== 'auto' && layout !== 'qwerty') {
    refused = `?layout=${shown(layout)}: ${kt.tr('auto か qwerty を指定してください')}`;
  }

  // The player's layout, read once before the start as the desktop reads it, where the browser offers the
  // Keyboard Map API (Chromium): which letter each key types. Elsewhere key_letter answers QWERTY's and a
  // press still counts as the letter it types (KeyboardEvent.key), unless the player keeps QWERTY's places.
  let layoutMap = null;
  // What a key types as its label shows it (printable ASCII, letters in capitals), 0 for anything else,
  // -1 when the map is unknown.
  kt.layoutCharacter = (code) => {
    if (!layoutMap) return -1;
    const typed = layoutMap.get(code);
    return typed && /^[ -~]$/.test(typed) ? typed.toUpperCase().charCodeAt(0) : 0;
  };
  if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
    // Some browsers never answer (no keyboard, a page in the background): the start waits a moment only.
    const timeout = new Promise((done) => setTimeout(done, 500));
    const read = Promise.race([navigator.keyboard.getLayoutMap(), timeout])
      .then((map) => { if (map && map.size > 0) layoutMap = map; })
      .catch((e) => console.warn('keyboard layout: ' + e))
      .finally(() => performance.mark('kentouki-layout'));
    Module.preRun.push(() => {
      addRunDependency('layout');
      read.finally(() => removeRunDependency('layout'));
    });
  }
  if (params.has('shots')) Module.arguments.push('--screenshot-dir', '/screenshots');
  const keys = params.get('keys');
  if (keys) {
    Module.arguments.push('--keys', '/keys.txt');
    Module.preRun.push(() => {
      addRunDependency('keys');
      fetch(keys)
        .then((response) => response.text())
        .then((text) => FS.writeFile('/keys.txt', text))
        .catch((e) => console.error('keys: ' + e))
        .finally(() => removeRunDependency('keys'));
    });
  }
  kt.screenshots = {};
  kt.screenshot = (path) => { kt.screenshots[path] = kt.canvas.toDataURL('image/png'); };

  // For tests and the curious: the line a headless run prints at its end, as fields.
  window.kentouki = {
    state: () => kt.state,
    runs: () => (kt.state === 'loading' || kt.state === 'failed' ? null : Module._kt_run_count()),
    firstFrameMs: () => kt.firstFrameMs,
    message: () => ($('message').hidden ? null : $('message').textContent),
    screenshot: (frame) => kt.screenshots[`/screenshots/frame${frame}.png`] || null,  // a data: URL
    // The state --dump-state writes, now: the rings, their targets, the guide's letter.
    dump: () => (kt.state === 'running' || kt.state === 'ended'
      ? JSON.parse(UTF8ToString(Module._kt_state_json())) : null),
    summary: () => {
      if (kt.state === 'loading' || kt.state === 'failed') return null;
      const fields = {};
      for (const pair of UTF8ToString(Module._kt_summary()).split(' ')) {
        const [k, v] = pair.split('=');
        fields[k] = Number.isNaN(Number(v)) ? v : Number(v);  // the rank and the level are words
      }
      return fields;
    },
  };
  return kt;
})();
