// What a page plays, recorded where it leaves the page: installed before the page's own scripts,
// every audio context's `destination` is a pass-through node that feeds the real output and a
// recorder on the audio thread beside it. The game's sound code is left as it is: whatever graph
// it builds ends in that node, so the recording is what the speakers get.
//
// In the page, `window.pkAudioCapture` holds:
//   contexts  each context made: its sample rate and state changes ([state, ms after load])
//   marks     named moments (`mark(name)`): the context's frame and state then
//   drain(n)  the first n recorded blocks ({start: frame, left, right} as base64 float32), taken out
// A block's frame is the context's own render position, so a gap between blocks is time the
// context did not run (suspended), never lost audio.

// Runs in the page before anything of its own.
const pageSide = `(() => {
  if (window.pkAudioCapture || typeof BaseAudioContext === 'undefined') return;
  const proto = BaseAudioContext.prototype;
  const realDestination = Object.getOwnPropertyDescriptor(proto, 'destination').get;
  const recorderSource = \`
    class Recorder extends AudioWorkletProcessor {
      constructor() { super(); this.left = null; this.n = 0; }
      process(inputs) {
        const input = inputs[0] || [];
        if (!this.left) {
          this.left = new Float32Array(4096); this.right = new Float32Array(4096);
          this.n = 0; this.start = currentFrame;
        }
        const l = input[0], r = input[1] || input[0];
        const frames = l ? l.length : 128;
        if (l) { this.left.set(l, this.n); this.right.set(r, this.n); }
        this.n += frames;
        if (this.n >= 4096) {
          this.port.postMessage({start: this.start, left: this.left, right: this.right},
                                [this.left.buffer, this.right.buffer]);
          this.left = null;
        }
        return true;
      }
    }
    registerProcessor('pk-recorder', Recorder);\`;
  const cap = window.pkAudioCapture = {contexts: [], marks: [], blocks: [], errors: []};
  const taps = new WeakMap();
  const toBase64 = (f32) => {
    const bytes = new Uint8Array(f32.buffer, f32.byteOffset, f32.byteLength);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  };
  function tapOf(ctx) {
    let tap = taps.get(ctx);
    if (tap) return tap;
    const real = realDestination.call(ctx);
    tap = ctx.createGain();
    tap.connect(real);
    taps.set(ctx, tap);
    const entry = {rate: ctx.sampleRate, states: [[ctx.state, performance.now()]], ready: false};
    cap.contexts.push(entry);
    cap.context = ctx;
    ctx.addEventListener('statechange', () => entry.states.push([ctx.state, performance.now()]));
    const url = URL.createObjectURL(new Blob([recorderSource], {type: 'text/javascript'}));
    ctx.audioWorklet.addModule(url).then(() => {
      const recorder = new AudioWorkletNode(ctx, 'pk-recorder', {numberOfInputs: 1,
        numberOfOutputs: 0, channelCount: 2, channelCountMode: 'explicit'});
      recorder.port.onmessage = (e) => cap.blocks.push(e.data);
      tap.connect(recorder);
      entry.ready = true;
    }).catch((e) => cap.errors.push('the recorder did not start: ' + e));
    return tap;
  }
  Object.defineProperty(proto, 'destination', {configurable: true, enumerable: true,
    get() { return tapOf(this); }});
  cap.state = () => cap.context ? cap.context.state : 'none';
  cap.frameNow = () => cap.context ? Math.round(cap.context.currentTime * cap.context.sampleRate) : 0;
  cap.mark = (name) => {
    const m = {name, frame: cap.frameNow(), state: cap.state(), at: performance.now()};
    cap.marks.push(m);
    return m;
  };
  cap.recordedUpTo = () => {
    const b = cap.blocks[cap.blocks.length - 1];
    return b ? b.start + b.left.length : (cap.drained || 0);
  };
  // At most \`count\` blocks at a time: one protocol message stays small.
  cap.drain = (count) => {
    if (!cap.blocks.length) return [];
    const taken = cap.blocks.splice(0, count);
    const last = taken[taken.length - 1];
    cap.drained = last.start + last.left.length;
    return taken.map((b) => ({start: b.start, left: toBase64(b.left), right: toBase64(b.right)}));
  };
})();`;

// The recording kept on the test's side: every block drained so far, in order.
export class AudioCapture {
  constructor(page) {
    this.page = page;
    this.blocks = [];
    this.rate = 0;
    this.marks = [];
  }

  // Before the page loads (Page.addScriptToEvaluateOnNewDocument: every later document too).
  async install() {
    await this.page.send('Page.addScriptToEvaluateOnNewDocument', { source: pageSide });
  }

  // What the page's capture reports (contexts, marks, errors), without the audio.
  status() {
    return this.page.eval(`(() => { const c = window.pkAudioCapture; if (!c) return null;
      return {contexts: c.contexts.map((e) => ({rate: e.rate, states: e.states, ready: e.ready})),
              marks: c.marks, errors: c.errors, state: c.state(), frameNow: c.frameNow(),
              recordedUpTo: c.recordedUpTo()}; })()`);
  }

  async mark(name) {
    const m = await this.page.eval(`pkAudioCapture.mark(${JSON.stringify(name)})`);
    this.marks.push(m);
    return m;
  }
  frameNow() { return this.page.eval('pkAudioCapture.frameNow()'); }

  // Takes over what the page recorded so far, a second or so at a time.
  async drain() {
    let total = 0;
    for (;;) {
      const n = await this.drainSome(12);
      total += n;
      if (n < 12) return total;
    }
  }

  async drainSome(count) {
    const got = await this.page.eval(`pkAudioCapture.drain(${count})`);
    if (!this.rate) {
      const s = await this.status();
      this.rate = s && s.contexts.length ? s.contexts[0].rate : 0;
    }
    for (const b of got) {
      const left = new Float32Array(Buffer.from(b.left, 'base64').buffer.slice(0));
      const right = new Float32Array(Buffer.from(b.right, 'base64').buffer.slice(0));
      this.blocks.push({ start: b.start, left, right });
    }
    return got.length;
  }

  // Waits (real time: the audio runs on the browser's clock) until the recording reaches
  // `frame` of the context's time.
  async waitFrame(frame, timeoutMs, what) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const upTo = await this.page.eval('pkAudioCapture.recordedUpTo()');
      if (upTo >= frame) { await this.drain(); return; }
      if (Date.now() > until) throw new Error(`the recording stopped at frame ${upTo}, short of ${frame} (${what})`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  recordedUpTo() {
    const b = this.blocks[this.blocks.length - 1];
    return b ? b.start + b.left.length : 0;
  }

  // Frames [from, to) of the context's time as one mono signal (the two channels' mean); time
  // the context did not run reads as silence.
  mono(from, to) {
    const out = new Float32Array(Math.max(0, to - from));
    for (const b of this.blocks) {
      const end = b.start + b.left.length;
      if (end <= from || b.start >= to) continue;
      for (let f = Math.max(from, b.start); f < Math.min(to, end); ++f)
        out[f - from] = 0.5 * (b.left[f - b.start] + b.right[f - b.start]);
    }
    return out;
  }

  // Both channels of everything recorded, from the first block on (for the kept WAV).
  stereo() {
    if (!this.blocks.length) return { left: new Float32Array(0), right: new Float32Array(0), start: 0 };
    const start = this.blocks[0].start;
    const n = this.recordedUpTo() - start;
    const left = new Float32Array(n), right = new Float32Array(n);
    for (const b of this.blocks) { left.set(b.left, b.start - start); right.set(b.right, b.start - start); }
    return { left, right, start };
  }
}
