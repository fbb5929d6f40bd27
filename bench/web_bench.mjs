// Benchmarks of the browser build (numbers to read, not a test): the transfer size of the whole
// build (as served and gzip-compressed), the time from navigation to the first frame of the game
// and of the main menu (cold cache: a new profile), forest level 10 played by the bot through
// the touch screen at 1280x720 in headless Chromium pinned to two cores, its frame times beside
// the native build's in the same run (bench/render_bench bot_run, pinned alike), and the heap
// while levels run (--soak SECONDS replays the level that long and samples it).
//
// The browser's WebGL runs on a CPU rasteriser here (no GPU): Chromium's own (SwiftShader, what
// a headless Chromium picks) or, with --gl llvmpipe, the system's Mesa llvmpipe through ANGLE's
// EGL back end: the same rasteriser the native build draws with, so the two frames compare the
// builds rather than the rasterisers. --gl both runs forest 10 on each.
//
// Usage: node --experimental-websocket bench/web_bench.mjs [--site build-web/site]
//        [--native build/bench/render_bench] [--cores 0,1] [--soak 600]
//        [--gl swiftshader|llvmpipe|both]
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync, brotliCompressSync } from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { Browser, findChromium } from '../tests/web/cdp.mjs';
import { serveSite } from '../tests/web/harness.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) =>
  (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
const site = resolve(args.site || 'build-web/site');
const native = args.native || 'build/bench/render_bench';
const cores = args.cores || '0,1';
const soak = Number(args.soak || 0);
const glChoice = args.gl || 'both';
const rasterisers = glChoice === 'both' ? ['swiftshader', 'llvmpipe'] : [glChoice];
// Chromium's flags for each rasteriser (SwiftShader is what --disable-gpu leaves it).
const glFlags = {
  swiftshader: { extra: [], drop: [] },
  llvmpipe: { extra: ['--use-gl=angle', '--use-angle=gl-egl', '--enable-gpu', '--ignore-gpu-blocklist'], drop: ['--disable-gpu'] },
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : NaN; };
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';

// 1. Transfer size.
let raw = 0, gz = 0, br = 0;
for (const f of readdirSync(site)) {
  const bytes = readFileSync(join(site, f));
  raw += bytes.length;
  gz += gzipSync(bytes, { level: 9 }).length;
  br += brotliCompressSync(bytes).length;
}
console.log(`transfer size: ${mb(raw)} as served, ${mb(gz)} gzip -9, ${mb(br)} brotli`);

const server = await serveSite(site);
const origin = server.origin;

// Chromium pinned to the cores, through taskset (its GPU and renderer processes inherit it).
const wrapperDir = mkdtempSync(join(tmpdir(), 'pk-pin-'));
const pinned = join(wrapperDir, 'chromium-pinned');
writeFileSync(pinned, `#!/bin/sh\nexec taskset -c ${cores} ${findChromium()} "$@"\n`, { mode: 0o755 });

async function session(fn, gl = 'swiftshader') {
  const browser = await Browser.launch({ executable: pinned, extraArgs: glFlags[gl].extra, dropArgs: glFlags[gl].drop });
  try {
    const page = await browser.newPage();
    await page.init();
    return await fn(page);
  } finally {
    await browser.close();
  }
}

// 2. First frames, cold cache.
await session(async (page) => {
  await page.phone({ width: 1280, height: 720, dpr: 1, touch: false });
  await page.goto(origin);
  await page.waitFor('window.Module && Module.pkRunning', 60000, 'the game');
  const marks = await page.eval('JSON.stringify(Module.pkMarks || {})');
  const menuAt = await page.eval(`new Promise((done) => {
    const poll = () => {
      if (parkour.runScript('get scene').startsWith('MainMenu')) requestAnimationFrame(() => done(performance.now()));
      else setTimeout(poll, 10);
    };
    poll();
  })`);
  const m = JSON.parse(marks);
  console.log(`first frames (cold profile, ms after navigation): files downloaded ${m.downloaded?.toFixed(0)}, ` +
              `program compiled and data mounted ${m.runtime?.toFixed(0)}, start scene's first frame ${m.running?.toFixed(0)}, ` +
              `main menu's first frame ${menuAt.toFixed(0)} (the start scene waits its own time, 3 s of game time, before handing over)`);
});

// 3. Forest level 10 by the bot on the touch screen, 1280x720.
const level = `pref set Privacy int 1
pref set forestModeT_Levels int 10
pref set forestLevel int 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 30
press GamePlayScript.GameStartFun
`;
async function forest10(gl) {
  return session(async (page) => {
    await page.phone({ width: 1280, height: 720, dpr: 1, touch: true });
    await page.goto(origin);
    await page.waitFor('window.Module && Module.pkRunning', 60000, 'the game');
    const renderer = await page.eval(`(() => { const gl = document.createElement('canvas').getContext('webgl2');
      const e = gl && gl.getExtension('WEBGL_debug_renderer_info'); return e ? gl.getParameter(e.UNMASKED_RENDERER_WEBGL) : '?'; })()`);
    const runs = [];
    const heap = [];
    const t0 = Date.now();
    do {
      const report = await page.eval(`parkour.runScript(${JSON.stringify(level)})`);
      if (!/ 0 failed/.test(report)) throw new Error('cannot open forest 10: ' + report);
      await page.eval('parkour.frameTimes()');  // the loading frames are not the level's
      const why = await page.eval('parkour.touchBot()');
      if (why) throw new Error('touch bot: ' + why);
      heap.push(await page.eval('parkour.heapBytes()'));
      await page.waitFor(`parkour.runScript('get GamePlayScript.GameComplete').startsWith('true') ||
                          parkour.runScript('get GamePlayScript.FailDialog.active').startsWith('true')`, 300000, 'the level to end');
      const ok = (await page.eval(`parkour.runScript('get GamePlayScript.completeImg.active')`)).startsWith('true');
      runs.push({ ok, frames: await page.eval('parkour.frameTimes()') });
      heap.push(await page.eval('parkour.heapBytes()'));
    } while (soak && Date.now() - t0 < soak * 1000);
    return { runs, heap, renderer };
  }, gl);
}
const results = [];
for (const gl of rasterisers) {
  const r = await forest10(gl);
  const frames = r.runs[0].frames;
  const work = frames.map((f) => f.work), interval = frames.map((f) => f.interval).filter((v) => v > 0);
  results.push({ gl, interval, work });
  console.log(`forest 10, browser on ${gl} (${r.renderer}; bot on the touch screen, ${frames.length} frames, goal ${r.runs[0].ok ? 'reached' : 'NOT reached'}):` +
              ` frame interval median ${pct(interval, 0.5).toFixed(2)} ms, p90 ${pct(interval, 0.9).toFixed(2)} ms;` +
              ` main-thread work median ${pct(work, 0.5).toFixed(2)} ms, p90 ${pct(work, 0.9).toFixed(2)} ms`);
  console.log(`heap (wasm memory) on ${gl}: ${r.heap.map(mb).join(', ')} over ${r.runs.length} run(s)`);
}

// 4. The native build's bot run in the same sitting, pinned alike.
if (existsSync(native)) {
  const r = spawnSync('taskset', ['-c', cores, native, '--benchmark_filter=BM_BotRun/bot_run/', '--benchmark_format=json'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8', maxBuffer: 1 << 26 });
  try {
    const b = JSON.parse(r.stdout).benchmarks.find((x) => x.name.includes('bot_run'));
    console.log(`forest 10, native (render_bench bot_run, llvmpipe): frame median ${b.frame_ms.toFixed(2)} ms, p90 ${b.frame_p90_ms.toFixed(2)} ms`);
    for (const { gl, interval, work } of results)
      console.log(`  browser on ${gl} / native: median ${(pct(interval, 0.5) / b.frame_ms).toFixed(2)}x, p90 ${(pct(interval, 0.9) / b.frame_p90_ms).toFixed(2)}x (frame interval); main-thread work median ${(pct(work, 0.5) / b.frame_ms).toFixed(2)}x`);
  } catch (e) {
    console.log('native bench gave no result: ' + (r.stderr || '').slice(-300));
  }
} else {
  console.log('native bench not found at ' + native + ' (build the desktop benches)');
}
await server.close();
