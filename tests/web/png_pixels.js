// Reads the pixels of an 8-bit RGB or RGBA PNG (Quorvan's own, or a browser's screenshot),
// for comparing pictures dot for dot.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

// Undoes the scanline filters (none, sub, up, average, Paeth).
function unfilter(raw, stride, height, bpp) {
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const type = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? out[y * stride + x - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      let predictor = 0;
      if (type === 1) predictor = a;
      else if (type === 2) predictor = b;
      else if (type === 3) predictor = (a + b) >> 1;
      else if (type === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (type !== 0) throw new Error(`filter type ${type}`);
      out[y * stride + x] = (line[x] + predictor) & 0xFF;
    }
  }
  return out;
}

function readPng(path) {
  return decodePng(fs.readFileSync(path));
}

function decodePng(data) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < data.length) {
    const size = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + size);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + size;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const lines = unfilter(raw, stride, height, channels);
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = y * stride + x * channels;
      lines.copy(rgba, (y * width + x) * 4, from, from + 3);
      rgba[(y * width + x) * 4 + 3] = channels === 4 ? lines[from + 3] : 255;
    }
  }
  return {width, height, rgba};
}

// The first differing dot as "x,y", or '' when the pictures are the same.
function firstDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `size ${a.width}x${a.height} against ${b.width}x${b.height}`;
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (a.rgba.readUInt32BE(i) !== b.rgba.readUInt32BE(i)) {
      const dot = i / 4;
      return `dot ${dot % a.width},${Math.floor(dot / a.width)}`;
    }
  }
  return '';
}

module.exports = {readPng, decodePng, firstDifference};
