// The page's half of the browser backend: text in the page's font (KentoukiGothic, IPAGothic cut down to
// the game's characters; index.html names the file), plain or outlined, crisp or smooth, measured by the
// browser. The title is drawn with a font of its own characters only, the same outlines, while the whole
// font loads behind it.
(function (kt) {
  const ctx = kt.ctx;
  kt.fontReady = false;

  // Types: 0 plain, 1 outlined, 3 outlined and smooth; plain and outlined are crisp (no grey edge).
  const measurer = document.createElement('canvas').getContext('2d');
  const FAMILY = 'KentoukiText';  // the page's own names for the whole font and the title's
  const TITLE_FAMILY = 'KentoukiTitle';
  const fontOf = (size) => `${size}px ${FAMILY}, ${TITLE_FAMILY}`;
  // The glyphs' top row is the text's y: the baseline sits the font's ascent, rounded up, below it. The
  // browser rounds the ascent it reports to the nearest pixel, so it is read from the font file itself.
  let ascender = 0.88;  // of the em; the page's figure for its font (index.html) once the font loads
  const ascentOf = (size) => Math.ceil(size * ascender - 1e-9);
  kt.textWidth = (text, size) => {
    measurer.font = fontOf(size);
    return Math.round(measurer.measureText(text).width);
  };
  const textCache = new Map();
  const TEXT_CACHE_LIMIT = 1024;  // readouts change every frame; keep memory bounded
  // How much of each pixel of a w x h box the text covers (alpha 0..255): the glyphs, or the glyphs grown by
  // a 1-px outline. Drawn in white on one scratch canvas that is read back at once, so it stays off the GPU.
  const scratch = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  const coverage = (text, size, outline, w, h, off) => {
    const c = scratch.canvas;
    if (c.width < w || c.height < h) {
      c.width = Math.max(c.width, w);
      c.height = Math.max(c.height, h);
    }
    scratch.clearRect(0, 0, w, h);
    scratch.font = fontOf(size);
    scratch.fillStyle = scratch.strokeStyle = '#fff';
    const base = off + ascentOf(size);
    if (outline) {
      scratch.lineWidth = 2;
      scratch.lineJoin = 'round';
      scratch.strokeText(text, off, base);
    }
    scratch.fillText(text, off, base);
    return scratch.getImageData(0, 0, w, h).data;
  };
  // The text in its colour over its outline in the edge colour; crisp text has no partly covered pixels.
  const renderText = (text, size, type, colour, edge) => {
    const outline = type === 1 || type === 3;
    const smooth = type === 3;
    const off = outline ? 1 : 0;
    const w = Math.max(1, kt.textWidth(text, size) + 2 * off);
    const h = size + 2 * off + Math.ceil(size / 4);  // room for descenders that reach below the line
    const glyphs = coverage(text, size, false, w, h, off);
    const edges = outline ? coverage(text, size, true, w, h, off) : null;
    const pixels = new ImageData(w, h);
    const d = pixels.data;
    const gr = (colour >> 16) & 255, gg = (colour >> 8) & 255, gb = colour & 255;
    const er = (edge >> 16) & 255, eg = (edge >> 8) & 255, eb = edge & 255;
    for (let i = 3; i < d.length; i += 4) {
      let ga = glyphs[i], ea = edges ? edges[i] : 0;
      if (!smooth) {
        ga = ga >= 128 ? 255 : 0;
        ea = ea >= 128 ? 255 : 0;
      }
      const a = ga + ea * (255 - ga) / 255;  // the glyph laid over its outline
      if (a === 0) continue;
      const share = ga / a;
      d[i - 3] = gr * share + er * (1 - share);
      d[i - 2] = gg * share + eg * (1 - share);
      d[i - 1] = gb * share + eb * (1 - share);
      d[i] = a;
    }
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    return { canvas, off };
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

  // The game's start waits for the title's font; it loads beside the code and the first pack.
  const fontMeta = document.querySelector('meta[name="kentouki-font"]');
  ascender = Number(fontMeta.dataset.ascender) || ascender;
  const fontLoaded = kt.download(fontMeta.dataset.title)
    .then((bytes) => new FontFace(TITLE_FAMILY, bytes).load())
    .then((face) => {
      document.fonts.add(face);
      kt.fontReady = true;
      kt.showProgress();
      performance.mark('kentouki-font');
    })
    .catch((e) => console.error('font: ' + e));
  Module.preRun.push(() => {
    addRunDependency('font');
    fontLoaded.finally(() => removeRunDependency('font'));
  });
  // The whole font behind the title; texts drawn before it came are drawn again.
  kt.loadWholeFont = () => kt.download(fontMeta.content)
    .then((bytes) => new FontFace(FAMILY, bytes).load())
    .then((face) => {
      document.fonts.add(face);
      textCache.clear();
      performance.mark('kentouki-whole-font');
    })
    .catch((e) => console.warn('font: ' + e));
})(Module.kt);
