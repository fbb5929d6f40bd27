// Synthesises the game's sound clips (effects and the music loop) and writes them as 16-bit mono
// WAV files plus clips.json, the list of {name, file, seconds}. Output is the same on every run.
//
//   gen_sounds <output-dir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

namespace {

// Each time in seconds becomes a sample index through this rate, and it also goes into the WAV
// files and clips.json. 0.08 s is 3528 samples.
constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

// Own generator so the noise is identical on every platform and library.
class Noise {
 public:
  // One xorshift step per call. Dividing the 32-bit state by 2^31 gives 0 to 2, and subtracting 1
  // centres it on zero, so results lie between -1 and 1.
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
  }

 private:
  // Must not be zero: the shifts and XORs would keep zero forever and the noise would be a
  // constant -1. Each clip creates its own Noise, so its sound doesn't depend on which clips were
  // made before it.
  std::uint32_t state_ = 0x9E3779B9u;
};

// Equal-tempered pitch from a MIDI number: 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz
// and 57 gives 220 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

enum class Wave { Sine, Soft, Square, Triangle };

// Band-limited shapes from a few harmonics: no aliasing and a gentle sound.
double wave(Wave w, double phase) {
  switch (w) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Soft:  // sine with a little warmth
      return 0.8 * std::sin(phase) + 0.2 * std::sin(2.0 * phase);
    case Wave::Square: {
      double s = 0.0;
      // Odd harmonics 1 to 9, each at 1/n strength. The highest is nine times the pitch: at the
      // jump's top of 720 Hz that is 6480 Hz, well under half the sample rate.
      for (int n = 1; n <= 9; n += 2) s += std::sin(n * phase) / n;
      return s * 0.9;
    }
    case Wave::Triangle: {
      double s = 0.0, sign = 1.0;
      // The alternating sign lines the harmonics up at the crest: at a quarter turn the sum is 1 +
      // 1/9 + 1/25 + 1/49, about 1.17, which the 0.8 brings to about 0.94.
      for (int n = 1; n <= 7; n += 2, sign = -sign) s += sign * std::sin(n * phase) / (n * n);
      return s * 0.8;
    }
  }
  return 0.0;
}

// A note sounds for length + release seconds. Designated initialisers must follow the declaration
// order, so moving a field here breaks the clips that name it.
struct Note {
  double start = 0.0;   // seconds
  double length = 0.2;  // seconds until release begins
  double hz = 440.0;
  double endHz = 0.0;  // > 0: exponential pitch glide to this
  float amp = 0.3f;
  Wave shape = Wave::Sine;
  double attack = 0.005;
  double release = 0.05;
  double decay = 0.0;    // > 0: exponential decay time constant while held
  double vibrato = 0.0;  // depth in semitones (5.5 Hz)
};

// Adds a note. wrap: notes running past the end continue at the start (seamless loops).
void addNote(Samples& out, const Note& n, bool wrap = false) {
  const std::size_t total = out.size();
  const auto first = std::size_t(std::lround(n.start * kRate));
  // A length of 0 is valid: the release then starts at once and its ramp covers the whole note, as
  // in the click and tick clips.
  const auto count = std::size_t((n.length + n.release) * kRate);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    double hz = n.hz;
    // Equal times cover equal pitch ratios: halfway from 280 to 720 Hz the note is at about 449
    // Hz, not 500. The cap at 1 holds endHz through the release.
    if (n.endHz > 0.0) hz = n.hz * std::pow(n.endHz / n.hz, std::min(1.0, t / n.length));
    if (n.vibrato > 0.0) hz *= std::pow(2.0, n.vibrato * std::sin(kTwoPi * 5.5 * t) / 12.0);
    // Phase is summed step by step because hz can change on every sample. Computing it as hz times
    // t would make glides and vibrato jump in phase and miss their pitch.
    phase += kTwoPi * hz / kRate;
    double env = t < n.attack ? t / n.attack : 1.0;
    // Multiplies with the attack and the release and counts from the note's start, so a decaying
    // note goes on decaying while it is released.
    if (n.decay > 0.0) env *= std::exp(-t / n.decay);
    if (t > n.length) env *= std::max(0.0, 1.0 - (t - n.length) / n.release);
    std::size_t at = first + i;
    // Positions only grow, so without wrap nothing later can fit either. With wrap, the last
    // eighth note of the music starts at 15.75 s and lasts 0.4 s, so its final 0.15 s lands at the
    // start of the loop.
    if (at >= total) {
      if (!wrap) break;
      at %= total;
    }
    // Notes are summed, so overlapping ones may pass 1.0 here; finish() scales the total
    // afterwards.
    out[at] += float(n.amp * env * wave(n.shape, phase));
  }
}

