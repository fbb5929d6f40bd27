// The browser build's sound, listened to: headless Chromium at a phone's shape, with a phone
// browser's rule that a page plays nothing before the player's first tap, records what the page
// sends to its speakers (audio_capture.mjs) and compares it with the game's own generated clips,
// which the page reads from the files it was shipped with.
//
//  - before the first tap: nothing plays (the game's music is on, the browser holds it back);
//  - the first tap starts the sound, and the menu music plays steadily at its level: the clip
//    itself, found window by window at one steady place in its loop (no dropout, no repeated or
//    lost block, the right speed), no clipping;
//  - a button's tap clicks, and the click is heard a few frames after the tap;
//  - the settings' volume at its left end is silence; back at its right end the music is back;
//  - in forest level 1, a tap on Jump is heard as the jump's sound;
//  - a hidden tab pauses the level and its sound, as a desktop window losing the focus does;
//    Resume brings the sound back.
// The recording is kept in --out as web-sound.wav (and the lines printed say what was found).
//
// Usage: node --experimental-websocket browser_sound_test.mjs --site build-web/site --out DIR
// Exit 0: passed; 1: failed; 77: skipped (no browser build, no Chromium), with the reason.
import { writeFileSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { AudioCapture } from './audio_capture.mjs';
import { readWav, writeWav, resample, rms, peak, db, bestMatch, placeInLoop, loopPlayback,
  strongestFrequencies } from './sound_analysis.mjs';
import { openBrowserTest, gameHandles, watchdog } from './harness.mjs';

// A phone browser's rule for sound: nothing before the player's first gesture.
const { args, out, server, report, check, browser } = await openBrowserTest(process.argv.slice(2), { extraArgs: ['--autoplay-policy=document-user-activation-required'] });

const page = await browser.newPage();
const capture = new AudioCapture(page);
// The recording is kept however the test ends (a stuck step's watchdog exits at once: then
// what was taken over so far).
const keepRecording = () => {
  const all = capture.stereo();
  if (!all.left.length) return;
  mkdirSync(out, { recursive: true });
  writeWav(join(out, 'web-sound.wav'), capture.rate, [all.left, all.right]);
  writeFileSync(join(out, 'web-sound-marks.json'), JSON.stringify({ rate: capture.rate, start: all.start, marks: capture.marks }, null, 1));
  console.log(`     recording kept: ${join(out, 'web-sound.wav')} (${(all.left.length / capture.rate).toFixed(1)} s from frame ${all.start})`);
};
process.once('exit', keepRecording);
let stepName = 'start';
const t0 = Date.now();
const step = (name) => { stepName = name; console.log(`--   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`); };
watchdog(150000, report, () => stepName);
try {
  await page.init();
  await capture.install();
  await page.phone({ width: 915, height: 412, dpr: 2.6, touch: true });
  const { query, waitQuery, tap, rect } = gameHandles(page, { outDir: out });
  // Real time passes in the page: `frames` of its animation frames (the game's own pace).
  const pageFrames = async (frames, ms) => {
    await page.eval('parkour.frameTimes().length');
    let seen = 0;
    const until = Date.now() + ms;
    while (seen < frames) {
      if (Date.now() > until) throw new Error(`the page ran ${seen} of ${frames} frames in ${ms} ms`);
      await new Promise((r) => setTimeout(r, 50));
      seen += await page.eval('parkour.frameTimes().length');
    }
  };

  step('loading the page');
  await page.goto(server.origin);
  await page.waitFor('window.Module && Module.pkRunning', 60000, 'the game to start');
  await waitQuery('scene', 'MainMenu', 20000);

  // The game's clips as shipped, at the page's rate.
  const status0 = await capture.status();
  check(status0 && status0.contexts.length === 1, `the game made one audio context (${status0 ? status0.contexts.length : 'no capture'})`);
  const rate = status0.contexts[0].rate;
  const clip = async (name) => {
    const b64 = await page.eval(`(() => { const b = FS.readFile('/game/generated/audio/${name}.wav');
      let s = ''; for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
      return btoa(s); })()`);
    const wav = readWav(Buffer.from(b64, 'base64'));
    return resample(wav.channels[0], wav.rate, rate, { periodic: name === 'music_loop' });
  };
  const music = await clip('music_loop');
  const clicks = await clip('button_click');
  const jumpClip = await clip('jump');

  // The music playing right over `seconds`, tried on up to three stretches one after another:
  // this machine runs the test beside far more work than a player's phone, and holds the
  // browser's audio up now and then (a stale buffer: one glitch); a buffer that cannot keep
  // up, a wrong speed or level, silence or clipping fails every stretch. Each try is printed.
  const musicPlaysRight = async (what, seconds, gain) => {
    let r;
    for (let attempt = 1; attempt <= 3; ++attempt) {
      const from = await capture.frameNow() + Math.round(0.2 * rate);
      const to = from + Math.round(seconds * rate);
      await capture.waitFrame(to, 10000 + seconds * 3000, what);
      r = loopPlayback(capture.mono(from, to), music, rate, gain);
      r.heard = capture.mono(from, to);
      console.log(`     ${what}, try ${attempt}: ${r.faults.length ? r.faults.join('; ') : 'played right'}`);
      if (!r.faults.length) break;
    }
    return r;
  };

  step('before the first tap');
  await pageFrames(30, 20000);
  check(await query('playing SoundManager.MainMenuSound') === 'true', 'the game plays its menu music');
  const before = await capture.status();
  check(before.state === 'suspended', `before the first tap the browser holds the sound back (audio context ${before.state})`);
  await capture.drain();
  check(peak(capture.mono(0, capture.recordedUpTo())) === 0, `nothing is heard before the first tap (${capture.recordedUpTo()} frames recorded)`);

  step('the first tap');
  // The first run's consent: the first tap of a player's visit, and a button's tap.
  await capture.mark('first tap');
  await tap('press MainMenuScript.AcceptPrivacy');
  await page.waitFor('pkAudioCapture.state() === "running"', 5000, 'the audio context to run').catch(() => {});
  check(await page.eval('pkAudioCapture.state()') === 'running', 'the first tap starts the sound (the audio context runs)');
  await tap('press DailyRewards.Claim');
  await tap('press DailyRewards.ClosePanel');

  // The music alone for a while: where it sits in its loop, window by window.
  step('the menu music');
  const musicGain = Number(await query('call SoundManager.MusicGain'));
  // From a moment after the last tap's click (heard up to a few tenths of a second later).
  await pageFrames(10, 5000);
  const played = await musicPlaysRight('the menu music', 3, musicGain);
  const heard = played.heard;
  check(played.faults.length === 0, `the menu music plays right: the game's loop in ${played.windows} windows ` +
    `(correlation ${played.minCorrelation.toFixed(3)} at the least), its place steady within ${played.driftFrames} frames, ` +
    `at ${played.meanGain.toFixed(3)} (the game's music volume ${musicGain}), ${played.gaps.length} gaps, ${played.clipped} clipped` +
    (played.faults.length ? ' -- ' + played.faults.join('; ') : ''));
  check(played.levelDb > -35 && played.levelDb < -6, `the music's level is sensible (${played.levelDb.toFixed(1)} dBFS RMS, peak ${played.peakDb.toFixed(1)} dBFS)`);
  console.log(`     the music at ${rate} Hz: strongest ${JSON.stringify(strongestFrequencies(heard, rate))}`);
  const place = placeInLoop(heard, music).place;
  const same = Float32Array.from({ length: heard.length }, (_, i) => music[(place + i) % music.length]);
  console.log(`     the loop there:         strongest ${JSON.stringify(strongestFrequencies(same, rate))}`);

  // What plays besides the music: the recording less the music where it sits in its loop.
  // The music's place is found on the two seconds before (alike bars need that long).
  const withoutMusic = (start, end) => {
    const x = capture.mono(start, end);
    const lead = Math.round(2 * rate);
    const before = placeInLoop(capture.mono(start - lead, start), music);
    for (let i = 0; i < x.length; ++i) x[i] -= before.gain * music[(before.place + lead + i) % music.length];
    return x;
  };

  // A sound a tap makes, found in the second after it in the recording less the music. Tried
  // on up to three taps, as the music's checks: a glitch of the browser's audio near the tap
  // (see musicPlaysRight) moves the music under it and spoils the subtraction. `again` readies
  // the next try. Each try is printed.
  const heardAfterTap = async (what, clipSamples, doTap, again) => {
    let m;
    for (let attempt = 1; attempt <= 3; ++attempt) {
      const mark = await capture.mark(what);
      await doTap();
      await capture.waitFrame(mark.frame + Math.round(1 * rate), 10000, 'a second after ' + what);
      const rest = withoutMusic(mark.frame, mark.frame + Math.round(1 * rate));
      m = bestMatch(rest, clipSamples, 0, rest.length - clipSamples.length);
      m.ms = (m.offset / rate) * 1000;
      console.log(`     ${what}, try ${attempt}: correlation ${m.correlation.toFixed(3)}, level ${m.gain.toFixed(2)}, ${m.ms.toFixed(0)} ms after`);
      if (m.correlation > 0.9 || attempt === 3) break;
      await again();
    }
    return m;
  };

  step('a button\'s click');
  // The settings button: a tap, its click, and the panel it opens.
  const click = await heardAfterTap('the settings tap', clicks, () => tap('press Object.SetActive true'), async () => {
    await tap('press Object.SetActive false');
    await pageFrames(20, 10000);
  });
  check(await query('SettingScript.active') === 'true', 'the settings panel opens');
  // Another clip or none matches under 0.5; a click whose first buffer the browser played
  // stale (the page's main thread held up at the tap) still matches over 0.8.
  check(click.correlation > 0.8, `the tap's click is the game's click sound (correlation ${click.correlation.toFixed(3)}, level ${click.gain.toFixed(2)})`);
  check(click.ms >= 0 && click.ms < 400, `the click is heard ${click.ms.toFixed(0)} ms after the tap`);

  step('the volume off and on');
  const slider = await rect('SettingScript.VolumeSlider');
  check(!!slider, 'the settings panel has its volume slider');
  // A finger on the slider, dragged off its left end (the value stops at 0) and later off its
  // right end (1).
  const dragTo = async (what, end) => {
    const r = await rect(what);
    if (!r) throw new Error('not on screen: ' + what);
    const y = r.y + r.h / 2;
    await page.touch('touchStart', [{ x: r.x + r.w / 2, y }]);
    await pageFrames(2, 5000);
    await page.touch('touchMove', [{ x: end === 'left' ? r.x - 30 : r.x + r.w + 30, y }]);
    await pageFrames(2, 5000);
    await page.touch('touchEnd', []);
    await pageFrames(2, 5000);
  };
  await dragTo('SettingScript.VolumeSlider', 'left');
  check(Number(await query('volume')) === 0, `the slider dragged to its left end turns the volume off (${await query('volume')})`);
  const off = await capture.frameNow() + Math.round(0.2 * rate);
  await capture.waitFrame(off + Math.round(1 * rate), 10000, 'a second with the volume off');
  const offPeak = peak(capture.mono(off, off + Math.round(1 * rate)));
  check(offPeak === 0, `the volume off is silence (peak ${db(offPeak).toFixed(1)} dBFS)`);
  await dragTo('SettingScript.VolumeSlider', 'right');
  check(Number(await query('volume')) === 1, `the slider dragged to its right end turns it up again (${await query('volume')})`);
  const back = await musicPlaysRight('the music with the volume on again', 1, musicGain);
  check(back.faults.length === 0, `the volume on brings the music back (correlation ${back.minCorrelation.toFixed(3)} at the least)`);

  step('the music off, the effects on');
  // The Controls panel's music volume: a finger drags it off its left end and back. With the
  // music off a button's click is all there is to hear.
  await page.eval(`parkour.runScript('set ControlsScript.active true')`);
  await pageFrames(2, 5000);
  await dragTo('ControlsScript.MusicSlider', 'left');
  check(Number(await query('call SoundManager.MusicGain')) === 0, 'the music slider dragged to its left end turns the music off');
  const quiet = await capture.frameNow() + Math.round(0.2 * rate);
  await capture.waitFrame(quiet + Math.round(0.5 * rate), 10000, 'half a second without music');
  check(peak(capture.mono(quiet, quiet + Math.round(0.5 * rate))) === 0, 'the music off is silence while nothing else plays');
  const effectsGain = Number(await query('call SoundManager.EffectsGain'));
  // Tried on up to three taps on Done, as the other taps' sounds (a glitch near the tap cuts the
  // click short); the panel is opened again between tries.
  let lone, around;
  for (let attempt = 1; attempt <= 3; ++attempt) {
    if (attempt > 1) {
      await page.eval(`parkour.runScript('set ControlsScript.active true')`);
      await pageFrames(20, 10000);
    }
    const doneMark = await capture.mark('controls done tap');
    await tap('ControlsScript.DoneButton');
    await capture.waitFrame(doneMark.frame + Math.round(1 * rate), 10000, 'a second after the tap on Done');
    const alone = capture.mono(doneMark.frame, doneMark.frame + Math.round(1 * rate));
    lone = bestMatch(alone, clicks, 0, alone.length - clicks.length);
    around = peak(alone, 0, lone.offset) + peak(alone, lone.offset + clicks.length);
    console.log(`     the tap on Done, try ${attempt}: correlation ${lone.correlation.toFixed(4)}, level ${lone.gain.toFixed(3)}`);
    if (lone.correlation > 0.99 && Math.abs(lone.gain - 1) < 0.01) break;
  }
  check(lone.correlation > 0.8 && Math.abs(lone.gain - 1) < 0.1 && around === 0,
    `with the music off the tap's click is heard alone, at the effects' full volume (correlation ${lone.correlation.toFixed(4)}, level ${lone.gain.toFixed(3)}, the game's effects volume ${effectsGain}, silence before and after it)`);
  await page.eval(`parkour.runScript('set ControlsScript.active true')`);
  await pageFrames(2, 5000);
  await dragTo('ControlsScript.MusicSlider', 'right');
  check(Math.abs(Number(await query('call SoundManager.MusicGain')) - musicGain) < 1e-3, 'dragged to its right end the music is back at its volume');
  await tap('ControlsScript.DoneButton');

  step('opening forest level 1');
  await tap('press Object.SetActive false');
  await tap('press MainMenuScript.PlayClicked');
  await waitQuery('scene', 'CharacterSelection', 8000);
  await tap('press CharacterSelection.SelectCharacter');
  await waitQuery('scene', 'LevelSelection', 8000);
  await tap('press LevelSelectionScript.SelectMode forest');
  await tap('press LevelSelectionScript.SelectLevel 0');
  await waitQuery('scene', 'GamePlay', 10000);
  await waitQuery('GamePlayScript.OkBtn.active', 'true', 30000);
  await tap('press GamePlayScript.GameStartFun');
  await pageFrames(20, 10000);

  // The level is the browser's heaviest work: its frames take the longest, and the sound,
  // mixed on the same thread, must keep up. The runner stands: the music plays alone.
  step('the music in the level');
  await page.eval('parkour.frameTimes()');
  const inLevel = await musicPlaysRight('the music in the level', 3, musicGain);
  const frames = await page.eval('parkour.frameTimes()');
  const work = frames.map((f) => f.work).sort((a, b) => a - b);
  check(inLevel.faults.length === 0, `the music plays right while the level runs (${frames.length} frames, ` +
    `the main thread's work ${work[Math.floor(work.length / 2)].toFixed(0)} ms median, ${work[work.length - 1].toFixed(0)} ms at the most): ` +
    `correlation ${inLevel.minCorrelation.toFixed(3)} at the least, its place steady within ${inLevel.driftFrames} frames` +
    (inLevel.faults.length ? ' -- ' + inLevel.faults.join('; ') : ''));

  step('a jump');
  const jumpButton = await rect('PlayControls.jumpButton');
  const jumped = await heardAfterTap('the tap on Jump', jumpClip,
    () => page.tap(jumpButton.x + jumpButton.w / 2, jumpButton.y + jumpButton.h / 2),
    () => pageFrames(30, 10000));
  check(jumped.correlation > 0.8, `the tap on Jump is heard as the jump's sound (correlation ${jumped.correlation.toFixed(3)})`);
  check(jumped.ms >= 0 && jumped.ms < 600, `the jump is heard ${jumped.ms.toFixed(0)} ms after the finger came down`);

  step('hiding the tab');
  await page.hide();
  check(await page.eval('document.visibilityState') === 'hidden', 'the game\'s tab is hidden behind another');
  const hiddenFrom = await capture.frameNow() + Math.round(0.2 * rate);
  await capture.waitFrame(hiddenFrom + Math.round(1 * rate), 10000, 'a second hidden');
  const hiddenPeak = peak(capture.mono(hiddenFrom, hiddenFrom + Math.round(1 * rate)));
  check(db(hiddenPeak) < -50, `a hidden tab is silent (peak ${db(hiddenPeak).toFixed(1)} dBFS)`);
  await page.show();
  check(await query('GamePlayScript.PauseDialouge.active') === 'true', 'the player comes back to the pause panel');
  const pausedFrom = await capture.frameNow() + Math.round(0.1 * rate);
  await capture.waitFrame(pausedFrom + Math.round(0.5 * rate), 10000, 'half a second paused');
  const pausedPeak = peak(capture.mono(pausedFrom, pausedFrom + Math.round(0.5 * rate)));
  check(db(pausedPeak) < -50, `the paused level is silent (peak ${db(pausedPeak).toFixed(1)} dBFS)`);
  await tap('press GamePlayScript.ResumeGame');
  const resumed = await capture.frameNow() + Math.round(0.2 * rate);
  await capture.waitFrame(resumed + Math.round(1 * rate), 10000, 'a second after Resume');
  const resumedRms = rms(capture.mono(resumed, resumed + Math.round(1 * rate)));
  check(db(resumedRms) > -35, `Resume brings the sound back (${db(resumedRms).toFixed(1)} dBFS RMS)`);
} catch (e) {
  check(false, stepName + ': ' + e.message);
}
try { await capture.drain(); } catch (e) { console.log('     the rest of the recording could not be taken over: ' + e.message); }
const problems = page.logs.filter((l) => /^(error|exception)/.test(l) || /ERROR/.test(l));
if (problems.length) console.log('page log (errors):\n  ' + problems.slice(0, 20).join('\n  '));
await browser.close();
await server.close();
process.exit(report.finish('browser sound test'));
