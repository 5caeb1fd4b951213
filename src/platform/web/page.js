// The page's half of the browser backend, first part: the page itself (state, progress bar, messages,
// pause notice), the command line from the page's address, and window.kentouki for tests. The C++ half
// calls Module.kt; pictures.js, text.js and sound.js add to it.
Module.kt = (function () {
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
  Module.preloadPlugins = Module.preloadPlugins || [];  // pictures and sounds decode while the package loads
  Module.noImageDecoding = true;  // Emscripten's own decoders would keep premultiplied copies
  Module.noAudioDecoding = true;

  kt.state = 'loading';  // loading, running, ended or failed
  kt.firstFrameMs = null;  // performance.now() when the first picture was presented

  // Progress over the two big downloads: the package (its loader reports "Downloading data... (done/total)")
  // and the font.
  const progress = { data: [0, 0], font: [0, 0] };
  kt.fontProgress = progress.font;
  kt.showProgress = () => {
    // A server that does not give the font's size leaves its part of the bar out.
    const done = progress.data[0] + progress.font[0];
    const total = progress.data[1] + Math.max(progress.font[1], progress.font[0]);
    $('progress').value = total > 0 ? done / total : 0;
    const mb = (bytes) => (bytes / 1e6).toFixed(1);
    $('status').textContent = total === 0 ? kt.tr('読み込み中…')
      : done < total ? `${kt.tr('読み込み中…')} ${mb(done)} / ${mb(total)} MB` : kt.tr('準備中…');
  };
  kt.showProgress();
  Module.setStatus = (text) => {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (!m) return;
    progress.data = [Number(m[1]), Number(m[2])];
    kt.showProgress();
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
  Module.printErr = (text) => console.error(text);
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

  // The page's address can carry some of the command line: ?seed=7 seeds the game, ?lang=en chooses its
  // language, and for tests that replay a headless run, frames=N, autoplay=KPS, shots=F1,F2 (pictures kept
  // in the page) and keys=URL (a key script fetched before the start).
  const given = (name, pattern) => (pattern.test(params.get(name) || '') ? params.get(name) : null);
  Module.arguments = [];
  const options = {
    seed: ['--seed', /^\d+$/], frames: ['--frames', /^\d+$/],
    autoplay: ['--autoplay', /^\d[\d.]*(:\d[\d.]*)?(:nosword)?$/], shots: ['--screenshot-at', /^\d+(,\d+)*$/],
  };
  Object.keys(options).forEach((name) => {
    const value = given(name, options[name][1]);
    if (value) Module.arguments.push(options[name][0], value);
  });
  if (has(wanted)) Module.arguments.push('--lang', wanted);
  // store=1: a run typed by the autoplayer or a key script is stored in the page's profile too.
  if (params.get('store') === '1') Module.arguments.push('--profile', '/profile/profile.sqlite3');
  if (given('shots', options.shots[1])) Module.arguments.push('--screenshot-dir', '/screenshots');

  // The profile lives in IndexedDB: read into /profile before the start, written back after each
  // transaction the store commits (one at a time; a write asked for meanwhile follows it).
  Module.preRun.push(() => {
    FS.mkdir('/profile');
    FS.mount(IDBFS, {}, '/profile');
    addRunDependency('profile');
    FS.syncfs(true, (e) => {
      if (e) console.warn('profile: ' + e);
      removeRunDependency('profile');
    });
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
    screenshot: (frame) => kt.screenshots[`/screenshots/frame${frame}.png`] || null,  // a data: URL
    summary: () => {
      if (kt.state === 'loading' || kt.state === 'failed') return null;
      const fields = {};
      for (const pair of UTF8ToString(Module._kt_summary()).split(' ')) {
        const [k, v] = pair.split('=');
        fields[k] = Number(v);
      }
      return fields;
    },
  };
  return kt;
})();