// Noise through a low-pass whose cutoff moves from `fromHz` to `toHz`; decay as in Note.
void addNoise(Samples& out, Noise& rng, double start, double length, float amp, double fromHz,
              double toHz, double attack, double decay, bool highPass = false, bool wrap = false) {
  const std::size_t total = out.size();
  const auto first = std::size_t(std::lround(start * kRate));
  const auto count = std::size_t(length * kRate);
  double low = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    // Moves by equal ratios, so both frequencies must be above zero: from 500 to 5000 Hz the
    // midpoint is about 1581 Hz.
    const double cutoff = fromHz * std::pow(toHz / fromHz, t / length);
    // Coefficient of a one-pole low-pass: the share of the gap to the input closed per sample. 300
    // Hz gives about 0.04 (dull), 7000 Hz about 0.63 (bright).
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    // Draws one value per sample, so within a clip the order and length of the noise layers decide
    // which values each one gets.
    const double x = rng.next();
    low += a * (x - low);
    // What the low-pass leaves behind is the high part, so one filter serves both modes.
    const double filtered = highPass ? x - low : low;
    double env = t < attack ? t / attack : 1.0;
    if (decay > 0.0) env *= std::exp(-t / decay);
    // The ramp covers the last 10 ms. A burst shorter than that is inside it from the first
    // sample: one of 6 ms starts at 0.6 of its level.
    env *= std::min(1.0, (length - t) / 0.01);  // no click at the end
    std::size_t at = first + i;
    if (at >= total) {
      if (!wrap) break;
      at %= total;
    }
    out[at] += float(amp * env * filtered);
  }
}

