// Listening to a recording the way a test can: levels, silences, and where a known sound (one of
// the game's generated clips) sits in it and how closely it matches there. Plain functions on
// Float32Array signals; no browser needed.
import { writeFileSync, readFileSync } from 'node:fs';

// A WAV file's samples as float channels (16-bit PCM or 32-bit float).
export function readWav(bytes) {
  const buf = Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes);
  if (buf.toString('ascii', 0, 4) !== 'RIFF' || buf.toString('ascii', 8, 12) !== 'WAVE')
    throw new Error('not a WAV file');
  let at = 12, fmt = null;
  while (at + 8 <= buf.length) {
    const id = buf.toString('ascii', at, at + 4);
    const size = buf.readUInt32LE(at + 4);
    const body = at + 8;
    if (id === 'fmt ') {
      fmt = { format: buf.readUInt16LE(body), channels: buf.readUInt16LE(body + 2),
        rate: buf.readUInt32LE(body + 4), bits: buf.readUInt16LE(body + 14) };
    } else if (id === 'data') {
      if (!fmt) throw new Error('WAV data before its format');
      const frames = Math.floor(size / (fmt.channels * fmt.bits / 8));
      const channels = Array.from({ length: fmt.channels }, () => new Float32Array(frames));
      for (let f = 0; f < frames; ++f) {
        for (let c = 0; c < fmt.channels; ++c) {
          const p = body + (f * fmt.channels + c) * (fmt.bits / 8);
          channels[c][f] = fmt.bits === 16 ? buf.readInt16LE(p) / 32768 : buf.readFloatLE(p);
        }
      }
      return { rate: fmt.rate, channels };
    }
    at = body + size + (size & 1);
  }
  throw new Error('WAV without data');
}

export function readWavFile(path) { return readWav(readFileSync(path)); }

// 16-bit PCM, so that any player opens it.
export function writeWav(path, rate, channels) {
  const frames = channels[0].length, n = channels.length;
  const buf = Buffer.alloc(44 + frames * n * 2);
  buf.write('RIFF', 0); buf.writeUInt32LE(36 + frames * n * 2, 4); buf.write('WAVE', 8);
  buf.write('fmt ', 12); buf.writeUInt32LE(16, 16); buf.writeUInt16LE(1, 20); buf.writeUInt16LE(n, 22);
  buf.writeUInt32LE(rate, 24); buf.writeUInt32LE(rate * n * 2, 28); buf.writeUInt16LE(n * 2, 32);
  buf.writeUInt16LE(16, 34); buf.write('data', 36); buf.writeUInt32LE(frames * n * 2, 40);
  for (let f = 0; f < frames; ++f)
    for (let c = 0; c < n; ++c)
      buf.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(channels[c][f] * 32767))), 44 + (f * n + c) * 2);
  writeFileSync(path, buf);
}

// A clip at another sample rate (windowed sinc, 16 zero crossings each side: the clips' content
// lies well under either rate's Nyquist limit). `periodic`: the signal loops, so its ends wrap.
export function resample(x, fromRate, toRate, { periodic = false } = {}) {
  if (fromRate === toRate) return Float32Array.from(x);
  const n = Math.round(x.length * toRate / fromRate);
  const out = new Float32Array(n);
  const ratio = fromRate / toRate;
  const cutoff = Math.min(1, toRate / fromRate);
  const half = 16;
  for (let i = 0; i < n; ++i) {
    const t = i * ratio;
    const centre = Math.floor(t);
    let sum = 0;
    for (let k = centre - half + 1; k <= centre + half; ++k) {
      let j = k;
      if (periodic) j = ((k % x.length) + x.length) % x.length;
      else if (k < 0 || k >= x.length) continue;
      const d = t - k;
      const w = 0.5 + 0.5 * Math.cos(Math.PI * d / half);
      const a = Math.PI * d * cutoff;
      sum += x[j] * w * cutoff * (a === 0 ? 1 : Math.sin(a) / a);
    }
    out[i] = sum;
  }
  return out;
}

export function rms(x, from = 0, to = x.length) {
  let s = 0;
  for (let i = from; i < to; ++i) s += x[i] * x[i];
  return to > from ? Math.sqrt(s / (to - from)) : 0;
}

export function peak(x, from = 0, to = x.length) {
  let p = 0;
  for (let i = from; i < to; ++i) p = Math.max(p, Math.abs(x[i]));
  return p;
}

export const db = (v) => (v > 0 ? 20 * Math.log10(v) : -Infinity);

// The level in windows of `size` frames: [{at, rms, peak}].
export function envelope(x, size) {
  const out = [];
  for (let at = 0; at + size <= x.length; at += size) out.push({ at, rms: rms(x, at, at + size), peak: peak(x, at, at + size) });
  return out;
}

