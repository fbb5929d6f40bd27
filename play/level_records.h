#pragma once
// LevelRecords: the time trial over a level, on the level controller's object. The level
// controller tells it when the run starts (the start button) and when the goal is reached
// (inside the payout's store transaction); in between it records the runner once per fixed step.
// At the goal it keeps the level's record: the best time, the best points and the best medal,
// and with a faster time the run itself (the ghost), all in the payout's transaction, so a crash
// leaves the old record with its run or the new one with its own, never a mix.
//
// At the start it also sets the ghost going: the faster of the player's best run and an
// imported one, or the bot's run when the player has none, as long as the run is of this very
// course (its content hash) and ghosts are on (store key "Ghosts").
//
// Callbacks: start() finds the course's medal times and hash; fixedUpdate() takes one sample
// per fixed step while the run is on; nothing per frame allocates.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/signal.h"
#include "play/run_track.h"
#include "shell/progress/level_record.h"

namespace pk {
class Animator;
class Object;
}  // namespace pk
class GhostRunner;

// What a finished run did to the record; what the success panel shows.
struct RunOutcome {
  bool valid = false;         // a run reached the goal
  int hundredths = 0;         // the run's time
  int previousBest = 0;       // 0: there was no record
  int best = 0;               // the record after this run
  bool newRecord = false;     // this run set the record (the first finished run does)
  int gainHundredths = 0;     // by how much it beat the old record (0 for a first record)
  Medal medal = Medal::None;  // won by this run
  bool medals = false;        // the level has medal times at all
};

class LevelRecords : public pk::Component {
 public:
  // The run's outcome once the goal is reached.
  RunOutcome outcome;
  // How the ghost came to be: "" none, "best", "imported", "bot".
  std::string ghostSource;
  pk::Ref<GhostRunner> ghost;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

  // The start button (the level's LevelStarted): the clock of the record starts, the recorder
  // and the ghost with it. Once per level.
  void runStarted();
  // The goal: keeps the record, inside the caller's store transaction.
  void runFinished(int points);

  bool recording() const { return recording_; }
  // Empties the recording and counts the steps from 0 again, the run going on (benchmarks).
  void restartRecording() {
    track_.samples.clear();
    steps_ = 0;
    overflowed_ = false;
  }
  int sampleCount() const { return static_cast<int>(track_.samples.size()); }
  const RunTrack& track() const { return track_; }
  // The outcome for scripts: the run's time and the gain in hundredths, the medal won 0..3.
  int runTime() const { return outcome.hundredths; }
  int bestTime() const { return outcome.best; }
  bool newRecord() const { return outcome.newRecord; }
  int gain() const { return outcome.gainHundredths; }
  int medalWon() const { return static_cast<int>(outcome.medal); }
  std::uint64_t courseHash() const { return courseHash_; }
  const MedalTimes& medalTimes() const { return medalTimes_; }

  // The mode and level being played (as the level controller reads them).
  std::string mode;
  int level = 0;

  // The next level loaded is watched, not played: the ghost of the best run runs it with the
  // camera on it, the player's runner stands aside, the clock stays and nothing is recorded;
  // a few seconds after the ghost's goal the level selection opens again. Set by --replay and
  // the level selection's "watch best run"; cleared when the watched level starts.
  static inline bool replay = false;
  bool watching() const { return watching_; }
  static constexpr float kWatchedEndSeconds = 3.0f;

  static void describe(pk::TypeBuilder<LevelRecords>& t);

 private:
  void sample(std::uint32_t step);
  void startGhost();
  bool adventure() const;

  void startWatching();

  RunTrack track_;
  pk::ScopedConnection started_;
  bool watching_ = false;
  bool finished_ = false;
  float sinceGhostGoal_ = 0.0f;
  pk::Ref<pk::Object> runner_;
  pk::Ref<pk::Animator> animator_;
  int speedId_ = -1, monkeyId_ = -1, unbalancedId_ = -1;
  int plays_ = -1;
  std::uint8_t move_ = 0;
  bool recording_ = false;
  bool overflowed_ = false;
  std::uint32_t steps_ = 0;
  std::uint64_t courseHash_ = 0;
  MedalTimes medalTimes_;
};