// Peak to `peak`; effects also get short fades so they start and end without a click.
void finish(Samples& s, float peak, bool fades) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::abs(v));
  // Only the balance between a clip's layers comes from their amp values; its loudness is set by
  // `peak`. A silent clip keeps a gain of 1, which avoids dividing by zero.
  const float gain = max > 0.0f ? peak / max : 1.0f;
  for (float& v : s) v *= gain;
  if (!fades) return;
  // 3 ms is 132 samples. The quarter-length cap keeps the two fades from meeting in a very short
  // clip.
  const std::size_t fade = std::min<std::size_t>(s.size() / 4, kRate * 3 / 1000);
  for (std::size_t i = 0; i < fade; ++i) {
    // Runs from 0 to just under 1, so the first and last samples become exactly zero.
    const float k = float(i) / float(fade);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

// Fixes the clip's length for good: addNote() and addNoise() never grow the buffer, and without
// wrap they cut off what passes its end.
Samples blank(double seconds) { return Samples(std::size_t(std::lround(seconds * kRate)), 0.0f); }

Samples buttonClick() {
  Samples s = blank(0.08);
  Noise rng;
  addNote(
      s,
      {.length = 0.0, .hz = 1500, .amp = 0.5f, .attack = 0.001, .release = 0.07, .decay = 0.012});
  // An octave above the main tone and decaying twice as fast, so the brightness goes first and the
  // lower tone is left.
  addNote(
      s,
      {.length = 0.0, .hz = 3000, .amp = 0.2f, .attack = 0.001, .release = 0.05, .decay = 0.006});
  addNoise(s, rng, 0.0, 0.01, 0.3f, 6000, 6000, 0.0005, 0.003);
  finish(s, 0.6f, true);
  return s;
}

Samples counterTick() {
  Samples s = blank(0.06);
  addNote(s, {.length = 0.0,
              .hz = noteHz(88),
              .amp = 0.5f,
              .shape = Wave::Soft,
              .attack = 0.001,
              .release = 0.055,
              .decay = 0.015});
  finish(s, 0.5f, true);
  return s;
}

// The note's 0.2 s and its 0.02 s release fill the 0.22 s clip exactly; a longer note needs a
// longer blank().
Samples jump() {
  Samples s = blank(0.22);
  addNote(s, {.length = 0.2,
              .hz = 280,
              .endHz = 720,
              .amp = 0.4f,
              .shape = Wave::Square,
              .attack = 0.005,
              .release = 0.02,
              .decay = 0.12});
  finish(s, 0.6f, true);
  return s;
}

Samples hurt() {
  Samples s = blank(0.35);
  Noise rng;
  addNote(s, {.length = 0.3,
              .hz = 420,
              .endHz = 140,
              .amp = 0.45f,
              .shape = Wave::Square,
              .attack = 0.003,
              .release = 0.05,
              .decay = 0.15});
  addNoise(s, rng, 0.0, 0.25, 0.35f, 2500, 600, 0.002, 0.07);
  finish(s, 0.7f, true);
  return s;
}

Samples pickUp() {
  Samples s = blank(0.4);
  // Two notes rising five semitones. The second starts at 0.08 s while the first still rings, and
  // ends at 0.38 s, inside the 0.4 s clip.
  for (auto [at, midi] : {std::pair{0.0, 83}, std::pair{0.08, 88}}) {
    addNote(s, {.start = at,
                .length = 0.02,
                .hz = noteHz(midi),
                .amp = 0.4f,
                .shape = Wave::Soft,
                .attack = 0.002,
                .release = 0.28,
                .decay = 0.12});
    // A quiet octave on top with half the decay time, which gives each note a bright start.
    addNote(s, {.start = at,
                .length = 0.02,
                .hz = noteHz(midi + 12),
                .amp = 0.1f,
                .attack = 0.002,
                .release = 0.2,
                .decay = 0.06});
  }
  finish(s, 0.6f, true);
  return s;
}

Samples paused() {
  Samples s = blank(0.36);
  // The same five-semitone step as in pickUp() but falling, from 880 to about 659 Hz.
  for (auto [at, midi] : {std::pair{0.0, 81}, std::pair{0.12, 76}}) {
    addNote(s, {.start = at,
                .length = 0.06,
                .hz = noteHz(midi),
                .amp = 0.4f,
                .shape = Wave::Sine,
                .attack = 0.004,
                .release = 0.17,
                .decay = 0.1});
  }
  finish(s, 0.5f, true);
  return s;
}

Samples panel() {
  Samples s = blank(0.7);
  Noise rng;
  addNoise(s, rng, 0.0, 0.7, 0.5f, 300, 4000, 0.25, 0.3);
  // Two notes a fifth apart swell in under the rising noise. With no decay set they hold full
  // level until the release at 0.4 s.
  for (int midi : {72, 79}) {
    addNote(s, {.start = 0.1,
                .length = 0.3,
                .hz = noteHz(midi),
                .amp = 0.18f,
                .shape = Wave::Soft,
                .attack = 0.12,
                .release = 0.28});
  }
  finish(s, 0.55f, true);
  return s;
}

Samples action() {
  Samples s = blank(0.4);
  Noise rng;
  addNoise(s, rng, 0.0, 0.4, 0.6f, 500, 5000, 0.06, 0.12);
  finish(s, 0.5f, true);
  return s;
}

// A soft scuff of a shoe on boards or sand: quiet, so a run's steady patter stays under the music.
Samples footstep() {
  Samples s = blank(0.09);
  Noise rng;
  addNoise(s, rng, 0.0, 0.08, 0.5f, 1400, 350, 0.002, 0.025);
  addNote(s, {.length = 0.03,
              .hz = 130,
              .endHz = 80,
              .amp = 0.35f,
              .attack = 0.001,
              .release = 0.04,
              .decay = 0.02});
  // The lowest peak of all the clips; pistolShot() has the highest, 0.85.
  finish(s, 0.3f, true);
  return s;
}

// Both feet coming down after a jump or a drop: a heavier thud.
Samples land() {
  Samples s = blank(0.22);
  Noise rng;
  addNoise(s, rng, 0.0, 0.18, 0.6f, 1800, 250, 0.002, 0.05);
  addNote(s, {.length = 0.08,
              .hz = 110,
              .endHz = 50,
              .amp = 0.6f,
              .attack = 0.001,
              .release = 0.1,
              .decay = 0.05});
  finish(s, 0.55f, true);
  return s;
}

Samples pistolShot() {
  Samples s = blank(0.45);
  Noise rng;
  addNoise(s, rng, 0.0, 0.006, 0.9f, 9000, 9000, 0.0003, 0.002, true);  // crack
  // Continues the generator where the crack stopped after its 264 draws, so changing the crack's
  // length also changes the blast's noise.
  addNoise(s, rng, 0.0, 0.45, 0.8f, 5000, 400, 0.0008, 0.06);           // blast
  addNote(s, {.length = 0.15,
              .hz = 150,
              .endHz = 45,
              .amp = 0.7f,
              .attack = 0.001,
              .release = 0.15,
              .decay = 0.08});  // thump
  finish(s, 0.85f, true);
  return s;
}

Samples complete() {
  Samples s = blank(1.8);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    addNote(s, {.start = 0.12 * i,
                .length = 0.1,
                .hz = noteHz(notes[i]),
                .amp = 0.3f,
                .shape = Wave::Triangle,
                .attack = 0.004,
                .release = 0.15});
  }
  // The four notes of the run sound together over a 60 an octave below the lowest. They enter at
  // 0.5 s, while the run's last note is still fading, and end at 1.75 s of the 1.8 s clip.
  for (int midi : {72, 76, 79, 84, 60}) {
    addNote(s, {.start = 0.5,
                .length = 0.7,
                .hz = noteHz(midi),
                .amp = 0.2f,
                .shape = midi == 60 ? Wave::Soft : Wave::Triangle,
                .attack = 0.01,
                .release = 0.55,
                .decay = 0.9,
                .vibrato = 0.08});
  }
  finish(s, 0.7f, true);
  return s;
}

