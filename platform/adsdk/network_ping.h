#pragma once
// The platform's network ping: started towards an address, it reports on the main thread whether
// it has completed and its round trip in whole milliseconds. A real ping is one ICMP echo sent
// through an unprivileged datagram socket on a worker thread, so a frame never waits for it;
// where the system forbids such sockets one warning is logged and the ping never completes.
// Automation runs answer from a script instead (the console's `ping` double).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pk {

class Ping {
 public:
  struct State {
    std::atomic<bool> done{false};
    std::atomic<int> timeMs{-1};
  };
  Ping() : state_(std::make_shared<State>()) {}
  explicit Ping(std::shared_ptr<State> s) : state_(std::move(s)) {}
  bool isDone() const { return state_->done.load(std::memory_order_acquire); }
  // The round trip in whole milliseconds; -1 until done.
  int time() const { return state_->timeMs.load(std::memory_order_acquire); }
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

class PingService {
 public:
  enum class Mode { Scripted, Real };

  static PingService& get();

  Ping start(const std::string& address);
  // Advances scripted pings by one frame and reaps finished workers; main thread, once a frame.
  void tick();
  // Joins every worker (each gives up after its receive time-out).
  void shutdown();

  void setMode(Mode m) { mode_ = m; }
  Mode mode() const { return mode_; }
  // How the next scripted pings answer: after `frames` frames (0: inside start) with `ms`.
  void scriptAnswer(int ms, int frames) {
    scriptedTimeout_ = false;
    scriptedMs_ = ms;
    scriptedFrames_ = frames;
  }
  void scriptTimeout() { scriptedTimeout_ = true; }
  // The addresses pinged since the last call (what a test checks to see nothing left the box).
  std::vector<std::string> takeStarted();

  // One real echo to a dotted IPv4 address; blocks up to `timeoutMs`. Returns the round trip,
  // -1 on no reply, -2 when the system forbids unprivileged ICMP sockets.
  static int echoOnce(const std::string& address, int timeoutMs);

 private:
  struct Pending {
    std::shared_ptr<Ping::State> state;
    int framesLeft;
    int ms;
  };
  Mode mode_ = Mode::Scripted;
  int scriptedMs_ = 20;
  int scriptedFrames_ = 1;
  bool scriptedTimeout_ = false;
  std::vector<Pending> pending_;
  std::vector<std::string> started_;
  std::vector<std::thread> workers_;
  std::atomic<bool> warned_{false};
};

}  // namespace pk
