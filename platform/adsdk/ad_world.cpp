/*
 * Holds one shared state with a list of timers and a stack of ads on screen. Presenting an ad
 * pushes it on the stack and sets a timer that finishes it by id, while a button press finishes
 * the top one early. Both ways meet in finish, which takes the entry out before calling its end
 * callback, so that callback runs at most once. Timed events move only when tick is called.
 */
#include "platform/adsdk/ad_world.h"

#include "platform/adsdk/reachability.h"

namespace pk {

const char* adNetworkName(AdNetwork n) {
  switch (n) {
    case AdNetwork::First:
      return "first";
    case AdNetwork::Second:
      return "second";
    case AdNetwork::Video:
      return "video";
  }
  return "?";
}

const char* adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Banner:
      return "banner";
  }
  return "?";
}

bool AdWorld::fills(AdNetwork n, AdFormat f) {
  return NetReachability::online() && s().fill[int(n)][int(f)];
}

AdWorld::State& AdWorld::s() {
  static State st;
  return st;
}

void AdWorld::after(float seconds, std::function<void()> fn) {
  s().timers.push_back({seconds, std::move(fn)});
}

void AdWorld::tick(float unscaledSeconds) {
  State& st = s();
  // This count only feeds what showing() reports. The ad ends through its own timer below, not by
  // this reaching zero.
  for (Open& o : st.open) o.secondsLeft -= unscaledSeconds;
  if (st.timers.empty()) return;
  // Timers due this frame run in the order they were set; callbacks may set new ones, which
  // wait for a later frame.
  st.due.clear();
  for (std::size_t i = 0; i < st.timers.size();) {
    st.timers[i].left -= unscaledSeconds;
    // Float steps may not add up exactly to the delay, so a remainder of up to 1e-6 counts as due
    // instead of costing another frame.
    if (st.timers[i].left <= 1e-6f) {
      st.due.push_back(std::move(st.timers[i]));
      st.timers.erase(st.timers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // The due timers move to a local list, so a callback may call after() or dropPending() without
  // disturbing this loop.
  std::vector<Timer> run;
  run.swap(st.due);
  for (Timer& t : run) t.fn();
}

void AdWorld::dropPending() {
  s().timers.clear();
  s().open.clear();
}

int AdWorld::present(AdNetwork n, AdFormat f, float seconds, AdVideoEnd planned, EndFn end) {
  State& st = s();
  const int id = st.nextId++;
  st.open.push_back({id, n, f, seconds, seconds, planned, std::move(end)});
  // The timer keeps the id, not a pointer. If endTop already ended ad 3, finish(3) finds no entry
  // and does nothing.
  after(seconds, [id, planned] { finish(id, planned); });
  return id;
}

void AdWorld::finish(int id, AdVideoEnd how) {
  auto& open = s().open;
  for (auto it = open.begin(); it != open.end(); ++it) {
    if (it->id != id) continue;
    // Off the screen before its end runs: the end may show the next ad.
    EndFn end = std::move(it->end);
    open.erase(it);
    if (end) end(how);
    return;
  }
}

bool AdWorld::endTop(bool skipped) {
  if (s().open.empty()) return false;
  const Open& top = s().open.back();
  // The id and the end go by value, so erasing the entry that top refers to does not affect them.
  finish(top.id, skipped ? AdVideoEnd::Skipped : top.planned);
  return true;
}

AdWorld::Showing AdWorld::showing() {
  const auto& open = s().open;
  if (open.empty()) return {};
  const Open& top = open.back();
  return {true, top.network, top.format, top.lengthSeconds, top.secondsLeft};
}

void AdWorld::recordShown(AdNetwork n, AdFormat f) {
  std::string& out = s().shown;
  if (!out.empty()) out += " | ";
  out += adNetworkName(n);
  out += ':';
  out += adFormatName(f);
}

std::string AdWorld::takeShown() {
  std::string out;
  out.swap(s().shown);
  return out;
}

}  // namespace pk
