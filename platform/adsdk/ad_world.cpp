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
  if (st.showing.showingNow) st.showing.secondsLeft -= unscaledSeconds;
  if (st.timers.empty()) return;
  // Timers due this frame run in the order they were set; callbacks may set new ones, which
  // wait for a later frame.
  st.due.clear();
  for (std::size_t i = 0; i < st.timers.size();) {
    st.timers[i].left -= unscaledSeconds;
    if (st.timers[i].left <= 1e-6f) {
      st.due.push_back(std::move(st.timers[i]));
      st.timers.erase(st.timers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  std::vector<Timer> run;
  run.swap(st.due);
  for (Timer& t : run) t.fn();
}

void AdWorld::dropPending() {
  s().timers.clear();
  s().showing = {};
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
