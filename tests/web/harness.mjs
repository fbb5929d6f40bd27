// What the browser tests share: the site on a loopback port of its own (which can be told to
// fail one file the way a network or a server does), the checks' report, and a game page's
// handles (a console query, a player's tap, a screenshot).
import { createServer } from 'node:http';
import { readFileSync, writeFileSync, mkdirSync, existsSync, statSync } from 'node:fs';
import { join, extname, resolve, sep } from 'node:path';
import { Browser, findChromium } from './cdp.mjs';

export const SKIP = 77;

export function parseArgs(argv) {
  return Object.fromEntries(argv.reduce((acc, a, i, all) =>
    (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
}

export function skip(why) {
  console.log('SKIP browser test: ' + why);
  process.exit(SKIP);
}

// What a browser test needs before it starts, or the one line saying why it cannot run. Where
// the browser build must be there (PARKOUR_WEB_TEST_REQUIRED=1, as .ci/run sets after building
// it) its absence is a failure, not a skip.
export function preflight(site) {
  const required = process.env.PARKOUR_WEB_TEST_REQUIRED === '1';
  const cannot = (why) => {
    if (!required) skip(why);
    console.log('FAIL browser test: ' + why + ' (and PARKOUR_WEB_TEST_REQUIRED=1)');
    process.exit(1);
  };
  if (typeof WebSocket === 'undefined') cannot('this node has no WebSocket (run it with --experimental-websocket, Node 20 or later)');
  if (!existsSync(join(site, 'parkour.wasm'))) cannot('no browser build in ' + site + ' (scripts/web --build-only makes it)');
  const chromium = findChromium();
  if (!chromium) cannot('no chromium on PATH (apt-get install chromium, or set PARKOUR_CHROMIUM)');
  return chromium;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The site's files from loopback; `requests` lists what was asked ("GET /parkour.wasm"). `fault` makes one file arrive wrong until it is cleared:
// {file, kind: 'missing' (404) | 'truncated' (a shorter file, as a cut-off upload or a proxy
// leaves) | 'dropped' (the connection ends halfway through)}.
export async function serveSite(site) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.json': 'application/json', '.data': 'application/octet-stream' };
  // `headDelayMs`: HEAD requests (the game's connectivity check) are answered that much later.
  const state = { fault: null, requests: [], headDelayMs: 0 };
  const server = createServer((req, res) => {
    if (req.method === 'HEAD' && state.headDelayMs > 0) setTimeout(() => answer(req, res), state.headDelayMs);
    else answer(req, res);
  });
  const answer = (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = resolve(join(site, path === '/' ? 'index.html' : path));
    state.requests.push(req.method + ' ' + path);
    if (!file.startsWith(site + sep) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    const type = types[extname(file)] || 'application/octet-stream';
    const body = readFileSync(file);
    const fault = state.fault && ('/' + state.fault.file === path) ? state.fault.kind : null;
    if (fault === 'missing') { res.writeHead(404); res.end(); return; }
    if (fault === 'truncated') {
      const cut = body.subarray(0, Math.floor(body.length / 2));
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': cut.length, 'Cache-Control': 'no-cache' });
      res.end(cut);
      return;
    }
    if (fault === 'dropped') {
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': 'no-cache' });
      res.write(body.subarray(0, Math.floor(body.length / 2)), () => res.socket.destroy());
      return;
    }
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
    res.end(req.method === 'HEAD' ? undefined : body);
  };
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  state.origin = 'http://127.0.0.1:' + server.address().port + '/';
  state.close = () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); });
  return state;
}

// A test that stops making progress fails with what it was doing, instead of waiting for
// ctest's timeout: `step()` tells what it is doing now.
export function watchdog(ms, report, step) {
  const timer = setTimeout(() => {
    report.check(false, `still at "${step()}" after ${ms / 1000} s: stopped`);
    process.exit(1);
  }, ms);
  timer.unref();
}

// The checks' report: one line each, counted.
export class Report {
  constructor() { this.failures = 0; this.passes = 0; }
  check(ok, what) {
    console.log((ok ? 'ok   ' : 'FAIL ') + what);
    if (ok) ++this.passes; else ++this.failures;
    return ok;
  }
  finish(name) {
    console.log(`${name}: ${this.passes} passed, ${this.failures} failed`);
    return this.failures === 0 ? 0 : 1;
  }
}

// A game page's handles for the tests.
// `touch`: the page has a touch screen (a tap is a finger), else a mouse (a tap is a click).
export function gameHandles(page, { outDir, touch = true } = {}) {
  // A console query's value (the console prints it on the report's first line).
  const query = async (q) => {
    const report = await page.eval(`parkour.runScript(${JSON.stringify('get ' + q)})`);
    return report.split('\n')[0];
  };
  const waitQuery = async (q, want, ms) => {
    const until = Date.now() + ms;
    let got;
    while (Date.now() < until) {
      got = await query(q).catch(() => undefined);
      if (got === want) return;
      await sleep(100);
    }
    throw new Error(`${q} stayed ${got}, not ${want}, for ${ms} ms`);
  };
  const rect = (what) => page.eval(`parkour.rect(${JSON.stringify(what)})`);
  // A player's tap on the button that `what` names (see pk_rect), at its centre.
  const tap = async (what) => {
    const until = Date.now() + 5000;
    let r = null;
    while (!r && Date.now() < until) {
      r = await rect(what);
      if (!r) await sleep(100);
    }
    if (!r) throw new Error('not on screen: ' + what);
    if (touch) await page.tap(r.x + r.w / 2, r.y + r.h / 2);
    else await page.click(r.x + r.w / 2, r.y + r.h / 2);
    await sleep(250);  // a few frames for the tap to land
  };
  const shot = async (name) => {
    const png = await page.screenshot();
    if (outDir) {
      mkdirSync(outDir, { recursive: true });
      writeFileSync(join(outDir, name + '.png'), png);
    }
    return png;
  };
  const started = async (ms = 60000) => page.waitFor('window.Module && Module.pkRunning', ms, 'the game to start');
  // What the page shows instead of the game (a problem or a notice), '' when nothing.
  const pageText = (id) => page.eval(`(() => { const e = document.getElementById(${JSON.stringify(id)});
    return e && !e.classList.contains('hidden') ? e.textContent : ''; })()`);
  return { query, waitQuery, rect, tap, shot, started, pageText };
}

export function readText(path) { return readFileSync(path, 'utf8'); }

// The start every browser test shares: its arguments, the built site served on loopback (the
// test skips, with the reason, where there is no build or no Chromium) and its report.
export async function prepareBrowserTest(argv) {
  const args = parseArgs(argv);
  const site = resolve(args.site || 'build-web/site');
  const out = resolve(args.out || 'browser-test-output');
  const chromium = preflight(site);
  const server = await serveSite(site);
  const report = new Report();
  const check = (ok, what) => report.check(ok, what);
  return { args, site, out, chromium, server, report, check };
}

// A Chromium for the test, with `options` for Browser.launch; where it cannot start the test
// skips with the reason (a machine without a usable browser, never a silent pass).
export async function launchOrSkip({ chromium, server }, options = {}) {
  try {
    return await Browser.launch({ executable: chromium, ...options });
  } catch (e) {
    await server.close();
    skip('Chromium could not start: ' + e.message.split('\n')[0]);
    return null;
  }
}

export async function openBrowserTest(argv, options = {}) {
  const test = await prepareBrowserTest(argv);
  return { ...test, browser: await launchOrSkip(test, options) };
}
