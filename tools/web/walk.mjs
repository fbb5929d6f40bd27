// A walk through the browser build for a person to look at (not a test): the desert and
// warehouse levels, the shooting range and the free run running, a test ad and the more-apps
// promotion panel, each at a phone's shape (915x412 at a pixel ratio of 2.6, touch) and at a
// desktop's (1280x720), screenshots written to --out.
//
// Usage: node --experimental-websocket tools/web/walk.mjs --site build-web/site --out DIR
import { resolve } from 'node:path';
import { Browser, findChromium } from '../../tests/web/cdp.mjs';
import { parseArgs, serveSite, gameHandles, sleep } from '../../tests/web/harness.mjs';

const args = parseArgs(process.argv.slice(2));
const site = resolve(args.site || 'build-web/site');
const out = resolve(args.out || 'walk-shots');
const server = await serveSite(site);

const level = (mode) => `pref set Privacy int 1
set LevelSelectionScript.currentModeName ${mode}
load GamePlay
until GamePlayScript.OkBtn.active == true 30
press GamePlayScript.GameStartFun
frames 10
`;
// Each stop: a script that leads there, then whether the bot runs the level a little.
const stops = [
  { name: 'desert', script: level('desert'), bot: true },
  { name: 'warehouse', script: level('warehouse'), bot: true },
  { name: 'range', script: 'pref set Privacy int 1\npref set ShootingLevel int 1\nload ShootingLevel\nframes 90\n' },
  { name: 'free-run', script: 'pref set Privacy int 1\npref set SelectedCharacter int 1\nload FreeMode\nframes 30\ncall Joystick.BeginDrag\ncall Joystick.Drag "0 -80"\nframes 60\n' },
  // Ads need a network the settings allow (the shipped ones say none): with one, the daily
  // reward taken, the second main-menu point of a run shows the first network's test
  // interstitial. The connectivity check answers between frames, so each point is its own script.
  { name: 'ad', script: 'net lan\npref set Privacy int 1\npress DailyRewards.Claim\npress DailyRewards.ClosePanel\nload MainMenu\n',
    then: ['load MainMenu\n'] },
  { name: 'more-apps', script: 'pref set Privacy int 1\npress DailyRewards.Claim\npress DailyRewards.ClosePanel\nframes 30\nclick MoreAppsHandler._moreAppsBtn\nframes 30\n' },
];
const shapes = [
  { name: 'phone', width: 915, height: 412, dpr: 2.6, touch: true },
  { name: 'desktop', width: 1280, height: 720, dpr: 1, touch: false },
];

const browser = await Browser.launch({ executable: findChromium() });
for (const shape of shapes) {
  for (const stop of stops) {
    const context = await browser.newContext();
    const page = await browser.newPage(context);
    await page.init();
    await page.phone(shape);
    const game = gameHandles(page, { outDir: out, touch: shape.touch });
    await page.goto(server.origin);
    await game.started();
    await game.waitQuery('scene', 'MainMenu', 20000);
    const report = await page.eval(`parkour.runScript(${JSON.stringify(stop.script)})`);
    for (const more of stop.then || []) {
      await sleep(3000);
      await page.eval(`parkour.runScript(${JSON.stringify(more)})`);
    }
    const last = report.trim().split('\n').pop();
    const fails = report.split('\n').filter((l) => /^(FAIL|ERROR)/.test(l));
    if (fails.length) console.log('  ' + fails.join('\n  '));
    // A phone shows its touch controls once the screen is touched (they hide for keys and mice):
    // a player's first touch, on an empty spot.
    if (shape.touch) await page.tap(shape.width / 2, shape.height * 0.6);
    if (stop.bot) {
      const why = await page.eval('parkour.touchBot()');
      if (why) console.log(`${stop.name}: no bot (${why})`);
    }
    await sleep(stop.bot ? 4000 : 1500);
    await game.shot(`web-${shape.name}-${stop.name}`);
    console.log(`${shape.name} ${stop.name}: ${last}; scene ${await game.query('scene')}; ad on screen: ${await game.query('ad screen')}`);
    const errors = page.logs.filter((l) => /ERROR|exception/.test(l));
    if (errors.length) console.log('  ' + errors.slice(0, 5).join('\n  '));
    await page.close();
  }
}
await browser.close();
await server.close();
