// The browser sound test's ear, tried on recordings made wrong on purpose: the game's music
// loop as a page would play it (at another sample rate, at the music's volume), once played
// right and once with each fault a web page's sound is known for (a dropout while the main
// thread is busy, a block played twice or lost, no resampling, a mix over full scale, the wrong
// volume). Played right must pass; each fault must be named. And a click found under the music.
//
// Usage: node sound_analysis_test.mjs --sounds DIR   (the desktop build's generated clips)
// Exit 0: passed; 1: failed.
import { join } from 'node:path';
import { readWavFile, resample, loopPlayback, bestMatch } from './sound_analysis.mjs';
import { parseArgs, Report } from './harness.mjs';

const args = parseArgs(process.argv.slice(2));
const report = new Report();
const rate = 48000;
const gain = 0.7;
const wav = readWavFile(join(args.sounds, 'music_loop.wav'));
const loop = resample(wav.channels[0], wav.rate, rate, { periodic: true });
const seconds = 2;

// What the speakers would get: the loop from `offset`, at `level`, through `fault`.
const played = (offset, level, fault = (x) => x) => {
  const x = new Float32Array(seconds * rate + 8192);
  for (let i = 0; i < x.length; ++i) x[i] = level * loop[(offset + i) % loop.length];
  return fault(x).subarray(0, seconds * rate);
};
const at = Math.round(0.9 * rate);
const cases = [
  { name: 'played right', make: () => played(123457, gain), faults: [] },
  { name: 'played right from near the loop\'s end', make: () => played(loop.length - 30000, gain), faults: [] },
  { name: 'a dropout of one 1024-frame buffer', faults: ['moved', 'silent gap'],
    make: () => played(5000, gain, (x) => { x.copyWithin(at + 1024, at); x.fill(0, at, at + 1024); return x; }) },
  { name: 'a 2048-frame buffer played twice', faults: ['moved'],
    make: () => played(5000, gain, (x) => { x.copyWithin(at + 2048, at); return x; }) },
  { name: 'a 1024-frame buffer lost', faults: ['moved'],
    make: () => played(5000, gain, (x) => { x.copyWithin(at, at + 1024); return x; }) },
  { name: 'the clip not resampled (its 44100 Hz played at 48000)', faults: ['not the clip'],
    make: () => {
      const x = new Float32Array(seconds * rate);
      for (let i = 0; i < x.length; ++i) x[i] = gain * wav.channels[0][(7000 + i) % wav.channels[0].length];
      return x;
    } },
  { name: 'a mix over full scale', faults: ['full scale', 'plays at'],
    make: () => played(5000, 4, (x) => x.map((v) => Math.max(-1, Math.min(1, v)))) },
  { name: 'half the volume', faults: ['plays at'], make: () => played(5000, gain / 2) },
  { name: 'a stale buffer every 0.4 s', faults: ['moved', 'glitches'],
    make: () => played(5000, gain, (x) => {
      for (let t = 4096; t + 4096 < x.length; t += Math.round(0.4 * rate)) x.copyWithin(t, t - 4096, t - 3072);
      return x;
    }) },
  { name: 'a dropout of a quarter second', faults: ['silent gap', 'glitches'],
    make: () => played(5000, gain, (x) => { x.fill(0, at, at + Math.round(0.25 * rate)); return x; }) },
];
for (const c of cases) {
  const r = loopPlayback(c.make(), loop, rate, gain);
  const named = (what) => r.faults.some((f) => f.includes(what));
  const want = c.faults.map((f) => ({ 'moved': 'moved by', 'silent gap': 'silent gap', 'not the clip': 'not the clip',
    'full scale': 'full scale', 'plays at': 'plays at', 'glitches': 'glitches' }[f]));
  const ok = c.faults.length === 0 ? r.faults.length === 0 : want.every(named);
  report.check(ok, `${c.name}: ${r.faults.length ? r.faults.join('; ') : 'no fault'}`);
}

// A click under the music: found where it is, and as itself.
{
  const click = readWavFile(join(args.sounds, 'button_click.wav'));
  const clicks = resample(click.channels[0], click.rate, rate);
  const mix = played(40000, gain * 0.3);
  const where = 12345;
  for (let i = 0; i < clicks.length; ++i) mix[where + i] += clicks[i];
  const m = bestMatch(mix, clicks, 0, mix.length - clicks.length);
  report.check(m.offset === where && m.correlation > 0.9, `a click under quiet music is found at its frame (${m.offset}, correlation ${m.correlation.toFixed(3)})`);
  const none = bestMatch(played(40000, gain), clicks, 0, seconds * rate - clicks.length);
  report.check(none.correlation < 0.5, `music without a click has none (correlation ${none.correlation.toFixed(3)} at the best)`);
}
process.exit(report.finish('sound analysis test'));
