// The page around the game: checks what the browser offers, downloads the program and its
// files (checking each arrived whole), mounts the saved progress, and adapts the page to a
// phone (full screen and sound on the first tap, a "turn your phone" overlay in portrait).
// The game itself is parkour.js / parkour.wasm; window.parkour is its handle for automation.
'use strict';
(function () {
  const el = (id) => document.getElementById(id);
  const status = el('status');
  let failed = false;

  function problem(text) {
    failed = true;
    el('start-picture').classList.add('hidden');
    status.classList.add('hidden');
    el('problem-text').textContent = text;
    el('problem').classList.remove('hidden');
    console.error('page: ' + text);
  }
  el('reload').addEventListener('click', () => location.reload());
  el('play-again').addEventListener('click', () => location.reload());

  function notice(text) {
    const n = el('notice');
    n.textContent = text;
    n.classList.remove('hidden');
    console.warn('page: ' + text);
  }

  // What the game cannot run without: a clear page instead of a blank canvas.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run WebAssembly, which Parkour Course needs. ' +
             'Please open it in a current browser.';
    const probe = document.createElement('canvas');
    let gl = null;
    try { gl = probe.getContext('webgl2'); } catch (e) { gl = null; }
    if (!gl)
      return 'This browser offers no WebGL 2 (or it is switched off), which Parkour Course ' +
             'needs to draw its 3D world. Please open it in a current browser with hardware ' +
             'acceleration allowed.';
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return '';
  }

  // A file of the build, checked against the size the build wrote down for it.
  async function download(name, expected, onProgress) {
    let response;
    try {
      response = await fetch(name, {cache: 'no-cache'});
    } catch (e) {
      throw new Error(name + ' could not be downloaded (' + e.message + ').');
    }
    if (!response.ok) throw new Error(name + ' could not be downloaded (HTTP ' + response.status + ').');
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      let chunk;
      try {
        chunk = await reader.read();
      } catch (e) {
        throw new Error(name + ' stopped downloading after ' + got + ' bytes (' + e.message + ').');
      }
      if (chunk.done) break;
      parts.push(chunk.value);
      got += chunk.value.length;
      onProgress(got);
    }
    if (expected && got !== expected)
      throw new Error(name + ' arrived incomplete: ' + got + ' of ' + expected + ' bytes.');
    const all = new Uint8Array(got);
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    return all.buffer;
  }

  // The saved progress: the origin's IndexedDB behind the game's data folder. A save that the
  // browser refuses (the storage is full, or taken away) must not pass for a saved one: the
  // game goes on with what it holds in memory and the player is told once. The file system's
  // own callback misses some of these (a transaction aborted for the quota never calls back,
  // a failed write calls back as a success), so the database's own error and abort events,
  // which every request and transaction bubbles up to, are watched too.
  let syncing = false, again = false, saveRefused = null, savesFailed = 0;
  function savingFailed(why) {
    ++savesFailed;
    console.warn('page: saving progress failed: ' + why);
    if (savesFailed === 1)
      notice('This browser did not let the game save its progress (' + why + '): progress ' +
             'from here on lasts only this visit.');
  }
  function saveEnded(err) {
    syncing = false;
    const why = saveRefused || err;
    saveRefused = null;
    if (why) savingFailed(why.name || why.message || String(why));
    else Module.pkSavedAt = Date.now();
    if (again) { again = false; persist(); }
  }
  function watchDatabase() {
    const db = IDBFS.dbs && IDBFS.dbs['/data'];
    if (!db) return;
    // The file system's callback may come before these events, as a success: a refusal that
    // arrives after its save ended is reported then, not dropped.
    const refused = (e, what) => {
      const why = e.target.error || what;
      if (syncing) saveRefused = saveRefused || why;
      else savingFailed(why.name || why.message || String(why));
    };
    db.addEventListener('error', (e) => refused(e, 'error'));
    db.addEventListener('abort', (e) => {
      const during = syncing;
      refused(e, 'aborted');
      if (during) saveEnded(null);  // an aborted save never calls back
    });
  }
  function persist() {
    if (!window.Module || !Module.pkStorageReady || Module.pkStorageRefused) return;
    if (syncing) { again = true; return; }
    syncing = true;
    saveRefused = null;
    FS.syncfs(false, (err) => { if (syncing) saveEnded(err); });
  }

  function mountStorage() {
    FS.mkdir('/data');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      Module.pkStorageRefused = true;
      return;
    }
    addRunDependency('pk-storage');
    FS.syncfs(true, (err) => {
      if (err) {
        Module.pkStorageRefused = true;
        notice('This browser window does not let the game keep its progress (private window or ' +
               'no storage allowed): progress lasts only this visit.');
      } else {
        Module.pkStorageReady = true;
        watchDatabase();
      }
      removeRunDependency('pk-storage');
    });
  }

  // A phone: full screen and sound on the first tap (browsers allow neither before), landscape
  // only (portrait pauses the game under an overlay).
  // Full screen is asked for once: after that it is the player's (the game's Fullscreen setting,
  // the browser's own ways out).
  const coarse = window.matchMedia('(pointer: coarse)');
  let fullscreenAsked = false;
  function firstGesture() {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
    if (!fullscreenAsked && coarse.matches && document.documentElement.requestFullscreen &&
        !document.fullscreenElement) {
      fullscreenAsked = true;
      document.documentElement.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock
                      ? screen.orientation.lock('landscape') : null)
        .catch(() => {});
    }
  }
  // Only the end of a touch counts as the player's gesture (its start may yet become a scroll):
  // asked for on touchstart or a finger's pointerdown, the browser refuses full screen, and the
  // sound stayed off until a second tap.
  for (const type of ['pointerup', 'touchend', 'keydown'])
    window.addEventListener(type, firstGesture, {capture: true, passive: true});

  // A phone's back key (or back gesture) goes back in the page's history, out of the game. While
  // the game runs it is the game's own back key instead, as Escape is on a keyboard (it pauses a
  // level, closes a panel, goes back a screen): an entry of the page's own in the history takes
  // it, and the game gets an Escape. The entry is set again at the player's next touch, since a
  // browser passes over entries that a page adds without the player's gesture.
  let backEntry = false;
  function armBackKey() {
    if (!coarse.matches || backEntry || !window.Module || !Module.pkRunning) return;
    history.pushState({parkourBackKey: true}, '');
    backEntry = true;
  }
  for (const type of ['pointerup', 'touchend'])
    window.addEventListener(type, armBackKey, {capture: true, passive: true});
  window.addEventListener('popstate', () => {
    if (!backEntry) return;
    backEntry = false;
    if (!window.Module || !Module.pkRunning) return;
    const escape = (type) => window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true}));
    escape('keydown');
    // Let go a frame later: the game sees one press, as of a key.
    requestAnimationFrame(() => requestAnimationFrame(() => escape('keyup')));
  });

  const portrait = window.matchMedia('(orientation: portrait)');
  let pausedForPortrait = false;
  function followOrientation() {
    const turn = portrait.matches && coarse.matches;
    el('turn').classList.toggle('hidden', !turn);
    if (!window.Module || !Module.pkRunning) return;
    if (turn && !pausedForPortrait) {
      pageView(true);
      Module.pauseMainLoop();
      pausedForPortrait = true;
    }
    if (!turn && pausedForPortrait) {
      pageView(false);
      Module.resumeMainLoop();
      pausedForPortrait = false;
    }
  }
  // The canvas's size on the page can change without the window's (the safe-area insets of a
  // notch arriving after a rotation, entering full screen): the game follows it as it follows a
  // resize, or it would draw stretched with its buttons' touch areas off where they show.
  if (window.ResizeObserver)
    new ResizeObserver(() => window.dispatchEvent(new Event('resize'))).observe(el('canvas'));
  portrait.addEventListener('change', followOrientation);
  coarse.addEventListener('change', followOrientation);
  window.addEventListener('resize', followOrientation);

  // The game out of view (a hidden tab, a portrait phone): it gets no frames, so the game runs
  // one now in which a running level pauses with its pause panel, as on a desktop losing the
  // focus; what it saved goes to disk.
  function pageView(hidden) {
    if (window.Module && Module.pkRunning) Module.ccall('pk_page_hidden', null, ['number'], [hidden ? 1 : 0]);
  }
  document.addEventListener('visibilitychange', () => {
    pageView(document.hidden);
    if (document.hidden) persist();
  });
  window.addEventListener('pagehide', persist);
  // Full screen as the browser has it (the first tap, the browser's own Escape) is what the game's
  // settings show.
  document.addEventListener('fullscreenchange', () => {
    followEscape();
    if (window.Module && Module.pkRunning)
      Module.ccall('pk_page_fullscreen', null, ['number'], [document.fullscreenElement ? 1 : 0]);
  });
  // In full screen a browser keeps Escape for itself: the first one only left full screen, and the
  // game never saw it. Where the browser lets a page lock the key, Escape is the game's back key
  // while full screen lasts, and the player leaves full screen the browser's own way (holding
  // Escape, as the browser says on entering it). Elsewhere Escape stays the browser's.
  function followEscape() {
    if (!navigator.keyboard || !navigator.keyboard.lock) return;
    if (!document.fullscreenElement) {
      navigator.keyboard.unlock();
      return;
    }
    navigator.keyboard.lock(['Escape']).catch((e) =>
      console.warn('page: Escape stays the browser\'s in full screen (' + e.message + ')'));
  }

  // When each stage of the start was reached, in ms after navigation (bench/web_bench.mjs).
  const marks = {};

  // The start scene's own picture as the loading screen (rendered by the build), where the
  // game's first frame is exactly that picture: from 16:9 to 2.4:1, the shapes it covers. The
  // start then looks as one from the first paint, and the start scene counts the time the player
  // saw the picture toward its wait (Module.pkStartPictureSeen), so it stays up for the designed
  // time in all. Elsewhere (a narrower window, no picture) the plain loading panel and the
  // whole wait after the game's first frame.
  const picture = el('start-picture');
  let pictureShownAt = 0;
  function showPicture() {
    const box = el('canvas').getBoundingClientRect();
    const shape = box.height > 0 ? box.width / box.height : 0;
    if (failed || pictureShownAt || !picture.naturalWidth || shape < 16 / 9 - 0.01 || shape > 2.4 + 0.01) return;
    picture.classList.remove('hidden');
    status.classList.add('over-picture');
    // Seen from the frame after the one that made it visible: painted by then.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      pictureShownAt = performance.now();
      marks.picture = pictureShownAt;
    }));
  }
  function hidePicture() { picture.classList.add('hidden'); }
  // Turned or resized to a shape the picture does not cover before the game's first frame: the
  // plain panel again, and nothing counts as seen.
  window.addEventListener('resize', () => {
    if (picture.classList.contains('hidden') || window.Module && Module.pkRunning) return;
    const box = el('canvas').getBoundingClientRect();
    const shape = box.height > 0 ? box.width / box.height : 0;
    if (shape >= 16 / 9 - 0.01 && shape <= 2.4 + 0.01) return;
    hidePicture();
    status.classList.remove('over-picture');
    pictureShownAt = 0;
    delete marks.picture;
  });
  picture.decode().then(showPicture, () => console.log('page: no start picture; the plain loading panel'));

  function scriptFromAddress() {
    const name = new URLSearchParams(location.search).get('script');
    if (!name) return;
    if (!/^[a-z0-9_]+\.pks$/.test(name)) {
      console.error('page: ?script= takes the name of a shipped script (letters, digits, _ .pks)');
      return;
    }
    let text;
    try { text = FS.readFile('/game/scripts/' + name, {encoding: 'utf8'}); } catch (e) {
      console.error('page: no shipped script ' + name);
      return;
    }
    window.parkour.scriptReport = window.parkour.runScript(text);
    console.log(window.parkour.scriptReport);
  }

  async function start() {
    const missing = missingFeature();
    if (missing) { problem(missing); return; }
    // The build's list of its files and their sizes: without it a cut-off download could not
    // be told from a whole one, so it is needed as much as the files themselves.
    let sizes;
    try {
      const r = await fetch('files.json', {cache: 'no-cache'});
      if (!r.ok) throw new Error('HTTP ' + r.status);
      sizes = await r.json();
    } catch (e) {
      problem('files.json could not be downloaded (' + e.message + '). Check the connection and reload.');
      return;
    }
    const total = (sizes['parkour.data'] || 0) + (sizes['parkour.wasm'] || 0);
    const got = {data: 0, wasm: 0};
    const progress = () => {
      if (total) el('progress').style.width = Math.min(100, 100 * (got.data + got.wasm) / total) + '%';
    };
    let data, wasm;
    try {
      [data, wasm] = await Promise.all([
        download('parkour.data', sizes['parkour.data'], (n) => { got.data = n; progress(); }),
        download('parkour.wasm', sizes['parkour.wasm'], (n) => { got.wasm = n; progress(); }),
      ]);
    } catch (e) {
      problem(e.message + ' Check the connection and reload.');
      return;
    }
    marks.downloaded = performance.now();
    window.Module = {
      pkMarks: marks,
      onRuntimeInitialized: () => { marks.runtime = performance.now(); },
      canvas: el('canvas'),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      preRun: [mountStorage],
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      pkPersist: persist,
      // Seconds the start picture has been on screen (0 when it never was).
      pkStartPictureSeen: () => (pictureShownAt ? (performance.now() - pictureShownAt) / 1000 : 0),
      // The game drew its first frame in the picture's place.
      pkFirstFrame: hidePicture,
      pkStarted: () => {
        marks.running = performance.now();
        Module.pkRunning = true;
        status.classList.add('hidden');
        followOrientation();
        scriptFromAddress();
      },
      // The game's Fullscreen setting changed (the player's tap on it): the page follows, and a
      // refused request puts the setting back.
      pkFullscreen: (on) => {
        const refused = () => Module.ccall('pk_page_fullscreen', null, ['number'], [document.fullscreenElement ? 1 : 0]);
        if (on && !document.fullscreenElement)
          document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(refused);
        else if (!on && document.fullscreenElement)
          document.exitFullscreen().catch(refused);
      },
      // The player quit: the game has stopped, its progress written back.
      pkEnded: () => {
        Module.pkRunning = false;
        const ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (ctx) ctx.suspend().catch(() => {});  // the music stops with the game
        el('ended').classList.remove('hidden');
      },
      onAbort: (what) => problem('The game stopped: ' + what + '. Reload to start again.'),
    };
    window.parkour = {
      runScript: (text) => Module.ccall('pk_run_script', 'string', ['string'], [text]),
      rect: (path) => {
        const r = Module.ccall('pk_rect', 'string', ['string'], [path]);
        if (!r) return null;
        const [x, y, w, h] = r.split(' ').map(Number);
        const box = el('canvas').getBoundingClientRect();
        return {x: x + box.left, y: y + box.top, w, h};
      },
      persist,
      savedAt: () => Module.pkSavedAt || 0,
      savesFailed: () => savesFailed,
      // The bot plays the running level with fingers on the screen; '' or why it cannot.
      touchBot: () => Module.ccall('pk_touch_bot', 'string', [], []),
      // The frames timed since the last call: [{work, interval}] in milliseconds (benchmarks).
      frameTimes: () => Module.ccall('pk_frame_times', 'string', [], []).trim().split('\n')
        .filter((l) => l).map((l) => { const [w, i] = l.split(' ').map(Number); return {work: w, interval: i}; }),
      heapBytes: () => HEAP8.length,
    };
    el('canvas').addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      problem('The browser took the game\'s graphics away (WebGL context lost). Reload to play on.');
    });
    const script = document.createElement('script');
    script.src = 'parkour.js';
    script.onerror = () => problem('parkour.js could not be downloaded. Check the connection and reload.');
    document.body.appendChild(script);
  }

  window.addEventListener('error', (e) => {
    if (!failed && e.message) problem('The game stopped: ' + e.message + '. Reload to start again.');
  });

  // One game per browser profile, as one game per data folder on the desktop: a second tab
  // would overwrite the first one's progress with its own.
  // A browser that refuses the page its storage may refuse the lock too: then there is no
  // saved progress for a second tab to overwrite, and the game starts (on its memory store).
  // The page this tab is leaving (a reload, another address of the game) lets go of the lock
  // only as it unloads, a moment after this one asks: so this page waits a little for the lock
  // before it says that another tab has the game (it used to say so at once, now and then, on a
  // plain reload).
  if (navigator.locks && navigator.locks.request) {
    let granted = false;
    const waited = new AbortController();
    const timer = setTimeout(() => waited.abort(), 3000);
    navigator.locks.request('parkour-course-game', {signal: waited.signal}, () => {
      clearTimeout(timer);
      granted = true;
      start();
      return new Promise(() => {});  // held for as long as this page lives
    }).catch((e) => {
      clearTimeout(timer);
      if (granted) return;
      if (e && e.name === 'AbortError') {
        problem('Parkour Course is already open in another tab or window of this browser. ' +
                'Play there, or close it and reload this one.');
        return;
      }
      console.warn('page: the browser refused the one-tab lock (' + (e && e.message) + ')');
      start();
    });
  } else {
    start();
  }
})();
