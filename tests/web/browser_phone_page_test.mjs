// The page around the game on a phone, as a player handles it: headless Chromium at a phone's shape
// (915x412 CSS pixels at a pixel ratio of 2.6, touch on). The first tap takes the page to full
// screen and starts the sound, and the game's Fullscreen setting shows it and takes it out and
// back; VSync shows on and stays on (the browser paces the frames); Escape in full screen is the
// game's back key, and holding it leaves full screen; turning the phone to portrait covers a game that stands still with the "turn your phone"
// overlay, and turning it back (or another size) has the game fill the page again; a notch's
// safe-area insets keep the game and its buttons inside them; the phone's back key is the game's
// back key, not the way out of the page; the main menu's Quit ends the game with the page saying
// so, and Play again starts it with the progress kept.
//
// Usage: node --experimental-websocket browser_phone_page_test.mjs --site build-web/site --out DIR
// Exit 0: passed; 1: failed; 77: skipped (no browser build, no Chromium), with the reason.
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { openBrowserTest, gameHandles, sleep, watchdog } from './harness.mjs';

const { args, out, server, report, check, browser } = await openBrowserTest(process.argv.slice(2));

const page = await browser.newPage();
let stepName = 'start';
watchdog(300000, report, () => stepName);
const phone = { width: 915, height: 412, dpr: 2.6, touch: true };
try {
  await page.init();
  await page.phone(phone);
  const { query, waitQuery, rect, tap, shot, started, pageText } = gameHandles(page, { outDir: out });
  const gameTime = async () => Number(await query('time'));
  // The canvas's drawing size against its size on the page times the pixel ratio.
  const canvasFits = async (width, height, dpr) => {
    const c = await page.eval(`(() => { const c = document.getElementById('canvas');
      return {w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight}; })()`);
    const ok = c.cw === width && c.ch === height &&
      Math.abs(c.w - width * dpr) <= 1 && Math.abs(c.h - height * dpr) <= 1;
    return { ok, text: `${c.cw}x${c.ch} on the page, drawn at ${c.w}x${c.h}` };
  };
  // The button is drawn inside the page as it is now.
  const inside = async (what, width, height) => {
    const r = await rect(what);
    return !!r && r.x >= 0 && r.y >= 0 && r.x + r.w <= width + 1 && r.y + r.h <= height + 1;
  };

  stepName = 'loading the page';
  await page.goto(server.origin);
  await started();
  await waitQuery('scene', 'MainMenu', 20000);
  check(await page.eval('!document.fullscreenElement'), 'the page starts as a page (no full screen before a tap)');

  stepName = 'the first tap';
  // A browser grants full screen only to what the player's gesture ends (a finger lifted), not
  // to a finger coming down.
  await tap('press MainMenuScript.AcceptPrivacy');
  await page.waitFor('!!document.fullscreenElement', 3000, 'full screen').catch(() => {});
  check(await page.eval('!!document.fullscreenElement'), 'the first tap takes the page to full screen');
  check(await query('pref Privacy int') === '1', 'the tap itself reached the game (consent given)');
  // Browsers hold a page's sound until the player's gesture; the same tap starts it.
  check(await page.eval('Module.SDL2.audioContext.state') === 'running', 'the first tap starts the sound');
  await tap('press DailyRewards.Claim');
  await tap('press DailyRewards.ClosePanel');

  stepName = 'the Fullscreen setting';
  // The Controls panel (as Settings, Controls opens it) shows the page's full screen as it is,
  // and its Fullscreen takes the page out of it and back by the player's taps.
  const fullscreen = () => page.eval('!!document.fullscreenElement');
  const label = () => query('ControlsScript.FullscreenLabel.text');
  await page.eval(`parkour.runScript('set ControlsScript.active true')`);
  check(await label() === 'Fullscreen: On', 'the Controls panel says full screen after the first tap');
  for (const want of [false, true]) {
    await tap('press ControlsScript.ToggleFullscreen');
    await page.waitFor(want ? '!!document.fullscreenElement' : '!document.fullscreenElement', 3000, 'full screen ' + want)
      .catch(() => {});
    check(await fullscreen() === want && await label() === (want ? 'Fullscreen: On' : 'Fullscreen: Off'),
      `a tap on Fullscreen takes the page ${want ? 'back to' : 'out of'} full screen (${await label()})`);
  }
  // The browser's animation frames pace the game to the display: VSync shows on, and a tap on it
  // changes nothing (neither the label nor the stored choice).
  const vsync = () => query('ControlsScript.VsyncLabel.text');
  check(await vsync() === 'VSync: On', `the Controls panel shows VSync on in the browser (${await vsync()})`);
  await tap('ControlsScript.VsyncButton');
  check(await vsync() === 'VSync: On' && await query('pref Vsync int') === '0',
    `a tap on VSync leaves it on (${await vsync()}, stored ${await query('pref Vsync int')})`);
  await shot('web-phone-controls-panel');
  await tap('ControlsScript.DoneButton');
  await waitQuery('ControlsScript.DoneButton.active', 'false', 3000).catch(() => {});

  stepName = 'Escape in full screen';
  // A keyboard's Escape in full screen is the game's back key (the browser took the first one to
  // leave full screen, and the game never saw it): on the main menu it asks to quit and closes the
  // dialog again, the page staying full screen. Holding Escape still leaves full screen, the
  // browser's own way, and the game's setting follows.
  const escapeKey = (type, autoRepeat = false) => page.send('Input.dispatchKeyEvent',
    { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27, nativeVirtualKeyCode: 27, autoRepeat });
  const escape = async () => {
    await escapeKey('rawKeyDown');
    await escapeKey('keyUp');
    await sleep(300);
  };
  const quitAsked = () => query('MainMenuScript.ExitDialouge.active');
  check(await fullscreen() && await quitAsked() === 'false', 'full screen on the main menu before Escape');
  await escape();
  check(await fullscreen() && await quitAsked() === 'true',
    `Escape in full screen asks to quit (dialog ${await quitAsked()}), the page still full screen (${await fullscreen()})`);
  await escape();
  check(await fullscreen() && await quitAsked() === 'false', 'a second Escape closes the dialog, still full screen');
  await escapeKey('rawKeyDown');
  for (let i = 0; i < 30 && await fullscreen(); ++i) {
    await sleep(100);
    await escapeKey('rawKeyDown', true);
  }
  await escapeKey('keyUp');
  await sleep(300);
  check(!(await fullscreen()), 'holding Escape leaves full screen');
  if (await quitAsked() === 'true') await escape();  // the hold's own first press asked to quit
  await page.eval(`parkour.runScript('set ControlsScript.active true')`);
  check(await label() === 'Fullscreen: Off', `and the Fullscreen setting says so (${await label()})`);
  await tap('ControlsScript.DoneButton');
  await waitQuery('ControlsScript.DoneButton.active', 'false', 3000).catch(() => {});

  stepName = 'turning the phone';
  await page.phone({ ...phone, width: 412, height: 915 });
  await page.waitFor(`!document.getElementById('turn').classList.contains('hidden')`, 3000, 'the overlay')
    .catch(() => {});
  check(await pageText('turn') !== '', 'in portrait the page says to turn the phone');
  await shot('web-phone-portrait');
  const standing = await gameTime();
  await sleep(1000);
  check(await gameTime() === standing, `the game stands still under the overlay (time ${standing})`);
  await page.phone(phone);
  await page.waitFor(`document.getElementById('turn').classList.contains('hidden')`, 3000, 'no overlay')
    .catch(() => {});
  check(await pageText('turn') === '', 'turned back, the overlay is gone');
  await sleep(500);
  check(await gameTime() > standing, 'the game runs on');
  let fit = await canvasFits(915, 412, 2.6);
  check(fit.ok, 'the game fills the page again: ' + fit.text);
  check(await inside('press MainMenuScript.PlayClicked', 915, 412), 'Play is on screen');

  stepName = 'another size';
  // A browser's bar coming in, a split screen: the game follows the page's new size.
  await page.phone({ width: 780, height: 360, dpr: 3, touch: true });
  await sleep(800);
  fit = await canvasFits(780, 360, 3);
  check(fit.ok, 'the game follows a resize: ' + fit.text);
  check(await inside('press MainMenuScript.ShowStore', 780, 360), 'the store button is inside the resized page');
  await shot('web-phone-resized-menu');
  await page.phone(phone);
  await sleep(500);

  stepName = 'a notch';
  // A phone with a notch and rounded corners: the game (and every button) keeps inside what the
  // browser says is safe; the insets are the page's background.
  await page.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 44, right: 44, top: 0, bottom: 21 } });
  await sleep(800);
  const box = await page.eval(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height}; })()`);
  check(box.x === 44 && box.y === 0 && box.w === 915 - 88 && box.h === 412 - 21,
    `the game keeps inside the safe area (${box.x},${box.y} ${box.w}x${box.h})`);
  fit = await canvasFits(915 - 88, 412 - 21, 2.6);
  check(fit.ok, 'and draws at its new size, not stretched: ' + fit.text);
  const store = await rect('press MainMenuScript.ShowStore');
  const play = await rect('press MainMenuScript.PlayClicked');
  check(!!store && store.x + store.w <= 915 - 44 && store.y + store.h <= 412 - 21,
    `the store button (bottom right) is inside the safe area (${store && [store.x, store.y, store.w, store.h].map(Math.round)})`);
  check(!!play && play.x >= 44 && play.x + play.w <= 915 - 44, 'Play is inside the safe area');
  await shot('web-phone-notch');
  await page.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
  await sleep(500);

  stepName = 'the back key';
  // A phone's back key is the game's (as Escape on a keyboard), not the way out of the page.
  const address = await page.eval('location.href');
  const stillTheGame = async () => await page.eval('location.href') === address &&
    await page.eval('!!(window.Module && Module.pkRunning)');
  check(await page.back(), 'the page left a history entry for the back key');
  await waitQuery('MainMenuScript.ExitDialouge.active', 'true', 3000).catch(() => {});
  check(await query('MainMenuScript.ExitDialouge.active') === 'true', 'the back key on the main menu asks to quit');
  check(await stillTheGame(), 'and the page is still the game');
  // The next touch sets the entry again (here on the dialog's text, which is no button).
  const card = await rect('MainMenuScript.ExitDialouge');
  await page.tap(card.x + card.w / 2, card.y + card.h / 2);
  await sleep(300);
  check(await page.back(), 'a touch later the back key is the game\'s again');
  await waitQuery('MainMenuScript.ExitDialouge.active', 'false', 3000).catch(() => {});
  check(await query('MainMenuScript.ExitDialouge.active') === 'false', 'the back key closes the dialog');
  check(await stillTheGame(), 'the page is still the game');

  stepName = 'quitting';
  await tap('press MainMenuScript.ShowExitdialouge');
  await tap('press MainMenuScript.ConfirmExit');
  await page.waitFor(`!document.getElementById('ended').classList.contains('hidden')`, 5000, 'the end page')
    .catch(() => {});
  check(/close this tab/.test(await pageText('ended')), 'after Quit the page says the game has ended');
  await shot('web-phone-quit');
  const ended = await gameTime();
  await sleep(800);
  check(await gameTime() === ended, 'the game has stopped');
  check(page.logs.some((l) => /the player quit; the game has ended/.test(l)), 'the game logs the quit');
  const again = await page.eval(`(() => { const r = document.getElementById('play-again').getBoundingClientRect();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()`);
  await page.tap(again.x, again.y);
  await page.waitFor('window.Module && Module.pkRunning', 60000, 'the game to start again');
  await waitQuery('scene', 'MainMenu', 20000);
  check(true, 'Play again starts the game');
  check(await query('MainMenuScript.privacyDial.active') === 'false' && await query('pref Cash int') !== '0',
    'the progress from before Quit is kept (consent, the daily cash)');
} catch (e) {
  check(false, stepName + ': ' + e.message);
  try { await page.screenshot().then((png) => writeFileSync(join(out, 'web-phone-page-failure.png'), png)); } catch (e2) { /* none */ }
}
const problems = page.logs.filter((l) => /^(error|exception)/.test(l) || /ERROR/.test(l));
if (problems.length) console.log('page log (errors):\n  ' + problems.slice(0, 20).join('\n  '));
await browser.close();
await server.close();
process.exit(report.finish('browser phone page test'));
