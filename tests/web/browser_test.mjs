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
// On the way, the tab is hidden while the level runs: the level pauses with its pause panel.
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { decodePng, regionStats } from './png.mjs';
import { openBrowserTest, gameHandles, sleep, readText, watchdog } from './harness.mjs';

const { args, out, server, report, check, browser } = await openBrowserTest(process.argv.slice(2));
const scriptsDir = args.scripts ? resolve(args.scripts) : null;
const origin = server.origin;

const page = await browser.newPage();
let stepName = 'start';
watchdog(420000, report, () => stepName);
try {
  await page.init();
  await page.phone({ width: 915, height: 412, dpr: 2.6, touch: true });

  const { query, waitQuery, tap, shot: keepShot } = gameHandles(page, { outDir: out });
  const shot = async (name) => decodePng(await keepShot(name));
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

  stepName = 'hiding the tab while the level runs';
  // Another tab in front: this one is hidden, gets no frames, and its level must pause with
  // the pause panel (as a desktop window losing the focus) instead of standing still under a
  // running clock or running on unseen.
  await page.hide();
  check(await page.eval('document.visibilityState') === 'hidden', 'the game\'s tab is hidden behind another');
  const clockHidden = Number(await query('GamePlayScript.currentTime'));
  await sleep(1500);
  await page.show();
  check(await page.eval('document.visibilityState') === 'visible', 'the game\'s tab is in front again');
  check(await query('GamePlayScript.PauseDialouge.active') === 'true', 'the player comes back to the pause panel');
  await sleep(500);
  const clockBack = Number(await query('GamePlayScript.currentTime'));
  check(clockBack === clockHidden, `the level's clock stood still while hidden and paused (${clockHidden} -> ${clockBack})`);
  await tap('press GamePlayScript.ResumeGame');
  check(await query('GamePlayScript.PauseDialouge.active') === 'false', 'Resume closes the pause panel');
  await sleep(500);
  check(Number(await query('GamePlayScript.currentTime')) < clockBack, 'the level runs on after Resume');

  stepName = 'playing forest level 1 by touch';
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
      const text = readText(join(scriptsDir, name));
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
await server.close();
process.exit(report.finish('browser test'));
