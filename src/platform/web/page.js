// The page's half of the browser backend, first part: the page itself (state, progress bar, messages,
// pause notice, a start that fails), downloads with progress, the command line from the page's address,
// and window.kentouki for tests. The C++ half calls Module.kt; packs.js, pictures.js, text.js and
// sound.js add to it.
Module.kt = (function () {
  performance.mark('kentouki-script');  // the code is in and runs; tools/web/startup.js reads the marks
  const kt = {};
  kt.$ = (id) => document.getElementById(id);
  const $ = kt.$;
  kt.canvas = $('screen');
  kt.ctx = kt.canvas.getContext('2d', { alpha: false });
  kt.css = (colour) => '#' + (colour & 0xFFFFFF).toString(16).padStart(6, '0');

  // The page's own texts in the player's language, from the game's catalogues (page_texts.js, made by the
  // build). Until the game has chosen, ?lang= or the first of the browser's languages the game has.
  const params = new URLSearchParams(location.search);
  const texts = Module.pageTexts || {};
  kt.tr = (text) => (texts[kt.lang] || {})[text] || text;
  kt.setLanguage = (code) => {
    kt.lang = code;
    document.documentElement.lang = code;
    $('paused').textContent = kt.tr('一時停止中 — クリックで再開');
  };
  const code = (tag) => tag.toLowerCase().split(/[-_.@]/)[0];
  const wanted = code(params.get('lang') || '');
  const asked = [wanted, ...(navigator.languages || [navigator.language || '']).map(code)].filter((c) => c);
  const has = (c) => c === 'ja' || Object.prototype.hasOwnProperty.call(texts, c);
  kt.setLanguage(asked.find(has) || (asked.length && has('en') ? 'en' : 'ja'));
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
    $('status').textContent = !coming ? kt.tr('準備中…')
      : total > 0 ? `${kt.tr('読み込み中…')} ${mb(done)} / ${mb(total)} MB` : kt.tr('読み込み中…');
  };
  kt.forgetProgress = () => { downloads.length = 0; };
  // The whole file as an ArrayBuffer, counted into the progress bar as it arrives.
  kt.download = async (url) => {
    const counter = [0, 0];
    downloads.push(counter);
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    counter[1] = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        counter.finished = true;
        break;
      }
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
  };

  kt.showMessage = (title, text) => {
    $('message').textContent = title + ': ' + text;
    $('message').hidden = false;
  };
  kt.showError = (title, text) => {
    if (kt.state === 'loading') kt.state = 'failed';  // the game will not start
    $('loading').hidden = true;
    kt.showMessage(title, text);
  };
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
    const why = lastErrors.join('\n') || kt.tr('理由はわかりません');
    kt.showError(kt.tr('鍵闘記'), kt.tr('ゲームを開始できませんでした') + ':\n' + why);
  });
  // The game waits while the page has no focus; say so, and a click brings it back.
  const showPause = () => { $('paused').hidden = kt.state !== 'running' || document.hasFocus(); };
  window.addEventListener('blur', showPause);
  window.addEventListener('focus', showPause);
  kt.canvas.addEventListener('pointerdown', () => window.focus());
  Module.onAbort = (what) => {
    kt.state = 'failed';
    kt.showMessage('kentouki', 'stopped: ' + what);
  };
  kt.started = (language) => {
    kt.setLanguage(language);
    performance.mark('kentouki-started');
    kt.state = 'running';
    $('loading').hidden = true;
    showPause();
  };
  kt.ended = () => {
    kt.state = 'ended';
    showPause();
    kt.showMessage(kt.tr('鍵闘記'),
      kt.tr('ゲームを終了しました。もう一度遊ぶにはページを再読み込みしてください。'));
  };

  // The page's address can carry some of the command line: ?seed=7 seeds the game, ?layout=qwerty keeps
  // the QWERTY key places, ?lang=en chooses the language (above), and for tests that replay a headless run, frames=N, autoplay=KPS[:ACC[:WORD…]],
  // shots=F1,F2 (pictures kept in the page) and keys=URL (a key script fetched before the start). The
  // game checks the values as it checks its command line, and a refusal is shown on the page.
  Module.arguments = [];
  const options = { seed: '--seed', layout: '--layout', frames: '--frames', autoplay: '--autoplay',
    shots: '--screenshot-at' };
  for (const name of Object.keys(options)) {
    if (params.has(name)) Module.arguments.push(options[name], params.get(name));
  }
  if (has(wanted)) Module.arguments.push('--lang', wanted);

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
  // store=1: a run typed by the autoplayer or a key script is stored in the page's profile too.
  if (params.get('store') === '1') Module.arguments.push('--profile', '/profile/profile.sqlite3');
  if (params.has('shots')) Module.arguments.push('--screenshot-dir', '/screenshots');

  // The profile lives in IndexedDB: read into /profile once the code's memory is there (the file system
  // writes into it), written back after each transaction the store commits (one at a time; a write asked
  // for meanwhile follows it). A profile that could not be read is never opened, so never written over.
  kt.profileReady = false;
  let readProfile = null;
  const profileRead = new Promise((begin) => { readProfile = begin; })
    .then(() => new Promise((done, failed) => {
      FS.mkdir('/profile');
      FS.mount(IDBFS, {}, '/profile');
      FS.syncfs(true, (e) => {
        performance.mark('kentouki-profile');
        if (e) failed(e);
        else done();
      });
    }))
    .then(() => { kt.profileReady = true; },
      (e) => {
        console.warn('profile: ' + e);
        if (kt.state === 'loading') Module.arguments.push('--no-profile');
      });
  // The settings the title needs, copied from the profile into localStorage (store_copy.cpp writes them in
  // this form; a text out of it is dropped): with them, or with no profile yet, the title is drawn first and
  // the profile opened behind it. Without, the start waits for the profile. kt.profileCopy is '' for no
  // profile, null for none of the two.
  const COPY_KEY = 'kentouki-settings';
  const COPY_FORM = /^kentouki-settings 1\n(?:[a-z0-9_.]{1,32}=[ -~]{0,64}\n){0,64}$/;
  const COPY_MAX = 4096;
  kt.profileCopy = null;
  try {
    const copy = localStorage.getItem(COPY_KEY);
    if (typeof copy === 'string' && copy.length <= COPY_MAX && COPY_FORM.test(copy)) kt.profileCopy = copy;
    else if (copy !== null) localStorage.removeItem(COPY_KEY);
  } catch (e) {
    console.warn('settings copy: ' + e);
  }
  kt.keepProfileCopy = (text) => {
    try {
      localStorage.setItem(COPY_KEY, text);
    } catch (e) {
      console.warn('settings copy: ' + e);
    }
  };
  // IDBFS keeps the profile in a database named after its folder: none there means a first visit.
  const firstVisit = () => (!window.indexedDB || !indexedDB.databases ? Promise.resolve(false)
    : indexedDB.databases().then((all) => !all.some((db) => db.name === '/profile'), () => false));
  // store=1 names the profile's file on the command line, which the game opens at once.
  const titleMayStart = params.get('store') === '1' ? profileRead
    : kt.profileCopy !== null ? Promise.resolve()
    : firstVisit().then((first) => {
      if (!first) return profileRead;
      kt.profileCopy = '';
      return undefined;
    });
  Module.preRun.push(() => {
    readProfile();
    addRunDependency('profile');
    titleMayStart.finally(() => removeRunDependency('profile'));
  });
  kt.saving = false;
  kt.saveAgain = false;
  kt.saves = 0;
  kt.saveProfile = () => {
    if (kt.saving) {
      kt.saveAgain = true;
      return;
    }
    kt.saving = true;
    FS.syncfs(false, (e) => {
      if (e) console.error('profile: ' + e);
      kt.saving = false;
      kt.saves++;
      if (kt.saveAgain) {
        kt.saveAgain = false;
        kt.saveProfile();
      }
    });
  };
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
    profileSaved: () => !kt.saving && !kt.saveAgain && kt.saves > 0,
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
        fields[k] = Number.isNaN(Number(v)) ? v : Number(v);  // the rank is a word
      }
      return fields;
    },
  };
  return kt;
})();
