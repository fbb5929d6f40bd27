#pragma once
// The world behind the simulated ad networks: whether a load fills, how long a load takes and how
// long a shown ad stays up (all in unscaled time), how a rewarded video ends, and the clock that
// delivers the networks' events on the main thread. The console's `ad` doubles write these; they
// model the world outside the game, so a relaunch keeps them.
#include <functional>
#include <string>
#include <vector>

namespace pk {

enum class AdNetwork { First = 0, Second = 1, Video = 2 };
enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };
// The video network's show results, by their numbers.
enum class AdVideoEnd { Failed = 0, Skipped = 1, Finished = 2 };

const char* adNetworkName(AdNetwork n);  // "first", "second", "video"
const char* adFormatName(AdFormat f);    // "interstitial", "rewarded", "banner"

class AdWorld {
 public:
  // Nothing fills while the device is offline.
  static bool fills(AdNetwork n, AdFormat f);
  static void setFill(AdNetwork n, AdFormat f, bool on) { s().fill[int(n)][int(f)] = on; }
  static AdVideoEnd result(AdNetwork n) { return s().result[int(n)]; }
  static void setResult(AdNetwork n, AdVideoEnd r) { s().result[int(n)] = r; }
  static float loadSeconds() { return s().loadSeconds; }
  static void setLoadSeconds(float v) { s().loadSeconds = v; }
  static float durationSeconds() { return s().durationSeconds; }
  static void setDurationSeconds(float v) { s().durationSeconds = v; }

  // Runs `fn` on the main thread after `seconds` of unscaled time (0 or less: the next frame).
  static void after(float seconds, std::function<void()> fn);
  // Delivers what is due; the game calls it once a frame, before the frame's updates.
  static void tick(float unscaledSeconds);
  // A relaunch: the SDKs' pending events go, the world's settings stay.
  static void dropPending();

  static void recordShown(AdNetwork n, AdFormat f);
  // The ads shown since the last call as "network:format", joined by " | ".
  static std::string takeShown();

  // A full-screen ad on screen. It ends when its time is up, with the end planned when it was
  // shown, or earlier when the player presses its close or skip button; `end` then runs once,
  // with how it ended. Several may be up at once (two shows in one frame): the last shown is on
  // top. Returns the ad's id.
  using EndFn = std::function<void(AdVideoEnd)>;
  static int present(AdNetwork n, AdFormat f, float seconds, AdVideoEnd planned, EndFn end);
  // Ends the ad on top now, as planned (the player's close button) or as skipped (the skip
  // button); false when none is up.
  static bool endTop(bool skipped);

  // What is on top now (the overlay draws it): the ad's network and format, its length and the
  // seconds it has left; `showingNow` is false when nothing is up.
  struct Showing {
    bool showingNow = false;
    AdNetwork network = AdNetwork::First;
    AdFormat format = AdFormat::Interstitial;
    float lengthSeconds = 0.0f;
    float secondsLeft = 0.0f;
  };
  static Showing showing();

 private:
  struct Timer {
    float left;
    std::function<void()> fn;
  };
  struct Open {
    int id;
    AdNetwork network;
    AdFormat format;
    float lengthSeconds;
    float secondsLeft;
    AdVideoEnd planned;
    EndFn end;
  };
  static void finish(int id, AdVideoEnd how);
  struct State {
    bool fill[3][3] = {{true, true, true}, {true, true, true}, {true, true, true}};
    AdVideoEnd result[3] = {AdVideoEnd::Finished, AdVideoEnd::Finished, AdVideoEnd::Finished};
    float loadSeconds = 0.0f;
    float durationSeconds = 1.0f;
    std::vector<Timer> timers;
    std::vector<Timer> due;
    std::string shown;
    std::vector<Open> open;  // in the order shown: the last is on top
    int nextId = 1;
  };
  static State& s();
};

}  // namespace pk
