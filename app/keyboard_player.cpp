/*
 * Turns a text file of cues into key events timed to the runner's progress. Loading reads the file
 * line by line and stops at the first bad line, reporting its number. Stepping once a frame then
 * moves each cue on: it waits for its z, waits out its reaction, and is queued on the window, with
 * a tap's release held over to the following step.
 */
#include "app/keyboard_player.h"

#include <fstream>
#include <sstream>

#include "platform/render/window.h"

namespace pk {
namespace {

bool keyNamed(const std::string& name, Key& key) {
  static const struct {
    const char* name;
    Key key;
  } kKeys[] = {{"W", Key::W}, {"A", Key::A},         {"S", Key::S}, {"D", Key::D},
               {"C", Key::C}, {"Space", Key::Space}, {"E", Key::E}};
  for (const auto& k : kKeys)
    if (name == k.name) {
      key = k.key;
      return true;
    }
  return false;
}

}  // namespace

bool KeyboardPlayer::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string act, keyName;
    Cue cue{0.0f, Act::Tap, Key::W, 0.2f};
    if (!(words >> cue.z)) {
      // Blank and comment-only lines are skipped; counting \r as blank lets files with CRLF line
      // ends pass.
      if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = path + ":" + std::to_string(number) + ": expected Z hold|release|tap KEY";
      return false;
    }
    words >> act >> keyName;
    // A failed number read can overwrite the field with 0, so the default is put back.
    if (!(words >> cue.reaction)) cue.reaction = 0.2f;
    // An unknown word falls through to Tap here and is turned down by the check below.
    cue.act = act == "hold" ? Act::Hold : act == "release" ? Act::Release : Act::Tap;
    if ((act != "hold" && act != "release" && act != "tap") || !keyNamed(keyName, cue.key) ||
        !(cue.reaction >= 0.0f && cue.reaction < 5.0f)) {
      error = path + ":" + std::to_string(number) + ": expected Z hold|release|tap KEY [REACTION]";
      return false;
    }
    cues_.push_back(cue);
  }
  return true;
}

void KeyboardPlayer::step(Window& window, float z, double now) {
  // Releases go out before new presses, so a tapped key stays down for exactly one step.
  for (Key k : releaseNext_) window.queueKey(k, false);
  releaseNext_.clear();
  // A cue is seen once the runner reaches it; the hand follows a reaction later.
  while (next_ < cues_.size() && z >= cues_[next_].z) {
    const Cue& c = cues_[next_++];
    // Reached at time 3.0 with a reaction of 0.5, a cue falls due at 3.5. Cues start in file
    // order: one whose z is not reached yet holds back those after it.
    pending_.push_back({now + c.reaction, c.act, c.key});
  }
  for (std::size_t i = 0; i < pending_.size();) {
    const Due d = pending_[i];
    if (d.at > now) {
      ++i;
      continue;
    }
    window.queueKey(d.key, d.act != Act::Release);
    if (d.act == Act::Tap) releaseNext_.push_back(d.key);
    // The next entry slides into slot i, so the index does not move.
    pending_.erase(pending_.begin() + static_cast<long>(i));
  }
}

}  // namespace pk
