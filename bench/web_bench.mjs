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
// builds rather than the rasterisers. --gl both runs forest 10 on each. Both sides draw at the
// High graphics quality with ghosts off, as render_bench's bot_run does, and llvmpipe gets one
// worker per pinned core on both (LP_NUM_THREADS).
//
// --rounds N repeats the forest runs, the browser's and the native one taking turns, and sums
// the rounds up; --ab DIR alternates a second build of the site with the first in every round
// (the order swapped each round), for comparing two builds on the same machine at the same
// time. --no-start leaves out the transfer size and the first frames. For every browser run the
// CPU time its processes and threads spent during the level is printed (bench/proc_cpu.mjs).
//
// Usage: node --experimental-websocket bench/web_bench.mjs [--site build-web/site]
//        [--native build/bench/render_bench] [--cores 0,1] [--soak 600]
//        [--gl swiftshader|swiftshader-seen|llvmpipe|both|all|A,B] [--rounds N] [--ab OTHER-SITE] [--no-start]
//        [--sees-pinned-cores] [--quality low|medium|high] [--size WxH] [--runs N] [--only start]
// --runs N measures the start N times (each a new profile, with the medians); --only start stops
// after the start.
import { readFileSync, readdirSync, existsSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync, brotliCompressSync } from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { Browser, findChromium } from '../tests/web/cdp.mjs';
import { serveSite } from '../tests/web/harness.mjs';
import { sampleThreads, cpuBetween, describeCpu } from './proc_cpu.mjs';

const argv = process.argv.slice(2);
const args = Object.fromEntries(argv.reduce((acc, a, i, all) =>
  (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]?.startsWith('--') ? '' : all[i + 1]]] : acc), []));
const site = resolve(args.site || 'build-web/site');
const siteB = args.ab ? resolve(args.ab) : null;
const native = args.native || 'build/bench/render_bench';
const cores = args.cores || '0,1';
const coreCount = cores.split(',').reduce((n, part) => {
  const [a, b] = part.split('-').map(Number);
  return n + (Number.isFinite(b) ? b - a + 1 : 1);
}, 0);
const soak = Number(args.soak || 0);
const rounds = Math.max(1, Number(args.rounds || 1));
const glChoice = args.gl || 'both';
const rasterisers = { both: ['swiftshader', 'llvmpipe'], all: ['swiftshader', 'swiftshader-seen', 'llvmpipe'] }[glChoice] ||
  glChoice.split(',');
// Chromium's flags for each rasteriser (SwiftShader is what --disable-gpu leaves it);
// "swiftshader-seen" is SwiftShader in a browser that counts only the pinned cores (below).
const llvmpipeFlags = { extra: ['--use-gl=angle', '--use-angle=gl-egl', '--enable-gpu', '--ignore-gpu-blocklist'], drop: ['--disable-gpu'] };
const glFlags = {
  swiftshader: { extra: [], drop: [] },
  'swiftshader-seen': { extra: [], drop: [], seen: true },
  llvmpipe: llvmpipeFlags,
  'llvmpipe-seen': { ...llvmpipeFlags, seen: true },
  // Animation frames at 60 a second hold the browser's frame at 16.7 ms at best; these two have
  // the browser run them as fast as it draws, for when the frame is quicker than that.
  'llvmpipe-unlimited': { ...llvmpipeFlags, extra: [...llvmpipeFlags.extra, '--disable-frame-rate-limit', '--disable-gpu-vsync'] },
  'swiftshader-unlimited': { extra: ['--disable-frame-rate-limit', '--disable-gpu-vsync'], drop: [] },
};
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : NaN; };
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
const ms = (v) => v.toFixed(2) + ' ms';

// 1. Transfer size.
if (!('no-start' in args)) {
  let raw = 0, gz = 0, br = 0;
  for (const f of readdirSync(site)) {
    const bytes = readFileSync(join(site, f));
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
    br += brotliCompressSync(bytes).length;
  }
  console.log(`transfer size: ${mb(raw)} as served, ${mb(gz)} gzip -9, ${mb(br)} brotli`);
}

const servers = new Map();
for (const s of [site, siteB].filter(Boolean)) servers.set(s, await serveSite(s));

