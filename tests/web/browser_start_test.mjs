// The start of the browser build as one picture: while the program downloads, the page shows
// the start scene's own picture (rendered by the build), and the game's first frame takes its
// place with the same picture, so the player sees one start, not a loading screen and then
// another. At a phone's shape and a desktop's, the program's download is held back by the
// browser (DevTools' request interception) while the page's picture is screenshotted; released,
// the game's first frame must be that picture (little difference but the spinner), the page's
// picture gone, and the time it was on screen counted toward the start scene's wait (logged).
// At a shape the picture does not cover (4:3), the page keeps its plain loading panel and
// nothing is counted. Each start goes on to the main menu. Screenshots are kept in --out.
//
// Usage: node --experimental-websocket browser_start_test.mjs --site build-web/site --out DIR
// Exit 0: passed; 1: failed; 77: skipped (no browser build, no Chromium), with the reason.
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { decodePng, regionStats } from './png.mjs';
import { openBrowserTest, gameHandles, watchdog } from './harness.mjs';

const { args, out, server, report, check, browser } = await openBrowserTest(process.argv.slice(2));

// The mean difference per channel between two screenshots of one size, and the share of pixels
// that differ by much (the spinner turns between the two).
function difference(a, b) {
  let sum = 0, n = 0, far = 0;
  for (let i = 0; i < a.pixels.length; i += 4 * 5) {
    const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
              Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
    sum += d; ++n;
    if (d > 90) ++far;
  }
  return { mean: sum / n / 3, far: far / n };
}

const shapes = [
  { name: 'phone', width: 915, height: 412, dpr: 2.6, touch: true, picture: true },
  { name: 'desktop', width: 1280, height: 720, dpr: 1, touch: false, picture: true },
  { name: 'square-window', width: 1024, height: 768, dpr: 1, touch: false, picture: false },
];
let stepName = 'start';
watchdog(240000, report, () => stepName);
for (const shape of shapes) {
  const page = await browser.newPage(await browser.newContext());
  try {
    stepName = `${shape.name}: loading with the program held back`;
    await page.init();
    await page.phone(shape);
    const { waitQuery, shot, started } = gameHandles(page, { outDir: out, touch: shape.touch });
    const frames = (n) => page.eval(`new Promise((done) => { let left = ${n};
      const next = () => (--left <= 0 ? done(true) : requestAnimationFrame(next)); requestAnimationFrame(next); })`);
    const pictureUp = () => page.eval('!document.getElementById("start-picture").classList.contains("hidden")');
    let held = null;
    browser.on((m) => {
      if (m.sessionId === page.sessionId && m.method === 'Fetch.requestPaused') held = m.params.requestId;
    });
    await page.send('Fetch.enable', { patterns: [{ urlPattern: '*/parkour.wasm' }] });
    await page.goto(server.origin);
    const tag = `web-${shape.name}-start`;
    if (shape.picture) {
      await page.waitFor('!document.getElementById("start-picture").classList.contains("hidden")', 10000, 'the start picture');
      await frames(3);
      const before = decodePng(await shot(tag + '-picture'));
      const stats = regionStats(before, 0, 0, before.width, before.height);
      check(stats.colours > 40 && stats.spread > 12, `${shape.name}: the page shows the start picture while the program downloads (${stats.colours} colours)`);
      check(await page.eval('document.getElementById("status-text").offsetParent === null'), `${shape.name}: over it, the loading panel is only its progress line`);
      while (!held) await frames(2);
      await page.send('Fetch.continueRequest', { requestId: held });
      stepName = `${shape.name}: the game's first frame`;
      await started();
      await page.waitFor('document.getElementById("start-picture").classList.contains("hidden")', 10000, 'the picture to go');
      const after = decodePng(await shot(tag + '-first-frame'));
      const d = difference(before, after);
      check(d.mean < 6 && d.far < 0.04,
        `${shape.name}: the game's first frame is the page's picture (mean difference ${d.mean.toFixed(1)} a channel, ${(100 * d.far).toFixed(1)}% of pixels far apart)`);
      const counted = page.logs.find((l) => l.includes('the start picture was on screen for'));
      const seconds = counted ? Number(counted.match(/for ([0-9.]+) s/)[1]) : 0;
      check(seconds > 0, `${shape.name}: the time the picture was seen counts toward the start scene's wait (${seconds.toFixed(2)} s)`);
    } else {
      await page.waitFor('document.getElementById("status-text").offsetParent !== null', 10000, 'the loading panel');
      while (!held) await frames(2);
      await frames(3);
      check(!(await pictureUp()), `${shape.name}: a shape the picture does not cover keeps the plain loading panel`);
      await shot(tag + '-loading');
      await page.send('Fetch.continueRequest', { requestId: held });
      await started();
      await frames(3);
      check(!page.logs.some((l) => l.includes('the start picture was on screen')), `${shape.name}: nothing counts toward the start scene's wait`);
    }
    stepName = `${shape.name}: on to the main menu`;
    await waitQuery('scene', 'MainMenu', 20000);
    check(true, `${shape.name}: the start scene hands over to the main menu`);
  } catch (e) {
    check(false, stepName + ': ' + e.message);
    try { writeFileSync(join(out, `web-${shape.name}-start-failure.png`), await page.screenshot()); } catch (e2) { /* none */ }
  }
  await page.close();
}
await browser.close();
await server.close();
process.exit(report.finish('browser start test'));
