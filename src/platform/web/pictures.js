// The page's half of the browser backend: pictures, decoded by the browser as their pack comes in and kept
// unpremultiplied, and drawing on the 640x480 canvas. A picture still on its way has a handle and a size
// already (from the packs' index); a frame that needs it is not shown, and the game waits until it is in.
(function (kt) {
  const SCREEN_W = 640, SCREEN_H = 480;
  const ctx = kt.ctx;
  ctx.imageSmoothingEnabled = false;  // stretched pictures are nearest-neighbour, as on the desktop

  const pictures = {};  // path -> { bitmap, failed }
  const pictureOf = (path) => pictures[path] || (pictures[path] = { bitmap: null, failed: false });
  kt.takePicture = (path, bytes, type) => {
    const picture = pictureOf(path);
    const options = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };
    return createImageBitmap(new Blob([bytes], { type }), options)
      .then((bitmap) => { picture.bitmap = bitmap; },
        () => {
          picture.failed = true;
          console.warn('cannot decode ' + path);
        });
  };
  const arrived = () => Object.values(pictures).every((p) => p.bitmap || p.failed);

  kt.sheets = [];
  // A sheet index, -1 for a picture the browser could not decode, -2 for a file the packs do not hold.
  kt.loadSheet = (path) => {
    const file = kt.files[path];
    if (!file || !file.type.startsWith('image/')) return -2;
    const picture = pictureOf(path);
    if (picture.failed) return -1;
    // A picture with no alpha (the JPEG backgrounds) is its own opaque copy.
    kt.sheets.push({ picture, width: file.w, height: file.h, opaque: null, hasAlpha: file.alpha !== false });
    return kt.sheets.length - 1;
  };
  // The same picture with every alpha at 255, for pictures copied without blending.
  const opaqueOf = (sheet) => {
    if (sheet.opaque) return sheet.opaque;
    const bitmap = sheet.picture.bitmap;
    if (!sheet.hasAlpha) return (sheet.opaque = bitmap);
    const c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const pixels = g.getImageData(0, 0, c.width, c.height);
    let translucent = false;
    for (let i = 3; i < pixels.data.length; i += 4) {
      if (pixels.data[i] !== 255) translucent = true;
      pixels.data[i] = 255;
    }
    if (translucent) g.putImageData(pixels, 0, 0);
    sheet.opaque = translucent ? c : bitmap;
    return sheet.opaque;
  };

  // The last frame drawn whole, kept while pictures are still on their way, to show in place of one that
  // is not.
  let lastWhole = null;
  let incomplete = false;  // this frame drew a picture that is not in yet
  let waiting = false;  // the game is held until the pictures are in
  kt.waiting = () => {
    if (waiting && arrived()) {
      waiting = false;
      lastWhole = null;
      kt.$('loading').hidden = true;
    }
    return waiting;
  };
  kt.clear = () => {
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, SCREEN_W, SCREEN_H);
  };
  kt.flip = () => {
    if (incomplete) {
      incomplete = false;
      waiting = true;
      ctx.globalAlpha = 1;
      if (lastWhole) ctx.drawImage(lastWhole, 0, 0);
      kt.showProgress();
      kt.$('loading').hidden = false;
    } else if (!arrived()) {
      if (!lastWhole) {
        lastWhole = document.createElement('canvas');
        lastWhole.width = SCREEN_W;
        lastWhole.height = SCREEN_H;
      }
      lastWhole.getContext('2d').drawImage(kt.canvas, 0, 0);
    }
    // The canvas is shown when this frame's script returns; only the first one is noted.
    if (kt.firstFrameMs === null) {
      kt.firstFrameMs = performance.mark('kentouki-first-frame').startTime;
      kt.loadBehind();
    }
  };
  kt.drawSheet = (sheet, sx, sy, sw, sh, dx, dy, dw, dh, alpha, opaque) => {
    const s = kt.sheets[sheet];
    if (!s || alpha <= 0) return;
    if (!s.picture.bitmap) {
      if (!s.picture.failed) incomplete = true;
      return;
    }
    ctx.globalAlpha = alpha / 255;
    ctx.drawImage(opaque ? opaqueOf(s) : s.picture.bitmap, sx, sy, sw, sh, dx, dy, dw, dh);
  };
  kt.fill = (x, y, w, h, colour, alpha) => {
    if (alpha <= 0) return;
    ctx.globalAlpha = alpha / 255;
    ctx.fillStyle = kt.css(colour);
    ctx.fillRect(x, y, w, h);
  };
})(Module.kt);