// Chromium pinned to the cores, through taskset (its GPU and renderer processes inherit it), and
// llvmpipe given one worker per core, as the native side gets.
const wrapperDir = mkdtempSync(join(tmpdir(), 'pk-pin-'));
const pinned = join(wrapperDir, 'chromium-pinned');
// A "-seen" rasteriser (or all of them, with --sees-pinned-cores) runs a browser that also counts
// only those cores as the machine's (a private mount of /sys/devices/system/cpu/online; root
// only): SwiftShader sizes its pool of raster threads by the cores online, not by the ones it
// may run on, so pinned to two of fifteen it starts fifteen threads that spin for work on two
// cores, which a two-core machine never sees.
const seesPinned = 'sees-pinned-cores' in args;
const online = join(wrapperDir, 'online');
writeFileSync(online, `0-${coreCount - 1}\n`);
const launch = `LP_NUM_THREADS=${coreCount} exec taskset -c ${cores} ${findChromium()} "$@"`;
writeFileSync(pinned, `#!/bin/sh\n${launch}\n`, { mode: 0o755 });
const pinnedSeen = join(wrapperDir, 'chromium-pinned-seen');
writeFileSync(pinnedSeen,
  `#!/bin/sh\nexec unshare -m sh -c 'mount --bind ${online} /sys/devices/system/cpu/online && ${launch}' sh "$@"\n`,
  { mode: 0o755 });

async function session(fn, gl = 'swiftshader') {
  const seen = glFlags[gl].seen || seesPinned;
  const browser = await Browser.launch({ executable: seen ? pinnedSeen : pinned, extraArgs: glFlags[gl].extra, dropArgs: glFlags[gl].drop });
  try {
    const page = await browser.newPage();
    await page.init();
    return await fn(page, browser);
  } finally {
    await browser.close();
  }
}

// 2. First frames, cold cache: each of --runs N a new browser with a new profile.
if (!('no-start' in args)) {
  const startRuns = Math.max(1, Number(args.runs || 1));
  const stages = { picture: [], downloaded: [], runtime: [], running: [], menu: [] };
  for (let run = 0; run < startRuns; ++run) {
    await session(async (page) => {
      await page.phone({ width: 1280, height: 720, dpr: 1, touch: false });
      await page.goto(servers.get(site).origin);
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
      const at = (v) => (v === undefined ? '-' : v.toFixed(0));
      for (const k of ['picture', 'downloaded', 'runtime', 'running']) if (m[k] !== undefined) stages[k].push(m[k]);
      stages.menu.push(menuAt);
      console.log(`first frames, run ${run + 1} (cold profile, ms after navigation): start picture on the page ${at(m.picture)}, ` +
                  `files downloaded ${at(m.downloaded)}, program compiled and data mounted ${at(m.runtime)}, ` +
                  `start scene's first frame ${at(m.running)}, main menu's first frame ${at(menuAt)}`);
    });
  }
  if (startRuns > 1) {
    const med = (v) => (v.length ? pct(v, 0.5).toFixed(0) : '-');
    console.log(`first frames, median of ${startRuns} runs: start picture ${med(stages.picture)}, downloaded ${med(stages.downloaded)}, ` +
                `compiled ${med(stages.runtime)}, start scene ${med(stages.running)}, main menu ${med(stages.menu)} ` +
                `(menu min ${Math.min(...stages.menu).toFixed(0)}, max ${Math.max(...stages.menu).toFixed(0)})`);
  }
  if (args.only === 'start') {
    for (const s of servers.values()) await s.close();
    rmSync(wrapperDir, { recursive: true, force: true });
    process.exit(0);
  }
}

