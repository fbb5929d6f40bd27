// The simulated ad networks' test ads in a real browser, as a phone player meets them: headless
// Chromium at a phone's shape (915x412 at a pixel ratio of 2.6, touch on) opens the browser build
// with the "online" settings preset (?settings=online; the shipped settings say the device is
// offline, so no ad would ever fill). On the main menu a rewarded test video is watched to the
// end (the reward is paid and kept across a reload) and another is skipped by a tap on its skip
// button (nothing paid); after a reload whose connectivity check gets its answer too late the
// menu shows the first network's interstitial at once, closed by a tap; the browser goes offline (no interstitial at a selection screen, whose
// connectivity check fails) and online again (the next selection screen shows the first
// network's test interstitial, closed by a tap on its close button, and the screen under it
// answers taps again). The ads' screenshots are checked (the ad covers the game, its button is
// drawn) and kept in --out. All the while every request the page makes goes to its own loopback
// origin, the connectivity check's round trip being a request to it, and a preset name that is
// not one of the shipped presets' starts the game on the shipped settings (offline: no ad).
//
// Usage: node --experimental-websocket browser_ads_test.mjs --site build-web/site --out DIR
// Exit 0: passed; 1: failed; 77: skipped (no browser build, no Chromium), with the reason.
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { decodePng, regionStats, meanColour } from './png.mjs';
import { openBrowserTest, skip, gameHandles, watchdog } from './harness.mjs';

const { args, out, server, report, check, browser } = await openBrowserTest(process.argv.slice(2));
const origin = server.origin;
const W = 915, H = 412;