Samples failed() {
  Samples s = blank(1.6);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    // The first three notes last 0.28 s of their 0.3 s slot, leaving a short gap before the next.
    // The last is held longer and wavers.
    const bool last = i == 3;
    addNote(s, {.start = 0.3 * i,
                .length = last ? 0.3 : 0.22,
                .hz = noteHz(notes[i]),
                .amp = 0.35f,
                .shape = Wave::Square,
                .attack = 0.02,
                .release = last ? 0.09 : 0.06,
                .vibrato = last ? 0.3 : 0.0});
    addNote(s, {.start = 0.3 * i,
                .length = last ? 0.3 : 0.22,
                .hz = noteHz(notes[i] - 12),
                .amp = 0.2f,
                .shape = Wave::Sine,
                .attack = 0.02,
                .release = last ? 0.09 : 0.06});
  }
  // Soften the square's edge: one pass of a gentle low-pass.
  double low = 0.0;
  // About 0.23 per sample at 1800 Hz. The filter runs before finish(), so the peak is measured on
  // the softened sound.
  const double a = 1.0 - std::exp(-kTwoPi * 1800.0 / kRate);
  for (float& v : s) v = float(low += a * (v - low));
  finish(s, 0.6f, true);
  return s;
}

// 16 s at 120 bpm, eight bars in C major: C G Am F | Am F C G, the last bar leading back to the
// first. Notes that ring past the end continue at the start, so the loop has no seam.
Samples musicLoop() {
  constexpr double beat = 0.5;
  constexpr double bar = 4 * beat;
  // The buffer must be a whole number of bars, here 16 s, or the wrapped tails would land off the
  // beat.
  Samples s = blank(8 * bar);
  Noise rng;
  struct Chord {
    int root;
    int third;
    int fifth;
  };
  // MIDI numbers of root, third and fifth. A third 4 above the root is major (48, 52), 3 above is
  // minor (45, 48).
  const Chord chords[8] = {{48, 52, 55}, {43, 47, 50}, {45, 48, 52}, {41, 45, 48},
                           {45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50}};
  // Indexes into `tones`: for the first chord, with tones 72, 76, 79 and 84, the bar plays 72 76
  // 79 84 76 79 84 79.
  const int pattern[8] = {0, 1, 2, 3, 1, 2, 3, 2};
  for (int b = 0; b < 8; ++b) {
    const Chord& c = chords[b];
    const double t0 = b * bar;
    const int tones[4] = {c.root + 24, c.third + 24, c.fifth + 24, c.root + 36};
    for (int i = 0; i < 8; ++i) {  // plucked arpeggio in eighths
      addNote(s,
              {.start = t0 + i * beat / 2,
               .length = 0.05,
               .hz = noteHz(tones[pattern[i]]),
               .amp = 0.2f,
               .shape = Wave::Triangle,
               .attack = 0.003,
               .release = 0.35,
               .decay = 0.18},
              true);
    }
    // The fifth on beat three keeps the line moving. Each note lasts 0.45 s of the 0.5 s beat, so
    // the low notes never overlap.
    const int bass[4] = {c.root, c.root, c.fifth, c.root};
    for (int i = 0; i < 4; ++i) {
      addNote(s,
              {.start = t0 + i * beat,
               .length = 0.35,
               .hz = noteHz(bass[i] - 12),
               .amp = 0.32f,
               .shape = Wave::Soft,
               .attack = 0.01,
               .release = 0.1,
               .decay = 0.6},
              true);
    }
    // Each pad lasts 2.2 s in a 2 s bar, so its release crosses the next bar's slow attack and the
    // chords blend.
    for (int midi : {c.root + 12, c.third + 12, c.fifth + 12}) {  // quiet pad under it all
      addNote(s,
              {.start = t0,
               .length = bar - 0.2,
               .hz = noteHz(midi),
               .amp = 0.06f,
               .shape = Wave::Sine,
               .attack = 0.3,
               .release = 0.4},
              true);
    }
    for (int i = 0; i < 4; ++i) {
      if (i % 2 == 0) {  // soft kick on beats one and three
        addNote(s,
                {.start = t0 + i * beat,
                 .length = 0.12,
                 .hz = 110,
                 .endHz = 45,
                 .amp = 0.45f,
                 .attack = 0.002,
                 .release = 0.08,
                 .decay = 0.07},
                true);
      }
      // All hats draw from the one generator, so each has its own noise and they don't sound like
      // one repeated sample.
      addNoise(s, rng, t0 + i * beat + beat / 2, 0.05, 0.08f, 7000, 7000, 0.001, 0.015, true,
               true);  // off-beat hat
    }
  }
  // No fades: they would pull both ends to zero and make an audible dip each time the loop comes
  // round.
  finish(s, 0.7f, false);
  return s;
}