// 3. Forest level 10 by the bot on the touch screen, 1280x720, at the High quality (the settings
// screen's third choice) with ghosts off, as the native bot_run draws it.
// --quality low|medium and --size WxH draw otherwise, to see what the frame's time follows (the
// native side stays at High and 1280x720: its ratios then compare unlike pictures).
const qualityChoice = { low: 0, medium: 1, high: 2 }[args.quality || 'high'];
const [width, height] = (args.size || '1280x720').split('x').map(Number);
const level = `load MainMenu
call SettingScript.SetGameQuality ${qualityChoice}
expect quality == ${qualityChoice * 2}
pref set Privacy int 1
pref set Ghosts int 0
pref set forestModeT_Levels int 10
pref set forestLevel int 10
set LevelSelectionScript.currentModeName forest
load GamePlay
until GamePlayScript.OkBtn.active == true 30
`;
async function forest10(gl, from, soakSeconds) {
  return session(async (page, browser) => {
    await page.phone({ width, height, dpr: 1, touch: true });
    await page.goto(servers.get(from).origin);
    await page.waitFor('window.Module && Module.pkRunning', 60000, 'the game');
    const renderer = await page.eval(`(() => { const gl = document.createElement('canvas').getContext('webgl2');
      const e = gl && gl.getExtension('WEBGL_debug_renderer_info'); return e ? gl.getParameter(e.UNMASKED_RENDERER_WEBGL) : '?'; })()`);
    const attributes = await page.eval(`JSON.stringify(Module.canvas.getContext('webgl2').getContextAttributes())`);
    // The main menu standing still first: what a frame costs the browser's path to the screen
    // when the game draws next to nothing (the renderer copies its kept picture).
    await page.eval(`parkour.runScript('load MainMenu\\nframes 30')`);
    await page.eval('parkour.frameTimes()');
    await new Promise((r) => setTimeout(r, 5000));
    const menu = (await page.eval('parkour.frameTimes()')).map((f) => f.interval).filter((v) => v > 0);
    const runs = [];
    const heap = [];
    const t0 = Date.now();
    do {
      const report = await page.eval(`parkour.runScript(${JSON.stringify(level)})`);
      if (!/ 0 failed/.test(report)) throw new Error('cannot open forest 10: ' + report);
      // The start button tapped on the touch screen, as a phone's player starts the level: the
      // level shows its touch controls once the last input came from a finger, and the bot's
      // fingers need them there (started by the console, the runner stood at the start).
      const start = await page.eval(`parkour.rect('press GamePlayScript.GameStartFun')`);
      if (!start) throw new Error('forest 10 shows no start button');
      await page.tap(start.x + start.w / 2, start.y + start.h / 2);
      await page.waitFor(`parkour.runScript('get GamePlayScript.GameStart').startsWith('true')`, 30000, 'the level to start');
      await page.waitFor(`parkour.rect('PlayControls.joystick') !== null`, 10000, 'the touch controls');
      await page.eval(`parkour.runScript('get log')`);  // the log from here on is the level's
      await page.eval('parkour.frameTimes()');  // the loading frames are not the level's
      const why = await page.eval('parkour.touchBot()');
      if (why) throw new Error('touch bot: ' + why);
      heap.push(await page.eval('parkour.heapBytes()'));
      const cpu0 = sampleThreads(browser.proc.pid), wall0 = Date.now();
      // Until the level ends, or until the runner has stood still for three seconds: the bot's
      // fingers can come to a stop on this course (at a pole it would take with the action
      // button, which does not show there), and frames of a runner standing at one place are
      // not the run's. Those last standing seconds are left out of the frames.
      const ended = `parkour.runScript('get GamePlayScript.GameComplete').startsWith('true') ||
                     parkour.runScript('get GamePlayScript.FailDialog.active').startsWith('true')`;
      const where = `parkour.runScript('get CharacterManager.SelectedPlayer.position').split('\\n')[0]`;
      let stoppedAt = null, last = null, still = 0;
      for (const until = Date.now() + 300000; ;) {
        if (await page.eval(ended)) break;
        if (Date.now() > until) throw new Error('timed out waiting for the level to end');
        const now = (await page.eval(where)).split(' ').map(Number);
        still = last && Math.hypot(now[0] - last[0], now[1] - last[1], now[2] - last[2]) < 0.05 ? still + 1 : 0;
        last = now;
        if (still >= 3) {
          stoppedAt = { time: (await page.eval(`parkour.runScript('get time').split('\\n')[0]`)), place: now.map((v) => v.toFixed(1)).join(' ') };
          break;
        }
        await new Promise((r) => setTimeout(r, 1000));
      }
      const wall = (Date.now() - wall0) / 1000;
      const cpu = cpuBetween(cpu0, sampleThreads(browser.proc.pid));
      const ok = (await page.eval(`parkour.runScript('get GamePlayScript.completeImg.active')`)).startsWith('true');
      // Why a run ended without the goal, in the game's own words (its log since the start).
      const ending = ok ? '' : (await page.eval(`parkour.runScript('get log')`)).split('\n')[0].split(' | ')
        .filter((l) => /fail|time|fell|over|stuck|bot/i.test(l)).slice(-3).join(' | ');
      let frames = await page.eval('parkour.frameTimes()');
      if (stoppedAt) {
        let standing = 0, cut = frames.length;
        while (cut > 0 && standing < 3000) standing += frames[--cut].interval;
        frames = frames.slice(0, cut);
      }
      runs.push({ ok, ending, stoppedAt, wall, cpu, work: frames.map((f) => f.work), interval: frames.map((f) => f.interval).filter((v) => v > 0) });
      heap.push(await page.eval('parkour.heapBytes()'));
    } while (soakSeconds && Date.now() - t0 < soakSeconds * 1000);
    return { runs, heap, renderer, menu, attributes };
  }, gl);
}

// 4. The native build's bot run, pinned alike.
function nativeRun() {
  if (!existsSync(native)) return { error: 'native bench not found at ' + native + ' (build the desktop benches)' };
  const r = spawnSync('taskset', ['-c', cores, native, '--benchmark_filter=BM_Frame/main_menu/|BM_BotRun/bot_run/', '--benchmark_format=json'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', LP_NUM_THREADS: String(coreCount) },
      encoding: 'utf8', maxBuffer: 1 << 26 });
  try {
    const all = JSON.parse(r.stdout).benchmarks;
    const b = all.find((x) => x.name.includes('bot_run'));
    const menu = all.find((x) => x.name.includes('main_menu'));
    if (b.error_occurred) return { error: b.error_message };
    return { median: b.frame_ms, p90: b.frame_p90_ms, cpu: b.cpu_ms, mainCpu: b.main_cpu_ms, frames: b.frames, menu: menu?.frame_ms };
  } catch (e) {
    return { error: 'native bench gave no result: ' + (r.stderr || '').slice(-300) };
  }
}

