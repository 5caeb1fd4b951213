// The page's half of the browser backend: loading with a progress bar, pictures and sounds decoded by the
// browser while the package loads, drawing on the canvas, text in the IPAGothic web font, Web Audio, and
// window.kentouki for tests. The C++ half calls Module.kt.
Module.kt = (function () {
  const kt = {};
  const SCREEN_W = 640, SCREEN_H = 480;
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  ctx.imageSmoothingEnabled = false;  // stretched pictures are nearest-neighbour, as on the desktop

  kt.state = 'loading';  // loading, running, ended or failed
  kt.fontReady = false;
  kt.firstFrameMs = null;  // performance.now() when the first picture was presented

  // Progress over the two big downloads: the package (its loader reports "Downloading data... (done/total)")
  // and the font.
  const progress = { data: [0, 0], font: [0, 0] };
  const showProgress = () => {
    // A server that does not give the font's size leaves its part of the bar out.
    const done = progress.data[0] + progress.font[0];
    const total = progress.data[1] + Math.max(progress.font[1], progress.font[0]);
    $('progress').value = total > 0 ? done / total : 0;
    $('status').textContent = total === 0 ? '読み込み中…'
      : done < total ? `読み込み中… ${(done / 1e6).toFixed(1)} / ${(total / 1e6).toFixed(1)} MB` : '準備中…';
  };
  Module.setStatus = (text) => {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (!m) return;
    progress.data = [Number(m[1]), Number(m[2])];
    showProgress();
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
  canvas.addEventListener('pointerdown', () => window.focus());
  Module.onAbort = (what) => {
    kt.state = 'failed';
    kt.showMessage('kentouki', 'stopped: ' + what);
  };
  kt.started = () => {
    performance.mark('kentouki-started');
    kt.state = 'running';
    $('loading').hidden = true;
    showPause();
  };
  kt.ended = () => {
    kt.state = 'ended';
    showPause();
    kt.showMessage('鍵闘記', 'ゲームを終了しました。もう一度遊ぶにはページを再読み込みしてください。');
  };

  // Pictures: decoded by the browser while the package loads, kept unpremultiplied.
  const decodedImages = {};
  kt.sheets = [];
  const imagePlugin = {
    canHandle: (name) => /\.(png|jpe?g|bmp)$/i.test(name),
    handle: (bytes, name, onload) => {
      const type = /\.png$/i.test(name) ? 'image/png' : /\.bmp$/i.test(name) ? 'image/bmp' : 'image/jpeg';
      createImageBitmap(new Blob([bytes], { type }), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
        .then((bitmap) => { decodedImages[name] = bitmap; },
              () => console.warn('cannot decode ' + name))
        .finally(() => onload(bytes));  // the file stays readable either way; loading it reports the fault
    },
  };
  kt.loadSheet = (path) => {
    const bitmap = decodedImages[path];
    if (!bitmap) return -1;
    kt.sheets.push({ bitmap, width: bitmap.width, height: bitmap.height, opaque: null });
    return kt.sheets.length - 1;
  };
  // The same picture with every alpha at 255, for pictures copied without blending.
  const opaqueOf = (sheet) => {
    if (sheet.opaque) return sheet.opaque;
    const c = document.createElement('canvas');
    c.width = sheet.width;
    c.height = sheet.height;
    const g = c.getContext('2d');
    g.drawImage(sheet.bitmap, 0, 0);
    const pixels = g.getImageData(0, 0, c.width, c.height);
    let translucent = false;
    for (let i = 3; i < pixels.data.length; i += 4) {
      if (pixels.data[i] !== 255) translucent = true;
      pixels.data[i] = 255;
    }
    if (translucent) g.putImageData(pixels, 0, 0);
    sheet.opaque = translucent ? c : sheet.bitmap;
    return sheet.opaque;
  };

  const css = (colour) => '#' + (colour & 0xFFFFFF).toString(16).padStart(6, '0');
  kt.clear = () => {
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, SCREEN_W, SCREEN_H);
  };
  kt.flip = () => {
    // The canvas is shown when this frame's script returns; only the first one is noted.
    if (kt.firstFrameMs === null) kt.firstFrameMs = performance.mark('kentouki-first-frame').startTime;
  };
  kt.drawSheet = (sheet, sx, sy, sw, sh, dx, dy, dw, dh, alpha, opaque) => {
    const s = kt.sheets[sheet];
    if (!s || alpha <= 0) return;
    ctx.globalAlpha = alpha / 255;
    ctx.drawImage(opaque ? opaqueOf(s) : s.bitmap, sx, sy, sw, sh, dx, dy, dw, dh);
  };
  kt.fill = (x, y, w, h, colour, alpha) => {
    if (alpha <= 0) return;
    ctx.globalAlpha = alpha / 255;
    ctx.fillStyle = css(colour);
    ctx.fillRect(x, y, w, h);
  };

  // Text. Types: 0 plain, 1 outlined, 3 outlined and smooth; plain and outlined are crisp (no grey edge).
  const measurer = document.createElement('canvas').getContext('2d');
  const fontOf = (size) => size + 'px IPAGothic';
  // The glyphs' top row is the text's y: the baseline sits the font's ascent, rounded up, below it. The
  // browser rounds the ascent it reports to the nearest pixel, so it is read from the font file itself.
  let ascender = 0.88;  // of the em; replaced by the font's own figure when it loads
  const ascentOf = (size) => Math.ceil(size * ascender - 1e-9);
  kt.textWidth = (text, size) => {
    measurer.font = fontOf(size);
    return Math.round(measurer.measureText(text).width);
  };
  const textCache = new Map();
  const TEXT_CACHE_LIMIT = 1024;  // readouts change every frame; keep memory bounded
  // One layer of the text in one colour: the glyphs, or the glyphs grown by a 1-px outline.
  const textLayer = (text, size, colour, outline, smooth, w, h, off) => {
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const g = c.getContext('2d');
    g.font = fontOf(size);
    g.fillStyle = g.strokeStyle = css(colour);
    const base = off + ascentOf(size);
    if (outline) {
      g.lineWidth = 2;
      g.lineJoin = 'round';
      g.strokeText(text, off, base);
    }
    g.fillText(text, off, base);
    if (!smooth) {
      const pixels = g.getImageData(0, 0, w, h);
      const d = pixels.data;
      for (let i = 3; i < d.length; i += 4) d[i] = d[i] >= 128 ? 255 : 0;
      g.putImageData(pixels, 0, 0);
    }
    return c;
  };
  const renderText = (text, size, type, colour, edge) => {
    const outline = type === 1 || type === 3;
    const smooth = type === 3;
    const off = outline ? 1 : 0;
    const w = Math.max(1, kt.textWidth(text, size) + 2 * off);
    const h = size + 2 * off + Math.ceil(size / 4);  // room for descenders that reach below the line
    const glyphs = textLayer(text, size, colour, false, smooth, w, h, off);
    if (!outline) return { canvas: glyphs, off };
    const result = textLayer(text, size, edge, true, smooth, w, h, off);
    result.getContext('2d').drawImage(glyphs, 0, 0);
    return { canvas: result, off };
  };
  kt.text = (x, y, text, colour, size, type, edge, alpha) => {
    if (alpha <= 0) return;
    const key = size + '|' + type + '|' + colour + '|' + edge + '|' + text;
    let t = textCache.get(key);
    if (!t) {
      if (textCache.size >= TEXT_CACHE_LIMIT) textCache.clear();
      t = renderText(text, size, type, colour, edge);
      textCache.set(key, t);
    }
    ctx.globalAlpha = alpha / 255;
    ctx.drawImage(t.canvas, x - t.off, y - t.off);
  };

  // Sound. Browsers let a page sound only after a key press or a click: the first one starts the audio.
  let audio = null;
  try {
    audio = new AudioContext();
  } catch (e) {
    console.warn('no Web Audio: running silently');
  }
  const resumeAudio = () => {
    if (audio && audio.state !== 'running') audio.resume();
  };
  window.addEventListener('keydown', resumeAudio, true);
  window.addEventListener('pointerdown', resumeAudio, true);
  // Sounds are decoded while the game starts, not before: the music alone takes a second or more, and
  // nothing sounds before the first key press anyway. A sound that cannot be decoded stays silent.
  const decodedSounds = {};  // path: a promise of its AudioBuffer, or of null
  const soundPlugin = {
    canHandle: (name) => /\.(ogg|wav)$/i.test(name),
    handle: (bytes, name, onload) => {
      decodedSounds[name] = !audio ? Promise.resolve(null)
        : audio.decodeAudioData(bytes.slice().buffer).catch(() => {
          console.warn('cannot decode ' + name);
          return null;
        });
      onload(bytes);
    },
  };
  kt.sounds = [];
  kt.loadSound = (path) => {
    if (!(path in decodedSounds)) return -1;
    const s = { buffer: null, playing: [], waitingLoop: -1 };
    decodedSounds[path].then((buffer) => {
      s.buffer = buffer;
      if (s.waitingLoop >= 0) start(s, s.waitingLoop, true);
    });
    kt.sounds.push(s);
    return kt.sounds.length - 1;
  };
  const start = (s, copy, loop) => {
    const old = s.playing[copy];
    if (old) old.stop();  // a copy still sounding starts again from its beginning
    const source = audio.createBufferSource();
    source.buffer = s.buffer;
    source.loop = loop;
    source.connect(audio.destination);
    source.onended = () => { if (s.playing[copy] === source) s.playing[copy] = null; };
    source.start();
    s.playing[copy] = source;
  };
  kt.playSound = (sound, copy, loop) => {
    const s = kt.sounds[sound];
    if (!s || !audio) return;
    // Music asked for before its decoding ends starts then; an effect that late is dropped.
    if (!s.buffer) {
      if (loop) s.waitingLoop = copy;
      return;
    }
    // Effects from before the first key press would all burst out at once then; the music waits for it.
    if (!loop && audio.state !== 'running') return;
    start(s, copy, !!loop);
  };
  kt.freeSounds = () => {
    for (const s of kt.sounds) {
      s.waitingLoop = -1;
      for (const p of s.playing) if (p) p.stop();
    }
    kt.sounds = [];
  };

  Module.preloadPlugins = [imagePlugin, soundPlugin];
  Module.noImageDecoding = true;
  Module.noAudioDecoding = true;

  // The ascender from the font's tables: hhea's ascender over head's units per em.
  const readAscender = (bytes) => {
    const v = new DataView(bytes);
    const table = {};
    for (let i = 0, n = v.getUint16(4); i < n; i++) {
      const at = 12 + 16 * i;
      table[String.fromCharCode(v.getUint8(at), v.getUint8(at + 1), v.getUint8(at + 2), v.getUint8(at + 3))] =
          v.getUint32(at + 8);
    }
    return v.getInt16(table.hhea + 4) / v.getUint16(table.head + 18);
  };
  // The font (6 MB) is the largest download and the browser takes a while to read it: start at once, and
  // hold the game's start until it is in.
  const download = async (url, counter) => {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    counter[1] = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      counter[0] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(counter[0]);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  };
  const fontLoaded = download('ipag.ttf', progress.font)
    .then((bytes) => {
      ascender = readAscender(bytes);
      return new FontFace('IPAGothic', bytes).load();
    })
    .then((face) => {
      document.fonts.add(face);
      kt.fontReady = true;
      performance.mark('kentouki-font');
    })
    .catch((e) => console.error('font: ' + e));
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('font');
    fontLoaded.finally(() => removeRunDependency('font'));
  });

  // The page's address can carry some of the command line: ?seed=7 seeds the game, and for tests that
  // replay a headless run, frames=N, autoplay=KPS, shots=F1,F2 (pictures kept in the page) and keys=URL
  // (a key script fetched before the start).
  const params = new URLSearchParams(location.search);
  const given = (name, pattern) => (pattern.test(params.get(name) || '') ? params.get(name) : null);
  Module.arguments = [];
  const options = {
    seed: ['--seed', /^\d+$/], frames: ['--frames', /^\d+$/],
    autoplay: ['--autoplay', /^[\d.]+(:[\d.]+)?(:nosword)?$/], shots: ['--screenshot-at', /^\d+(,\d+)*$/],
  };
  Object.keys(options).forEach((name) => {
    const value = given(name, options[name][1]);
    if (value) Module.arguments.push(options[name][0], value);
  });
  Module.arguments.push('--screenshot-dir', '/screenshots');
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
  kt.screenshot = (path) => { kt.screenshots[path] = canvas.toDataURL('image/png'); };

  // For tests and the curious: the line a headless run prints at its end, as fields.
  window.kentouki = {
    state: () => kt.state,
    firstFrameMs: () => kt.firstFrameMs,
    screenshot: (frame) => kt.screenshots[`/screenshots/frame${frame}.png`] || null,  // a data: URL
    // The audio's state ('suspended' until the first key press) and the sounds playing now.
    sound: () => {
      const playing = kt.sounds.flatMap((s) => s.playing.filter((p) => p));
      return { state: audio ? audio.state : 'none', playing: playing.length,
        looping: playing.filter((p) => p.loop).length };
    },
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