// Stretches of at least `minFrames` where every sample is within `floor` of zero: [{at, frames}].
export function silentRuns(x, minFrames, floor = 1e-4) {
  const runs = [];
  let start = -1;
  for (let i = 0; i <= x.length; ++i) {
    const quiet = i < x.length && Math.abs(x[i]) <= floor;
    if (quiet && start < 0) start = i;
    if (!quiet && start >= 0) {
      if (i - start >= minFrames) runs.push({ at: start, frames: i - start });
      start = -1;
    }
  }
  return runs;
}

// Samples at or beyond full scale (what a clipped mix shows).
export function clippedCount(x, limit = 0.999) {
  let n = 0;
  for (const v of x) if (Math.abs(v) >= limit) ++n;
  return n;
}

// In-place radix-2 FFT of (re, im), length a power of two; inverse when `inverse`.
function fft(re, im, inverse = false) {
  const n = re.length;
  for (let i = 1, j = 0; i < n; ++i) {
    let bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) { [re[i], re[j]] = [re[j], re[i]]; [im[i], im[j]] = [im[j], im[i]]; }
  }
  for (let len = 2; len <= n; len <<= 1) {
    const ang = (inverse ? 2 : -2) * Math.PI / len;
    const wr = Math.cos(ang), wi = Math.sin(ang);
    for (let i = 0; i < n; i += len) {
      let cr = 1, ci = 0;
      for (let k = 0; k < len / 2; ++k) {
        const a = i + k, b = a + len / 2;
        const tr = re[b] * cr - im[b] * ci, ti = re[b] * ci + im[b] * cr;
        re[b] = re[a] - tr; im[b] = im[a] - ti;
        re[a] += tr; im[a] += ti;
        const nr = cr * wr - ci * wi;
        ci = cr * wi + ci * wr; cr = nr;
      }
    }
  }
  if (inverse) for (let i = 0; i < n; ++i) { re[i] /= n; im[i] /= n; }
}

// Where `needle` best matches inside `hay`, among the offsets [from, to]: the offset, the
// normalised correlation there (1: the same shape at some level; 0: unrelated) and the level of
// the match: `gain` hay's part over the needle, `needleGain` the needle over hay's part. Offsets may start before the hay or run
// past its end: the missing part counts as silence.
export function bestMatch(hay, needle, from = 0, to = hay.length - needle.length) {
  const m = needle.length;
  const span = to - from + m;
  let size = 1;
  while (size < span + m) size <<= 1;
  const ar = new Float64Array(size), ai = new Float64Array(size);
  const br = new Float64Array(size), bi = new Float64Array(size);
  const part = (i) => (i >= 0 && i < hay.length ? hay[i] : 0);
  for (let i = 0; i < span; ++i) ar[i] = part(from + i);
  for (let i = 0; i < m; ++i) br[i] = needle[i];
  fft(ar, ai); fft(br, bi);
  for (let i = 0; i < size; ++i) {
    const r = ar[i] * br[i] + ai[i] * bi[i];
    const im = ai[i] * br[i] - ar[i] * bi[i];
    ar[i] = r; ai[i] = im;
  }
  fft(ar, ai, true);
  let needleEnergy = 0;
  for (let i = 0; i < m; ++i) needleEnergy += needle[i] * needle[i];
  const energy = new Float64Array(span + 1);
  for (let i = 0; i < span; ++i) energy[i + 1] = energy[i] + part(from + i) ** 2;
  let best = { offset: from, correlation: 0, gain: 0 };
  for (let lag = 0; lag <= to - from; ++lag) {
    const e = energy[lag + m] - energy[lag];
    if (e <= 1e-12 || needleEnergy <= 1e-12) continue;
    const c = ar[lag] / Math.sqrt(e * needleEnergy);
    if (c > best.correlation) best = { offset: from + lag, correlation: c, gain: ar[lag] / needleEnergy, needleGain: ar[lag] / e };
  }
  return best;
}

// The loop played twice over (and a window more), so that a stretch crossing its end is found.
function loopTwice(loop, extra) {
  const twice = new Float32Array(loop.length * 2 + extra);
  for (let i = 0; i < twice.length; ++i) twice[i] = loop[i % loop.length];
  return twice;
}

// Where a recording of a looping clip starts in the loop, and at what level: the whole
// recording is matched at once (a loop has bars that sound alike for a while).
export function placeInLoop(recording, loop) {
  const m = bestMatch(loopTwice(loop, recording.length), recording, 0, loop.length - 1);
  return { place: m.offset % loop.length, correlation: m.correlation, gain: m.needleGain };
}