const label = (gl, from) => `browser on ${gl}` + (siteB ? (from === site ? ' (A)' : ' (B: ' + from + ')') : '');
const table = new Map();  // label -> [{median, p90}] a round each
const keep = (name, row) => { if (!table.has(name)) table.set(name, []); table.get(name).push(row); };
for (let round = 1; round <= rounds; ++round) {
  for (const gl of rasterisers) {
    const order = siteB ? (round % 2 ? [site, siteB] : [siteB, site]) : [site];
    for (const from of order) {
      const first = round === 1 && gl === rasterisers[0] && from === site;
      const r = await forest10(gl, from, first ? soak : 0);
      const run = r.runs[0];
      const cpuSeconds = run.cpu.byType.reduce((sum, [, sec]) => sum + sec, 0);
      const row = { median: pct(run.interval, 0.5), p90: pct(run.interval, 0.9), work: pct(run.work, 0.5),
                    cpu: cpuSeconds * 1000 / run.work.length };
      keep(label(gl, from), row);
      console.log(`round ${round}, forest 10, ${label(gl, from)} (${r.renderer}; bot on the touch screen, ${run.work.length} frames, ` +
                  `${run.ok ? 'goal reached' : run.stoppedAt ? 'the bot stopped before the goal' : 'goal NOT reached'}): frame interval median ${ms(row.median)}, p90 ${ms(row.p90)}; ` +
                  `main-thread work median ${ms(row.work)}, p90 ${ms(pct(run.work, 0.9))}`);
      if (round === 1 && from === site) console.log(`  the game's WebGL context: ${r.attributes}`);
      if (run.stoppedAt) console.log(`  the bot's fingers stopped at ${run.stoppedAt.place} (game time ${run.stoppedAt.time} s); the frames up to there`);
      else if (!run.ok) console.log(`  the run ended without the goal: ${run.ending || '(the log says nothing of it)'}`);
      console.log(`  the main menu standing still: frame interval median ${ms(pct(r.menu, 0.5))}, p90 ${ms(pct(r.menu, 0.9))} (${r.menu.length} frames)`);
      console.log(`  CPU over the level's ${run.wall.toFixed(1)} s (${ms(row.cpu)} a frame, all processes): ${describeCpu(run.cpu)}`);
      if (r.runs.length > 1 || first)
        console.log(`  heap (wasm memory): ${mb(r.heap[0])} at the first level's start, ${mb(r.heap[r.heap.length - 1])} at the last one's end ` +
                    `(${r.runs.length} run(s), largest ${mb(Math.max(...r.heap))})`);
    }
  }
  const n = nativeRun();
  if (n.error) {
    console.log(`round ${round}, native: ${n.error}`);
  } else {
    keep('native (llvmpipe)', { median: n.median, p90: n.p90, cpu: n.cpu });
    console.log(`round ${round}, forest 10, native (render_bench bot_run, llvmpipe, ${n.frames} frames): frame median ${ms(n.median)}, ` +
                `p90 ${ms(n.p90)}; CPU ${ms(n.cpu)} a frame, the game thread's ${ms(n.mainCpu)}; the main menu's frame ${n.menu !== undefined ? n.menu.toFixed(3) + ' ms (a still screen is not drawn again)' : '?'}`);
  }
}

// The summary: each one's median over the rounds of its median and p90, and the ratio to the
// native frame (the rounds' medians of each).
const mid = (rows, key) => pct(rows.map((r) => r[key]), 0.5);
const base = table.get('native (llvmpipe)');
console.log(`\nforest 10, ${rounds} round(s), cores ${cores}: median of the rounds' median / p90 frame (ratio to native), CPU a frame`);
for (const [name, rows] of table) {
  const ratio = base ? ` (${(mid(rows, 'median') / mid(base, 'median')).toFixed(2)}x / ${(mid(rows, 'p90') / mid(base, 'p90')).toFixed(2)}x)` : '';
  console.log(`  ${name.padEnd(40)} ${ms(mid(rows, 'median'))} / ${ms(mid(rows, 'p90'))}${ratio}, CPU ${ms(mid(rows, 'cpu'))}` +
              `  rounds: ${rows.map((r) => r.median.toFixed(1)).join(' ')}`);
}
for (const s of servers.values()) await s.close();
rmSync(wrapperDir, { recursive: true, force: true });
