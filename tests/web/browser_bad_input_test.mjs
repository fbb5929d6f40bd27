// The browser build meeting what goes wrong in a player's browser, in headless Chromium at a
// desktop's shape:
// - a file of the build that fails to download or arrives cut off: the page names the file and
//   offers a reload, which starts the game once the file comes whole;
// - a second tab of the game: it says the game is open elsewhere, and starts once that one
//   is closed;
// - a damaged stored database: kept aside (nothing of it lost) and a fresh store started;
// - storage refused by the browser's settings, and storage that runs out (the quota): the game
//   runs on its memory store with one visible notice.
//
// Usage: node --experimental-websocket browser_bad_input_test.mjs --site build-web/site --out DIR
// Exit 0: passed; 1: failed; 77: skipped (no browser build, no Chromium), with the reason.
import { resolve } from 'node:path';
import { prepareBrowserTest, launchOrSkip, gameHandles, sleep, watchdog } from './harness.mjs';

const test = await prepareBrowserTest(process.argv.slice(2));
const { out, server, report, check } = test;
const origin = server.origin;
const desktop = { width: 1280, height: 720, dpr: 1, touch: false };

const launch = (options = {}) => launchOrSkip(test, options);

async function openGame(browser, context, url = origin, beforeLoad = null) {
  const page = await browser.newPage(context);
  await page.init();
  await page.phone(desktop);
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url);
  return { page, game: gameHandles(page, { outDir: out, touch: false }) };
}

const waitPageText = async (game, id, ms) => {
  const until = Date.now() + ms;
  for (;;) {
    const text = await game.pageText(id).catch(() => '');
    if (text || Date.now() > until) return text;
    await sleep(100);
  }
};

// Does `act` and waits until the page has saved what it changed (a save that ended after it).
async function saved({ page }, act, what) {
  const before = await page.eval('parkour.savedAt()');
  await act();
  await page.waitFor(`parkour.savedAt() > ${before}`, 10000, what + ' to be saved');
}

// The game's log lines seen by the page (its console), the ones matching `re`.
const logged = (page, re) => page.logs.filter((l) => re.test(l));

