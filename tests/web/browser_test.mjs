// The game in a real browser, as a phone player meets it: headless Chromium at a phone's shape
// (915x412 CSS pixels at a pixel ratio of 2.6, touch on) loads the browser build from a loopback
// server, taps through the first run to the main menu, opens forest level 1, lets the bot play
// it to the goal through the touch screen (its fingers on the on-screen joystick and buttons),
// sees the success panel, reloads, and finds the cash and the unlock kept. The menu and the
// running level are checked on their screenshots (a picture, the HUD where it belongs), which
// are kept in --out. Then a few of the automation scripts run inside the page.
//
// Usage: node --experimental-websocket browser_test.mjs --site build-web/site --out DIR
//             [--scripts tests/scripts]
// Exit 0: passed; 1: failed; 77: skipped (no browser build, no Chromium), with the reason.
import { createServer } from 'node:http';
import { readFileSync, writeFileSync, mkdirSync, existsSync, statSync } from 'node:fs';
import { join, extname, resolve, sep } from 'node:path';
import { Browser, findChromium } from './cdp.mjs';
import { decodePng, regionStats } from './png.mjs';

const SKIP = 77;
const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) =>
  (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
const site = resolve(args.site || 'build-web/site');
const out = resolve(args.out || 'browser-test-output');
const scriptsDir = args.scripts ? resolve(args.scripts) : null;

function skip(why) {
  console.log('SKIP browser test: ' + why);
  process.exit(SKIP);
}
if (typeof WebSocket === 'undefined') skip('this node has no WebSocket (run it with --experimental-websocket, Node 20 or later)');
if (!existsSync(join(site, 'parkour.wasm'))) skip('no browser build in ' + site + ' (scripts/web --build-only makes it)');
const chromium = findChromium();
if (!chromium) skip('no chromium on PATH (apt-get install chromium, or set PARKOUR_CHROMIUM)');
mkdirSync(out, { recursive: true });

// The site on a loopback port of its own.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = resolve(join(site, path === '/' ? 'index.html' : path));
  if (!file.startsWith(site + sep) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404); res.end(); return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
  res.end(req.method === 'HEAD' ? undefined : readFileSync(file));
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = 'http://127.0.0.1:' + server.address().port + '/';

let failures = 0;
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let browser;
try {
  browser = await Browser.launch({ executable: chromium });
} catch (e) {
  server.close();
  skip('Chromium could not start: ' + e.message.split('\n')[0]);
}

const page = await browser.newPage();
let stepName = 'start';
try {
  await page.init();
  await page.phone({ width: 915, height: 412, dpr: 2.6, touch: true });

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
  // A player's tap on the button that `what` names (see pk_rect), at its centre.
  const tap = async (what) => {
    const until = Date.now() + 5000;
    let r = null;
    while (!r && Date.now() < until) {
      r = await page.eval(`parkour.rect(${JSON.stringify(what)})`);
      if (!r) await sleep(100);
    }
    if (!r) throw new Error('not on screen: ' + what);
    await page.tap(r.x + r.w / 2, r.y + r.h / 2);
    await sleep(250);  // a few frames for the tap to land
  };
  const shot = async (name) => {
    const png = await page.screenshot();
    writeFileSync(join(out, name + '.png'), png);
    return decodePng(png);
  };
  // The picture is a picture: many colours and contrast over the whole, and each HUD element
  // named is on screen, inside the page, and not a flat patch (it drew something).
  const checkPicture = async (name, hud) => {
    const img = await shot(name);
    const whole = regionStats(img, 0, 0, img.width, img.height);
    check(whole.colours > 40 && whole.spread > 12, `${name}: not blank (${whole.colours} colours, spread ${whole.spread.toFixed(1)})`);
    const dpr = img.width / 915;
    for (const what of hud) {
      const r = await page.eval(`parkour.rect(${JSON.stringify(what)})`);
      if (!r) { check(false, `${name}: ${what} is on screen`); continue; }
      const inside = r.x >= 0 && r.y >= 0 && r.x + r.w <= 915 + 1 && r.y + r.h <= 412 + 1 && r.w > 8 && r.h > 8;
      const s = regionStats(img, r.x * dpr, r.y * dpr, r.w * dpr, r.h * dpr);
      check(inside && s.colours > 3, `${name}: ${what} drawn at ${r.x.toFixed(0)},${r.y.toFixed(0)} ${r.w.toFixed(0)}x${r.h.toFixed(0)} (${s.colours} colours)`);
    }
  };

  stepName = 'loading the page';
  const t0 = Date.now();
  await page.goto(origin);
  await page.waitFor('window.Module && Module.pkRunning', 60000, 'the game to start');
  check(true, `the game started ${Date.now() - t0} ms after navigation`);
  await waitQuery('scene', 'MainMenu', 20000);

  stepName = 'the first run';
  check(await query('MainMenuScript.privacyDial.active') === 'true', 'a first run asks for privacy consent');
  await tap('press MainMenuScript.AcceptPrivacy');
  await waitQuery('pref Privacy int', '1', 3000);
  await tap('press DailyRewards.Claim');
  await tap('press DailyRewards.ClosePanel');
  await sleep(500);
  const cashBefore = Number(await query('pref Cash int'));
  const unlockedBefore = Number(await query('pref forestModeT_Levels int'));
  await checkPicture('web-phone-menu', ['press MainMenuScript.PlayClicked', 'press MainMenuScript.ShowStore']);

  stepName = 'opening forest level 1';
  await tap('press MainMenuScript.PlayClicked');
  await waitQuery('scene', 'CharacterSelection', 8000);
  await tap('press CharacterSelection.SelectCharacter');
  await waitQuery('scene', 'LevelSelection', 8000);
  await tap('press LevelSelectionScript.SelectMode forest');
  await tap('press LevelSelectionScript.SelectLevel 0');
  await waitQuery('scene', 'GamePlay', 10000);
  await waitQuery('GamePlayScript.OkBtn.active', 'true', 30000);
  await tap('press GamePlayScript.GameStartFun');

  stepName = 'playing forest level 1 by touch';
  const why = await page.eval('parkour.touchBot()');
  check(why === '', 'the bot takes the touch screen' + (why ? ': ' + why : ''));
  await sleep(3000);
  await checkPicture('web-phone-level', ['PlayControls.joystick', 'PlayControls.jumpButton', 'press GamePlayScript.pausebuttonclicked']);
  await waitQuery('GamePlayScript.GameComplete', 'true', 120000);
  check(await query('GamePlayScript.completeImg.active') === 'true', 'forest 1 reached the goal in time (the success banner)');
  await waitQuery('GamePlayScript.CompleteDialog.active', 'true', 10000);
  check(true, 'the success panel shows');
  await sleep(2500);
  await shot('web-phone-success');
  const cashAfter = Number(await query('pref Cash int'));
  const unlockedAfter = Number(await query('pref forestModeT_Levels int'));
  check(cashAfter > cashBefore, `the payout is in the cash (${cashBefore} -> ${cashAfter})`);
  check(unlockedAfter > unlockedBefore, `forest level 2 unlocked (${unlockedBefore} -> ${unlockedAfter})`);

  stepName = 'reloading';
  // What the success panel showed is on its way to disk already; the reload follows at once.
  await page.reload();
  await page.waitFor('window.Module && Module.pkRunning', 60000, 'the game to start again');
  await waitQuery('scene', 'MainMenu', 20000);
  check(Number(await query('pref Cash int')) === cashAfter, 'the cash is kept across a reload');
  check(Number(await query('pref forestModeT_Levels int')) === unlockedAfter, 'the unlock is kept across a reload');
  check(await query('MainMenuScript.privacyDial.active') === 'false', 'consent is not asked again');

  if (scriptsDir) {
    stepName = 'automation scripts in the page';
    for (const name of ['level_selection.pks', 'character_purchase.pks', 'level_results.pks']) {
      const text = readFileSync(join(scriptsDir, name), 'utf8');
      const report = await page.eval(`parkour.runScript(${JSON.stringify('pref clear\n' + text)})`);
      const last = report.trim().split('\n').pop();
      const m = last.match(/^(\d+) passed, (\d+) failed/);
      check(m && m[2] === '0' && Number(m[1]) > 0, `${name} in the page: ${last}`);
      if (!m || m[2] !== '0') console.log(report.split('\n').filter((l) => /^(FAIL|ERROR)/.test(l)).join('\n'));
    }
  }
} catch (e) {
  check(false, stepName + ': ' + e.message);
  try { await page.screenshot().then((png) => writeFileSync(join(out, 'web-phone-failure.png'), png)); } catch (e2) { /* none */ }
}
const problems = page.logs.filter((l) => /^(error|exception)/.test(l) || /ERROR/.test(l));
if (problems.length) console.log('page log (errors):\n  ' + problems.slice(0, 20).join('\n  '));
await browser.close();
server.close();
console.log(failures === 0 ? 'browser test passed' : `browser test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
