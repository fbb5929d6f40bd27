// The record and the payout are one store transaction: the real game, finishing forest 3 faster
// and faster (each run a new record with its own stored run and 500 cash), is killed with
// SIGKILL at random moments, most of them the moment it says it has a new record (its writes
// then under way); whatever moment it died at, the store holds the old record with its run and
// its cash, or the new ones, never a mix.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "play/run_track.h"
#include "shell/progress/level_record.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 40;
// Run k of a child takes 39 - k/2 game seconds (forest 3's clock is 40 s): each one beats the
// one before.
double runSeconds(int k) { return 39.0 - 0.5 * k; }

std::string script() {
  std::string s =
      "pref set Privacy int 1\n"
      "pref set SelectedCharacter int 1\n"
      "set LevelSelectionScript.currentModeName forest\n"
      "pref set forestLevel int 3\n";
  for (int k = 0; k < kRuns; ++k) {
    s += "load GamePlay\nframes 1\ncall GamePlayScript.GameStartFun\n";
    s += "advance " + std::to_string(runSeconds(k)) + "\n";
    s += "call GamePlayScript.GameCompleteOnReach\nget pref forest3BestTime int\nget pref Cash "
         "int\n";
  }
  return s;
}

pid_t spawnGame(const fs::path& scriptFile, const fs::path& data, int* readFd) {
  std::vector<std::string> args = {PK_PARKOUR_EXE,      "--headless", "--script",
                                   scriptFile.string(), "--data-dir", data.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, PK_PARKOUR_EXE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  *readFd = fds[0];
  return rc == 0 ? pid : -1;
}

// The next line of the child's output; false at its end.
bool readLine(int fd, std::string& line) {
  line.clear();
  char c;
  while (::read(fd, &c, 1) == 1) {
    if (c == '\n') return true;
    line += c;
  }
  return !line.empty();
}

bool isNumber(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The game's line when a payout could not be written (nothing of it is then kept).
bool isFailedPayout(const std::string& s) {
  return s.find("could not be saved") != std::string::npos;
}

// The game's line as it writes a new record, before the payout's transaction commits.
bool isRecordLine(const std::string& s) {
  return s.find("a new record on forest") != std::string::npos;
}

TEST(RecordProcess, AKilledGameKeepsTheRecordItsRunAndTheCashTogether) {
  pk::Log::setEcho(false);
  const fs::path dir = fs::temp_directory_path() / ("pk_record_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path scriptFile = dir / "runs.pks";
  std::ofstream(scriptFile) << script();
  const unsigned seed = 20270102;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int killedInside = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path data = dir / ("data" + std::to_string(round));
    int fd = -1;
    const pid_t pid = spawnGame(scriptFile, data, &fd);
    ASSERT_GT(pid, 0);
    // Killed as run `victim` is being written (its record line just out), or after its report.
    const int victim = std::uniform_int_distribution<int>(0, kRuns - 2)(rng);
    const bool inTheWrite = round % 4 != 3;
    int written = 0, reported = 0, numbers = 0, failedPayouts = 0;
    std::string line, seen;
    while (readLine(fd, line)) {
      if (isRecordLine(line)) ++written;
      if (isFailedPayout(line)) ++failedPayouts, seen += "(failed) ";
      if (isNumber(line)) seen += line + (++numbers % 2 ? "/" : " ");
      reported = (numbers + 1) / 2;  // each run reports its record's time, then the cash
      if (inTheWrite ? written == victim + 1 : reported == victim + 1) break;
    }
    ::kill(pid, SIGKILL);
    while (readLine(fd, line)) {
      if (isFailedPayout(line)) ++failedPayouts, seen += "(failed) ";
      if (isNumber(line)) seen += line + (++numbers % 2 ? "/" : " ");
      reported = (numbers + 1) / 2;
    }
    SCOPED_TRACE("reported (time cash): " + seen);
    ::close(fd);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself after " << reported << " runs";

    auto store = pk::PrefStore::open(data);
    ASSERT_EQ(store->backing(), pk::PrefStore::Backing::File);
    const int best = store->getInt("forest3BestTime");
    const int cash = store->getInt("Cash");
    // Which run the record is of: the one whose time it holds.
    int k = -1;
    for (int i = 0; i < kRuns; ++i)
      if (level_record::hundredths(runSeconds(i)) == best) k = i;
    ASSERT_GE(k, reported - 1) << "a reported record was lost (best " << best << ")";
    ASSERT_LE(k, victim) << "best " << best;
    ASSERT_GE(k, victim - 1) << "best " << best;
    // Each run up to the record's paid 500 with it, but for a payout the disk refused (logged;
    // then neither its cash nor its record were kept).
    EXPECT_EQ(cash, 500 * (k + 1 - failedPayouts)) << "the cash is not that of the record's run";
    RunTrack run;
    std::string why;
    ASSERT_TRUE(RunTrack::fromBase64(store->getStringView("forest3BestRun"), run, why)) << why;
    EXPECT_EQ(level_record::hundredths(run.seconds), best) << "the stored run is of another run";
    if (inTheWrite && k == victim) ++killedInside;  // died after committing, before saying so
  }
  std::printf("killed after its commit in %d of the rounds killed in the write\n", killedInside);
  fs::remove_all(dir);
  pk::Log::setEcho(true);
}

}  // namespace
