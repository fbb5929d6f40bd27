// A small driver of headless Chromium over its DevTools protocol, for the browser test and the
// browser benchmarks: no package to install, the system's Chromium, a fresh profile each run.
// Node's WebSocket (node --experimental-websocket on Node 20) carries the protocol.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, existsSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';

// The browser: $PARKOUR_CHROMIUM, else chromium on PATH.
export function findChromium() {
  if (process.env.PARKOUR_CHROMIUM) return process.env.PARKOUR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  return null;
}

export class Browser {
  // `preferences`: the new profile's settings before the first start (what a player set in
  // their browser, e.g. storage refused).
  // `dropArgs`: default flags to leave out (the benchmarks' choice of rasteriser drops
  // --disable-gpu; the network ones stay whatever is asked).
  static async launch({ executable, extraArgs = [], timeoutMs = 20000, preferences = null, dropArgs = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'pk-chromium-'));
    if (preferences) {
      mkdirSync(join(profile, 'Default'), { recursive: true });
      writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
    }
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-default-apps', '--mute-audio', '--remote-debugging-port=0',
      `--user-data-dir=${profile}`, ...extraArgs,
    ];
    for (const flag of dropArgs) {
      if (flag.includes('background-networking') || flag.includes('quic')) continue;
      const at = args.indexOf(flag);
      if (at >= 0) args.splice(at, 1);
    }
    // Chromium refuses to start as root without this; a player's browser never runs as root.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const proc = spawn(executable, [...args, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    const wsUrl = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('Chromium did not start within ' +
        timeoutMs + ' ms: ' + stderr.slice(-500))), timeoutMs);
      proc.stderr.on('data', (d) => {
        stderr += d.toString();
        const m = stderr.match(/DevTools listening on (ws:\/\/\S+)/);
        if (m) { clearTimeout(timer); resolve(m[1]); }
      });
      proc.on('exit', (code) => { clearTimeout(timer); reject(new Error('Chromium exited (' + code + '): ' + stderr.slice(-500))); });
      proc.on('error', (e) => { clearTimeout(timer); reject(e); });
    });
    // However the test ends (a failure, ctest's timeout), the browser goes with it.
    const reap = () => {
      if (proc.exitCode === null) proc.kill('SIGKILL');
      // The killed browser may still be writing its profile: a leftover folder must not turn
      // the test's own result into a crash.
      try { rmSync(profile, { recursive: true, force: true, maxRetries: 3 }); } catch (e) { /* left in tmp */ }
    };
    process.once('exit', reap);
    for (const sig of ['SIGTERM', 'SIGINT']) process.once(sig, () => process.exit(1));
    const b = new Browser(proc, profile);
    await b.connect(wsUrl);
    return b;
  }

  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
  }

  connect(url) {
    return new Promise((resolve, reject) => {
      this.ws = new WebSocket(url);
      this.ws.onopen = () => resolve();
      this.ws.onerror = (e) => reject(new Error('DevTools connection failed: ' + (e.message || e.type)));
      this.ws.onmessage = (m) => {
        const msg = JSON.parse(m.data);
        if (msg.id && this.pending.has(msg.id)) {
          const { resolve: ok, reject: bad, method } = this.pending.get(msg.id);
          this.pending.delete(msg.id);
          if (msg.error) bad(new Error(method + ': ' + msg.error.message));
          else ok(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      };
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.ws.send(JSON.stringify(msg));
    });
  }

  on(fn) { this.listeners.push(fn); }

  // A context of its own: storage, locks and quota apart from every other (as another profile).
  async newContext() {
    const { browserContextId } = await this.send('Target.createBrowserContext', { disposeOnDetach: true });
    return browserContextId;
  }

  async newPage(browserContextId = undefined) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, sessionId, targetId);
  }

  async close() {
    try { await this.send('Browser.close'); } catch (e) { /* already gone */ }
    await new Promise((r) => { if (this.proc.exitCode !== null) r(); else { this.proc.on('exit', r); setTimeout(() => { this.proc.kill('SIGKILL'); r(); }, 5000); } });
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.b = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.logs = [];
    browser.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        this.logs.push(msg.params.type + ': ' + msg.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        this.logs.push('exception: ' + (msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text));
      }
    });
  }
  send(method, params = {}) { return this.b.send(method, params, this.sessionId); }
  async init() {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
  }
  async phone({ width, height, dpr, touch }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: dpr, mobile: !!touch });
    if (touch) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }
  async goto(url) { await this.send('Page.navigate', { url }); }
  async reload() { await this.send('Page.reload', { ignoreCache: false }); }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error('page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }
  // Polls a page expression until it is truthy; real time is the browser's, not the game's.
  async waitFor(expression, timeoutMs, what) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.eval(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > until) throw new Error('timed out waiting for ' + (what || expression));
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  // Another tab in front of this one (hidden, as a player switching tabs leaves it), and this
  // one in front again.
  async hide() {
    const { targetId } = await this.b.send('Target.createTarget', { url: 'about:blank' });
    this.coverId = targetId;
    await this.b.send('Target.activateTarget', { targetId });
    await this.waitFor('document.visibilityState === "hidden"', 5000, 'the tab to be hidden').catch(() => {});
  }
  async show() {
    if (this.coverId) await this.b.send('Target.closeTarget', { targetId: this.coverId });
    this.coverId = null;
    await this.b.send('Target.activateTarget', { targetId: this.targetId });
    await this.waitFor('document.visibilityState === "visible"', 5000, 'the tab to be shown').catch(() => {});
  }
  // The browser's back (a phone's back key or gesture): to the previous entry of the history.
  async back() {
    const { currentIndex, entries } = await this.send('Page.getNavigationHistory');
    if (currentIndex < 1) return false;
    await this.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
    return true;
  }
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
  // Touches: each point {x, y, id} in CSS pixels.
  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  // A mouse comes to the spot before it clicks there (SDL places a press where the mouse last
  // moved to, so a press with no move before it would land at the previous spot).
  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }
  async close() { await this.b.send('Target.closeTarget', { targetId: this.targetId }); }
  async tap(x, y) {
    await this.touch('touchStart', [{ x, y }]);
    await new Promise((r) => setTimeout(r, 60));
    await this.touch('touchEnd', []);
  }
}