// A recording of a looping clip, window by window: where each window sits in the loop and how
// closely it matches there. The first stretch is placed in the whole loop; each window after
// is looked for near where steady playback puts it, so a loop's alike bars cannot mislead.
// Steady playback keeps one place (the recording's frame minus the loop's offset stays put); a
// dropout, a repeated or skipped block moves it, a wrong speed breaks the match.
// Returns [{at, place, correlation, gain}], place in loop frames, gain the recording's level
// over the loop's.
export function followLoop(recording, loop, windowFrames) {
  const twice = loopTwice(loop, windowFrames);
  const out = [];
  const start = placeInLoop(recording.subarray(0, Math.min(recording.length, 12 * windowFrames)), loop);
  let expected = start.place;
  for (let at = 0; at + windowFrames <= recording.length; at += windowFrames) {
    const win = recording.subarray(at, at + windowFrames);
    let guess = expected % loop.length;
    if (guess < windowFrames) guess += loop.length;
    const m = bestMatch(twice, win, guess - windowFrames, guess + windowFrames);
    const place = m.offset % loop.length;
    out.push({ at, place, correlation: m.correlation, gain: m.needleGain });
    expected = (m.correlation >= 0.5 ? place : expected) + windowFrames;
  }
  return out;
}

// How a recording of a looping clip played, and what was wrong with it. `gain`: the level the
// game meant it to play at (its volume settings together). Played right, every window is the
// loop (correlation over 0.9) at one steady place, at that level, with no silent gap of 10 ms or
// more and nothing at full scale. `faults` names what is wrong, empty when nothing is.
// A glitch is a run of windows that are not the loop or where its place moved (`glitches`
// counts them).
export function loopPlayback(recording, loop, rate, gain) {
  const windowFrames = 4096;
  const windows = followLoop(recording, loop, windowFrames);
  const wrap = (d) => ((d % loop.length) + loop.length) % loop.length;
  const apart = (a, b) => { const e = Math.abs(a - b); return Math.min(e, loop.length - e); };
  const drift = windows.map((w) => wrap(w.place - w.at));
  const glitches = [];
  windows.forEach((w, i) => {
    if (!(w.correlation < 0.9 || (i > 0 && apart(drift[i], drift[i - 1]) > 2))) return;
    const last = glitches[glitches.length - 1];
    if (last && last.end === i - 1) last.end = i;
    else glitches.push({ start: i, end: i });
  });
  const inGlitch = (i) => glitches.some((g) => i >= g.start && i <= g.end);
  const steady = windows.filter((w, i) => !inGlitch(i));
  const r = {
    windows: windows.length,
    glitches: glitches.length,
    minCorrelation: Math.min(...windows.map((w) => w.correlation)),
    driftFrames: Math.max(0, ...drift.map((d) => apart(d, drift[0]))),
    meanGain: steady.reduce((a, w) => a + w.gain, 0) / Math.max(1, steady.length),
    gaps: silentRuns(recording, Math.round(0.01 * rate)),
    clipped: clippedCount(recording),
    levelDb: db(rms(recording)),
    peakDb: db(peak(recording)),
    faults: [],
  };
  if (!windows.length) r.faults.push('nothing recorded');
  if (glitches.length) {
    const bad = windows.filter((w) => w.correlation < 0.9).length;
    if (bad) r.faults.push(`${bad} of ${windows.length} windows are not the clip (correlation ${r.minCorrelation.toFixed(3)})`);
    if (r.driftFrames > 2) r.faults.push(`its place in the loop moved by ${r.driftFrames} frames (a dropout, a repeated or lost block, or a wrong speed)`);
    r.faults.push(`${glitches.length} glitches, the first at ${(glitches[0].start * windowFrames / rate).toFixed(3)} s`);
  }
  if (Math.abs(r.meanGain - gain) > 0.05 * gain) r.faults.push(`it plays at ${r.meanGain.toFixed(3)}, not ${gain}`);
  if (r.gaps.length) r.faults.push(`${r.gaps.length} silent gaps of 10 ms or more, the first at ${(r.gaps[0].at / rate).toFixed(3)} s`);
  if (r.clipped) r.faults.push(`${r.clipped} samples at full scale`);
  return r;
}

// The strongest frequencies of a stretch (Hann window), for looking at what played.
export function strongestFrequencies(x, rate, count = 5) {
  let size = 1;
  while (size < x.length) size <<= 1;
  size = Math.min(size, 65536);
  const re = new Float64Array(size), im = new Float64Array(size);
  const n = Math.min(size, x.length);
  for (let i = 0; i < n; ++i) re[i] = x[i] * (0.5 - 0.5 * Math.cos(2 * Math.PI * i / n));
  fft(re, im);
  const mag = new Float64Array(size / 2);
  for (let i = 0; i < size / 2; ++i) mag[i] = Math.hypot(re[i], im[i]);
  const peaks = [];
  for (let i = 2; i < size / 2 - 1; ++i)
    if (mag[i] > mag[i - 1] && mag[i] >= mag[i + 1]) peaks.push({ hz: i * rate / size, level: mag[i] });
  peaks.sort((a, b) => b.level - a.level);
  const top = peaks[0] ? peaks[0].level : 1;
  return peaks.slice(0, count).map((p) => ({ hz: Math.round(p.hz), db: Math.round(db(p.level / top)) }));
}