let step = 'start';
watchdog(300000, report, () => step);
let browser = await launch();
try {
  step = 'downloads that go wrong';
  const downloads = [
    { file: 'parkour.data', kind: 'truncated', says: /parkour\.data arrived incomplete: \d+ of \d+ bytes/ },
    { file: 'parkour.wasm', kind: 'dropped', says: /parkour\.wasm (stopped downloading after \d+ bytes|could not be downloaded)/ },
    { file: 'parkour.js', kind: 'missing', says: /parkour\.js could not be downloaded/ },
    { file: 'files.json', kind: 'missing', says: /files\.json could not be downloaded \(HTTP 404\)/ },
  ];
  for (const d of downloads) {
    server.fault = { file: d.file, kind: d.kind };
    const context = await browser.newContext();
    const { page, game } = await openGame(browser, context);
    const text = await waitPageText(game, 'problem', 30000);
    check(d.says.test(text), `${d.file} ${d.kind}: the page says so (${text.slice(0, 90)})`);
    const running = await page.eval('!!(window.Module && Module.pkRunning)');
    check(!running, `${d.file} ${d.kind}: the game did not start on it`);
    const button = await page.eval(`(() => { const r = document.getElementById('reload').getBoundingClientRect();
      return r.width > 0 ? {x: r.x + r.width / 2, y: r.y + r.height / 2} : null; })()`);
    check(!!button, `${d.file} ${d.kind}: a Reload button is shown`);
    server.fault = null;
    if (button) {
      await page.click(button.x, button.y);
      const ok = await game.started(60000).then(() => true, () => false);
      check(ok, `${d.file} ${d.kind}: Reload starts the game once the file comes whole`);
    }
    if (d === downloads[0]) await game.shot('web-bad-download');
    await page.close();
  }

  step = 'a second tab';
  {
    const context = await browser.newContext();
    const first = await openGame(browser, context);
    await first.game.started();
    await first.game.waitQuery('scene', 'MainMenu', 20000);
    const second = await openGame(browser, context);
    const text = await waitPageText(second.game, 'problem', 20000);
    check(/already open in another tab/.test(text), `a second tab says the game is open in another (${text.slice(0, 70)})`);
    check(!(await second.page.eval('!!(window.Module && Module.pkRunning)')), 'the second tab does not start a second game');
    await second.game.shot('web-second-tab');

    step = 'a damaged stored database';
    // Progress to keep: the first run's consent, saved (its tab in front again: a tab behind
    // another gets no frames).
    await first.page.show();
    await saved(first, () => first.game.tap('press MainMenuScript.AcceptPrivacy'), 'the consent');
    await first.page.close();
    await second.page.waitFor('navigator.locks.query().then((q) => q.held.length === 0)', 10000,
      'the closed tab to let go of the game');
    await second.page.reload();
    await second.game.started();
    await second.game.waitQuery('scene', 'MainMenu', 20000);
    check(await second.game.query('pref Privacy int') === '1', 'with the first tab closed, the second starts and finds the saved consent');
    await second.page.close();

    // The stored database damaged while no game runs (a same-origin page of the site without
    // the game writes into the game's IndexedDB as a broken write or a disk fault would leave it).
    const tool = await browser.newPage(context);
    await tool.init();
    await tool.goto(origin + 'files.json');
    await tool.waitFor('document.readyState === "complete"', 10000, 'a page of the site');
    const damaged = await tool.eval(`new Promise((done) => {
      const open = indexedDB.open('/data');
      open.onerror = () => done('cannot open: ' + open.error);
      open.onsuccess = () => {
        const db = open.result;
        const tx = db.transaction(['FILE_DATA'], 'readwrite');
        const files = tx.objectStore('FILE_DATA');
        files.get('/data/prefs.db').onsuccess = (e) => {
          const entry = e.target.result;
          if (!entry) { done('no stored prefs.db'); return; }
          entry.contents = new TextEncoder().encode('not a database: '.repeat(300));
          entry.timestamp = new Date();
          files.put(entry, '/data/prefs.db');
        };
        tx.oncomplete = () => { db.close(); done('damaged'); };
        tx.onerror = () => done('write failed: ' + tx.error);
      };
    })`);
    check(damaged === 'damaged', `the stored prefs.db overwritten with junk (${damaged})`);
    await tool.close();
    const third = await openGame(browser, context);
    await third.game.started();
    await third.game.waitQuery('scene', 'MainMenu', 20000);
    const kept = logged(third.page, /Preferences: \/data\/prefs\.db is .*kept it as \/data\/prefs\.db\.corrupt-/);
    check(kept.length === 1, `the game says it kept the damaged store aside (${(kept[0] || 'no such line').slice(0, 120)})`);
    const aside = await third.page.eval(`FS.readdir('/data').filter((n) => n.startsWith('prefs.db.corrupt-'))`);
    check(aside.length === 1, `the damaged file is kept as ${aside[0] || '(none)'}`);
    check(await third.game.query('MainMenuScript.privacyDial.active') === 'true', 'a fresh store starts: the first run asks for consent again');
    await saved(third, () => third.game.tap('press MainMenuScript.AcceptPrivacy'), 'the fresh store');
    await third.page.reload();
    await third.game.started();
    await third.game.waitQuery('scene', 'MainMenu', 20000);
    check(await third.game.query('pref Privacy int') === '1', 'the fresh store is saved across a reload');
    const asideAfter = await third.page.eval(`FS.readdir('/data').filter((n) => n.startsWith('prefs.db.corrupt-'))`);
    check(asideAfter.length === 1 && asideAfter[0] === aside[0], 'the damaged file is still kept after the reload (not lost, not moved again)');
    await third.page.close();
  }

  step = 'storage running out (quota)';
  {
    const context = await browser.newContext();
    // The origin's storage is near full before the game loads, so no save fits: a quota set
    // while the game ran was now and then not yet in force for the next save (seen: no refusal).
    const { page, game } = await openGame(browser, context, origin, (p) =>
      p.send('Storage.overrideQuotaForOrigin', { origin: origin.replace(/\/$/, ''), quotaSize: 4096 }));
    await game.started();
    await game.waitQuery('scene', 'MainMenu', 20000);
    await game.tap('press MainMenuScript.AcceptPrivacy');
    const text = await waitPageText(game, 'notice', 10000);
    check(/did not let the game save its progress|does not let the game keep its progress/.test(text),
      `a full storage says once that progress is not saved (${text.slice(0, 80)})`);
    await game.tap('press DailyRewards.Claim').catch(() => {});
    await sleep(500);
    check(await page.eval('document.querySelectorAll("#notice:not(.hidden)").length') === 1, 'one notice, however many saves fail');
    check(await game.query('pref Privacy int') === '1', 'the game goes on with what it holds in memory');
    await game.shot('web-storage-full');
    await page.send('Storage.overrideQuotaForOrigin', { origin: origin.replace(/\/$/, '') });
    await page.close();
  }
  await browser.close();
  browser = null;

  step = 'storage refused by the browser';
  // A browser set to keep no site data (the setting some players, and some private windows,
  // have): the page's IndexedDB is refused.
  browser = await launch({ preferences: { profile: { default_content_setting_values: { cookies: 2 } } } });
  {
    const { page, game } = await openGame(browser, undefined);
    await game.started();
    await game.waitQuery('scene', 'MainMenu', 20000);
    const text = await waitPageText(game, 'notice', 5000);
    check(/does not let the game keep its progress/.test(text), `refused storage gets a notice (${text.slice(0, 80)})`);
    check(logged(page, /storage: the browser refused this page's storage/).length === 1, 'the game logs that it runs without saved progress');
    await game.tap('press MainMenuScript.AcceptPrivacy');
    check(await game.query('pref Privacy int') === '1', 'the game plays on its memory store');
    await game.shot('web-storage-refused');
    await page.reload();
    await game.started();
    await game.waitQuery('scene', 'MainMenu', 20000);
    // The dialog opens in the menu's first frames, not with the scene's load.
    const asked = await game.waitQuery('MainMenuScript.privacyDial.active', 'true', 10000).then(() => 'asked', (e) => e.message);
    check(asked === 'asked', `as the notice said, nothing was kept for the next visit (${asked})`);
  }
} catch (e) {
  check(false, step + ': ' + e.message);
}
if (browser) await browser.close();
await server.close();
process.exit(report.finish('browser bad input test'));
