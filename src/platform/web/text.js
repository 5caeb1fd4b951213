// The page's half of the browser backend: text in the page's font (KentoukiGothic, IPAGothic cut down to
// the game's characters; index.html names the file), plain or outlined, crisp or smooth, measured by the
// browser.
(function (kt) {
  const ctx = kt.ctx;
  kt.fontReady = false;

  // Types: 0 plain, 1 outlined, 3 outlined and smooth; plain and outlined are crisp (no grey edge).
  const measurer = document.createElement('canvas').getContext('2d');
  const FAMILY = 'KentoukiText';  // the page's own name for whichever file it loads
  const fontOf = (size) => `${size}px ${FAMILY}`;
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
    const g = c.getContext('2d', { willReadFrequently: true });  // read back at once: keep it off the GPU
    g.font = fontOf(size);
    g.fillStyle = g.strokeStyle = kt.css(colour);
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
  // The game's start waits for the font; it loads beside the code and the first pack.
  const fontFile = document.querySelector('meta[name="kentouki-font"]').content;
  const fontLoaded = kt.download(fontFile)
    .then((bytes) => {
      ascender = readAscender(bytes);
      return new FontFace(FAMILY, bytes).load();
    })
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
})(Module.kt);
