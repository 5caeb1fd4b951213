// The page's half of the browser backend: pictures, decoded by the browser while the package loads and
// kept unpremultiplied, and drawing on the 640x480 canvas.
(function (kt) {
  const SCREEN_W = 640, SCREEN_H = 480;
  const ctx = kt.ctx;
  ctx.imageSmoothingEnabled = false;  // stretched pictures are nearest-neighbour, as on the desktop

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
    ctx.fillStyle = kt.css(colour);
    ctx.fillRect(x, y, w, h);
  };

  Module.preloadPlugins.push(imagePlugin);
})(Module.kt);