struct ClipDef {
  const char* name;
  Samples (*make)();
};

// The name becomes both the WAV's file name and the entry in clips.json, so it must be unique. The
// list in clips.json keeps this order.
const ClipDef kClips[] = {
    {"music_loop", musicLoop},
    {"button_click", buttonClick},
    {"counter_tick", counterTick},
    {"jump", jump},
    {"hurt", hurt},
    {"pick_up", pickUp},
    {"paused", paused},
    {"panel", panel},
    {"action", action},
    {"footstep", footstep},
    {"land", land},
    {"pistol_shot", pistolShot},
    {"level_complete", complete},
    {"level_failed", failed},
};

std::vector<std::int16_t> toPcm16(const Samples& s) {
  std::vector<std::int16_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Without the clamp a value past 1 would not fit in 16 bits. Scaling by 32767 keeps both signs
    // equal: -1 gives -32767.
    const float v = std::clamp(s[i], -1.0f, 1.0f);
    pcm[i] = std::int16_t(std::lround(v * 32767.0f));
  }
  return pcm;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    pk::Log::error("usage: gen_sounds <output-dir>");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // A directory that already exists is no error, so the tool can be run again over its own output.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    pk::Log::error("gen_sounds: cannot create '" + dir.string() + "': " + ec.message());
    return 1;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const ClipDef& clip : kClips) {
    const std::vector<std::int16_t> pcm = toPcm16(clip.make());
    const std::string file = std::string(clip.name) + ".wav";
    std::string error;
    if (!pk::writeWavMono16(dir / file, pcm, kRate, error)) {
      pk::Log::error("gen_sounds: cannot write '" + (dir / file).string() + "': " + error);
      // Stops at the first failure. WAVs already written stay, but clips.json is written only
      // after all of them succeeded.
      return 1;
    }
    list.push_back({{"name", clip.name}, {"file", file}, {"seconds", double(pcm.size()) / kRate}});
  }
  std::ofstream out(dir / "clips.json", std::ios::trunc);
  out << nlohmann::json{{"sampleRate", kRate}, {"clips", list}}.dump(2) << "\n";
  // Pushes buffered text out before the check, so a write error such as a full disk shows in the
  // stream's state.
  out.flush();
  if (!out) {
    pk::Log::error("gen_sounds: cannot write '" + (dir / "clips.json").string() + "'");
    return 1;
  }
  return 0;
}
