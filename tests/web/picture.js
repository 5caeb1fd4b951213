// Comparing a browser screenshot with a desktop golden picture, forgiving how fonts are rasterised.
'use strict';
const fs = require('fs');
const { PNG } = require('pngjs');

const readPng = (file) => PNG.sync.read(fs.readFileSync(file));

// Pixels of `a` with no pixel of `b` within `tolerance` (per channel) one pixel around, and the other way
// round. A glyph drawn a pixel wider or a shade lighter matches; a missing, moved or recoloured word does not.
// Rectangles in `ignore` ({x, y, w, h}) are not compared.
function unmatchedPixels(a, b, { tolerance = 48, ignore = [] } = {}) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('pictures differ in size');
  const { width, height } = a;
  const close = (p, q, i, j) => Math.abs(p.data[i] - q.data[j]) <= tolerance &&
    Math.abs(p.data[i + 1] - q.data[j + 1]) <= tolerance && Math.abs(p.data[i + 2] - q.data[j + 2]) <= tolerance;
  const foundAround = (p, q, x, y) => {
    const i = (y * width + x) * 4;
    for (let dy = -1; dy <= 1; dy++) {
      for (let dx = -1; dx <= 1; dx++) {
        const X = x + dx, Y = y + dy;
        if (X >= 0 && Y >= 0 && X < width && Y < height && close(p, q, i, (Y * width + X) * 4)) return true;
      }
    }
    return false;
  };
  const ignored = (x, y) => ignore.some((r) => x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h);
  let count = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (!ignored(x, y) && (!foundAround(a, b, x, y) || !foundAround(b, a, x, y))) count++;
    }
  }
  return count;
}

module.exports = { readPng, unmatchedPixels };
