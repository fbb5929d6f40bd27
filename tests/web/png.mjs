// Reads the pixels of a PNG (8-bit RGB or RGBA, not interlaced: what Chromium's screenshots are)
// and measures what a screenshot check needs.
import { inflateSync } from 'node:zlib';

export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, colorType = 0, depth = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at);
    const type = buf.toString('ascii', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      depth = data[8]; colorType = data[9];
      if (data[12] !== 0) throw new Error('interlaced PNG');
    } else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    at += 12 + len;
  }
  if (depth !== 8 || (colorType !== 2 && colorType !== 6)) throw new Error('unsupported PNG ' + depth + '/' + colorType);
  const bpp = colorType === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 4] = line[x * bpp];
      out[(y * width + x) * 4 + 1] = line[x * bpp + 1];
      out[(y * width + x) * 4 + 2] = line[x * bpp + 2];
      out[(y * width + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

// Over a rectangle (image pixels): how many distinct colours (quantised to 4 bits a channel)
// and the spread of the luminance. A blank or one-colour area has one colour and no spread.
export function regionStats(img, x0, y0, w, h) {
  const colours = new Set();
  let sum = 0, sum2 = 0, n = 0;
  const xs = Math.max(0, Math.floor(x0)), ys = Math.max(0, Math.floor(y0));
  const xe = Math.min(img.width, Math.ceil(x0 + w)), ye = Math.min(img.height, Math.ceil(y0 + h));
  for (let y = ys; y < ye; y += 2) {
    for (let x = xs; x < xe; x += 2) {
      const i = (y * img.width + x) * 4;
      const r = img.pixels[i], g = img.pixels[i + 1], b = img.pixels[i + 2];
      colours.add(((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
      const l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      sum += l; sum2 += l * l; ++n;
    }
  }
  const mean = n ? sum / n : 0;
  return { colours: colours.size, spread: n ? Math.sqrt(Math.max(0, sum2 / n - mean * mean)) : 0, mean };
}

// The mean colour over a rectangle (image pixels), {r, g, b}.
export function meanColour(img, x0, y0, w, h) {
  let r = 0, g = 0, b = 0, n = 0;
  const xs = Math.max(0, Math.floor(x0)), ys = Math.max(0, Math.floor(y0));
  const xe = Math.min(img.width, Math.ceil(x0 + w)), ye = Math.min(img.height, Math.ceil(y0 + h));
  for (let y = ys; y < ye; y += 2) {
    for (let x = xs; x < xe; x += 2) {
      const i = (y * img.width + x) * 4;
      r += img.pixels[i]; g += img.pixels[i + 1]; b += img.pixels[i + 2]; ++n;
    }
  }
  return n ? { r: r / n, g: g / n, b: b / n } : { r: 0, g: 0, b: 0 };
}