const page = await browser.newPage();
let stepName = 'start';
watchdog(300000, report, () => stepName);
// Every request the page makes, as the browser sends it (its own network log, not the server's).
const sent = [];
browser.on((msg) => {
  if (msg.sessionId === page.sessionId && msg.method === 'Network.requestWillBeSent')
    sent.push(msg.params.request.method + ' ' + msg.params.request.url);
});
try {
  await page.init();
  await page.send('Network.enable');
  await page.phone({ width: W, height: H, dpr: 2.6, touch: true });
  const { query, waitQuery, rect, tap, shot: keepShot, started } = gameHandles(page, { outDir: out });
  // The game's own frames: the page's animation frames, each of which runs one.
  const frames = (n) => page.eval(`new Promise((done) => { let left = ${n};
    const next = () => (--left <= 0 ? done(true) : requestAnimationFrame(next)); requestAnimationFrame(next); })`);
  const logged = (text) => page.logs.some((l) => l.includes(text));
  const network = (offline) => page.send('Network.emulateNetworkConditions',
    { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const adScreen = () => query('ad screen');
  const waitAd = async (prefix, ms) => {
    const until = Date.now() + ms;
    let got;
    while (Date.now() < until) {
      got = await adScreen();
      if (got.startsWith(prefix)) return got;
      await frames(2);
    }
    throw new Error(`no ${prefix} on screen within ${ms} ms (ad screen: ${got})`);
  };
  // The main menu's own ad point: its connectivity check (started as the menu opens) answers,
  // then the point acts. The first of a run shows nothing when the check passes, but a check
  // that fails (a round trip too slow on a busy machine) has it show the first network's
  // interstitial at once, which takes the screen's taps until closed: a player closes it.
  const settleMenu = async (when, checkFails = false) => {
    await frames(2);
    await page.waitFor(`parkour.runScript('get CheckInternetPing_GP.busy').startsWith('false')`, 15000, 'the connectivity check');
    await frames(3);
    const up = await adScreen();
    if (checkFails) check(up === 'first:interstitial', `${when}: the connectivity check failed, and the menu's point shows the first network's interstitial at once (${up})`);
    if (up === 'none') return;
    if (!checkFails) check(up === 'first:interstitial', `${when}: the menu's point showed ${up}, its connectivity check having failed; a tap closes it`);
    await tap('ad close');
    await waitAd('none', 2000);
  };
  // The ad's screenshot: a picture, the ad's own background along the left edge (the game
  // under it covered), and its button drawn where the page says it is.
  const checkAdPicture = async (name, button, background, isBackground) => {
    const img = decodePng(await keepShot(name));
    const dpr = img.width / W;
    const whole = regionStats(img, 0, 0, img.width, img.height);
    check(whole.colours > 20 && whole.spread > 12, `${name}: not blank (${whole.colours} colours, spread ${whole.spread.toFixed(1)})`);
    const edge = meanColour(img, 0, img.height * 0.35, img.width * 0.04, img.height * 0.3);
    const rgb = `rgb ${edge.r.toFixed(0)},${edge.g.toFixed(0)},${edge.b.toFixed(0)}`;
    check(isBackground(edge), `${name}: the ${background} covers the game (left edge ${rgb})`);
    const r = await rect(button);
    if (!check(!!r, `${name}: the ad's button ("${button}") is on screen`)) return;
    const inside = r.x >= 0 && r.y >= 0 && r.x + r.w <= W + 1 && r.y + r.h <= H + 1 && r.w >= 24 && r.h >= 24;
    const s = regionStats(img, r.x * dpr, r.y * dpr, r.w * dpr, r.h * dpr);
    check(inside && s.colours > 3 && s.spread > 8,
      `${name}: "${button}" drawn at ${r.x.toFixed(0)},${r.y.toFixed(0)} ${r.w.toFixed(0)}x${r.h.toFixed(0)}, a finger wide (${s.colours} colours)`);
  };
  // The rewarded video's violet and the interstitial's dark blue (platform/view/ad_overlay_view).
  const violet = (c) => c.b > 100 && c.b > 1.6 * c.r && c.b > 2 * c.g;
  const darkBlue = (c) => c.b > 45 && c.b < 110 && c.b > 1.5 * c.r && c.b > 1.3 * c.g;

  stepName = 'loading the page with the online preset';
  await page.goto(origin + '?settings=online');
  await started();
  await waitQuery('scene', 'MainMenu', 20000);
  await settleMenu('the first run');
  check(logged('settings: the preset "online" for this run'), 'the game runs on the "online" settings preset');
  check(await page.eval('navigator.onLine') === true, 'the browser is online');

  stepName = 'the first run';
  await tap('press MainMenuScript.AcceptPrivacy');
  await waitQuery('pref Privacy int', '1', 3000);
  await tap('press DailyRewards.Claim');
  await tap('press DailyRewards.ClosePanel');
  await frames(10);
  const cash0 = Number(await query('pref Cash int'));

  stepName = 'a rewarded test video watched to the end';
  await tap('press MainMenuScript.ShowRewardedVideo');
  const video = await waitAd('video:rewarded', 5000);
  check(true, `the menu's video offer shows the video network's rewarded test video (${video})`);
  await checkAdPicture('web-phone-ad-rewarded', 'ad skip', 'rewarded video\'s violet', violet);
  check(Number(await query('pref Cash int')) === cash0, 'nothing is paid while the video plays');
  await waitAd('none', 30000);  // its 5 s, on the page's clock (slow frames under load stretch it)
  check(logged('The ad was successfully shown.'), 'the video network reports the video watched');
  const cash1 = Number(await query('pref Cash int'));
  check(cash1 === cash0 + 500, `the reward is paid (${cash0} -> ${cash1})`);
  check(await query('MainMenuScript.cashText.text') === String(cash1), 'the menu shows the new cash');

  stepName = 'a rewarded test video skipped by a tap';
  await tap('press MainMenuScript.ShowRewardedVideo');
  await waitAd('video:rewarded', 5000);
  await tap('ad skip');
  await waitAd('none', 2000);
  check(logged('The ad was skipped before reaching the end.'), 'a tap on "Skip video" ends the video as skipped');

  stepName = 'reloading, the connectivity check answered too late';
  // The page's own origin answers the check's round trip later than the check waits.
  server.headDelayMs = 4000;
  await page.reload();
  await started();
  await waitQuery('scene', 'MainMenu', 20000);
  await settleMenu('after the reload', true);
  server.headDelayMs = 0;
  // The skipped video's whole length has passed by now: it paid nothing, then or later.
  check(Number(await query('pref Cash int')) === cash1, `the reward is kept across a reload, and the skipped video paid nothing (${cash1})`);
  check(await query('MainMenuScript.privacyDial.active') === 'false', 'consent is not asked again');

  stepName = 'offline: a selection screen without its interstitial';
  await network(true);
  await page.waitFor('navigator.onLine === false', 5000, 'the browser to be offline');
  const headsBefore = server.requests.filter((r) => r === 'HEAD /').length;
  await tap('press MainMenuScript.PlayClicked');
  await waitQuery('scene', 'CharacterSelection', 8000);
  await frames(60);
  check(await adScreen() === 'none', 'offline, the character screen shows no ad');

  stepName = 'online again: the next selection screen\'s test interstitial';
  await network(false);
  await page.waitFor('navigator.onLine === true', 5000, 'the browser to be online');
  await tap('press CharacterSelection.SelectCharacter');
  await waitQuery('scene', 'LevelSelection', 8000);
  const inter = await waitAd('first:interstitial', 8000);
  check(true, `online again, the level selection shows the first network's test interstitial (${inter})`);
  check(server.requests.filter((r) => r === 'HEAD /').length > headsBefore,
    'its connectivity check was a request to the page\'s own origin (HEAD /)');
  await checkAdPicture('web-phone-ad-interstitial', 'ad close', 'interstitial\'s dark blue', darkBlue);
  check(await rect('ad skip') === null, 'an interstitial has no skip button');
  await tap('ad close');
  await waitAd('none', 2000);
  check(true, 'a tap on its close button closes the interstitial');
  await tap('press LevelSelectionScript.SelectMode forest');
  await waitQuery('LevelSelectionScript.currentModeName', 'forest', 3000);
  check(true, 'the level selection under it answers taps again');
  await keepShot('web-phone-after-ad');

  stepName = 'a preset that is not shipped';
  await page.goto(origin + '?settings=..%2Fsettings');
  await started();
  await waitQuery('scene', 'MainMenu', 20000);
  check(logged('settings: no preset "../settings" for this run'), 'a preset name of another form is refused, and said so');
  // The shipped settings say offline: the selection screen neither checks the connection nor
  // shows an ad, where the online preset's showed one at this point of a run.
  const headsThen = server.requests.filter((r) => r === 'HEAD /').length;
  await tap('press MainMenuScript.PlayClicked');
  await waitQuery('scene', 'CharacterSelection', 8000);
  await frames(60);
  check(await adScreen() === 'none' && server.requests.filter((r) => r === 'HEAD /').length === headsThen,
    'the game runs on the shipped settings: offline, no connectivity check and no ad');
} catch (e) {
  check(false, stepName + ': ' + e.message);
  console.log('page log (last lines):\n  ' + page.logs.slice(-25).join('\n  '));
  try {
    console.log('page: ' + await page.eval(`JSON.stringify({full: !!document.fullscreenElement, online: navigator.onLine,
      visible: document.visibilityState, size: [innerWidth, innerHeight], scene: parkour.runScript('get scene').split('\\n')[0]})`));
  } catch (e2) { /* none */ }
  try { await page.screenshot().then((png) => writeFileSync(join(out, 'web-phone-ads-failure.png'), png)); } catch (e2) { /* none */ }
}

const elsewhere = sent.filter((r) => !r.slice(r.indexOf(' ') + 1).startsWith(origin));
check(sent.length > 0 && elsewhere.length === 0,
  `every request of the page went to its own loopback origin (${sent.length} requests` +
  (elsewhere.length ? '; elsewhere: ' + elsewhere.slice(0, 5).join(', ') : '') + ')');
const problems = page.logs.filter((l) => /^(error|exception)/.test(l) || /ERROR/.test(l));
if (problems.length) console.log('page log (errors):\n  ' + problems.slice(0, 20).join('\n  '));
await browser.close();
await server.close();
process.exit(report.finish('browser ads test'));
