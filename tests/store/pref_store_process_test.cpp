// Other processes on the same store: a writer killed at random moments, and two writers at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "tests/store/store_test_support.h"

// POSIX leaves it to the program to declare this variable. It goes to posix_spawn so the helper
// runs with this process's environment.
extern char** environ;

namespace pk {
namespace {

using test::ScratchDir;

// Starts the helper with its stdout on a pipe; returns the pid, or -1.
pid_t spawnWriter(const std::vector<std::string>& args, int* readFd) {
  // The argv entries point into `exe` and `copy`, so both strings and the vector must stay alive
  // and unchanged until posix_spawn has returned. The copy is needed because argv wants writable
  // char pointers and `args` is const.
  std::vector<char*> argv;
  std::string exe = PK_STORE_WRITER;
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);

  // With O_CLOEXEC neither pipe end leaks into the helper. The descriptor that dup2 puts on 1 does
  // not carry the flag, so the helper's stdout stays open.
  int fds[2] = {-1, -1};
  if (readFd != nullptr && ::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (readFd != nullptr) posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // This process must drop its own write end. While it stayed open, read would never report end of
  // file after the helper's death, and the loops that drain late reports would hang.
  if (readFd != nullptr) {
    ::close(fds[1]);
    *readFd = fds[0];
  }
  return rc == 0 ? pid : -1;
}

// Reads one raw int32, looping because a pipe may hand over fewer than four bytes at a time. End
// of file, an error or a cut-off tail gives false, and `*value` may then be partly overwritten, so
// callers take it only on true.
bool readValue(int fd, std::int32_t* value) {
  char* p = reinterpret_cast<char*>(value);
  std::size_t got = 0;
  while (got < sizeof *value) {
    ssize_t n = ::read(fd, p + got, sizeof *value - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Folds both ways of ending into one number, as a shell does: exit(3) gives 3, death by SIGKILL
// (9) gives 137. It also reaps the child.
int waitExit(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class PrefStoreProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }
  ScratchDir dir;
};

// All rounds share one directory, so each writer starts on the store the last kill left behind.
// The writer commits a value, reports it, and only then starts the next, which bounds what may be
// found: after a last report of 17 the store holds 17 or 18.
TEST_F(PrefStoreProcessTest, KilledWriterLosesNoReportedWrite) {
  const unsigned seed = 20240611;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::int32_t floor = 0;  // every value the store must at least hold
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fd = -1;
    pid_t pid = spawnWriter({"counter", dir.path().string(), "Counter"}, &fd);
    ASSERT_GT(pid, 0);
    // Kill after a random number of reported writes: the writer is then somewhere inside its
    // next write.
    int reportsBeforeKill = std::uniform_int_distribution<int>(1, 40)(rng);
    std::int32_t last = 0;
    std::int32_t v = 0;
    for (int i = 0; i < reportsBeforeKill && readValue(fd, &v); ++i) last = v;
    ::kill(pid, SIGKILL);
    while (readValue(fd, &v)) last = v;  // reports that raced the kill count as well
    ::close(fd);
    int code = waitExit(pid);
    // 137 proves the kill ended the writer. A small code would be one of its own exits, such as 2
    // for a failed write or 3 for a store not backed by a file.
    ASSERT_EQ(code, 128 + SIGKILL) << "writer stopped by itself";
    ASSERT_GT(last, 0);

    auto store = PrefStore::open(dir.path());
    ASSERT_EQ(store->backing(), PrefStore::Backing::File);
    // Each run counts from 1 again, so the floor is what this run reported.
    EXPECT_GE(store->getInt("Counter"), last);
    // One more than reported is allowed, since the kill can fall between the commit and its
    // report.
    EXPECT_LE(store->getInt("Counter"), last + 1);
    EXPECT_TRUE(test::filesStartingWith(dir.path(), "prefs.db.corrupt").empty());
    // Closed first, so the integrity check looks at the file through its own connection alone.
    store.reset();
    EXPECT_EQ(test::integrityCheck(dir.file()), "ok");
    floor = last;
  }
  EXPECT_GT(floor, 0);
}

// Here the numbering goes on from round to round, because the writer resumes at "Selected" + 1.
// With 12 items bought, Cash must be -12, Item12Status 1, Item13Status absent, and the store must
// hold 14 keys.
TEST_F(PrefStoreProcessTest, KilledPurchaseIsWholeOrAbsent) {
  const unsigned seed = 20261224;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fd = -1;
    pid_t pid = spawnWriter({"purchases", dir.path().string()}, &fd);
    ASSERT_GT(pid, 0);
    int reportsBeforeKill = std::uniform_int_distribution<int>(1, 30)(rng);
    std::int32_t last = 0;
    std::int32_t v = 0;
    for (int i = 0; i < reportsBeforeKill && readValue(fd, &v); ++i) last = v;
    ::kill(pid, SIGKILL);
    while (readValue(fd, &v)) last = v;
    ::close(fd);
    ASSERT_EQ(waitExit(pid), 128 + SIGKILL) << "writer stopped by itself";

    auto store = PrefStore::open(dir.path());
    ASSERT_EQ(store->backing(), PrefStore::Backing::File);
    const int bought = store->getInt("Selected");
    EXPECT_GE(bought, last) << "a reported purchase was lost";
    EXPECT_LE(bought, last + 1);
    // Each purchase paid exactly once, and owned exactly when paid for.
    EXPECT_EQ(store->getInt("Cash"), -bought);
    // With nothing bought, Item0Status does not exist and reads as the default 0.
    EXPECT_EQ(store->getInt("Item" + std::to_string(bought) + "Status"), bought > 0 ? 1 : 0);
    EXPECT_FALSE(store->hasKey("Item" + std::to_string(bought + 1) + "Status"));
    // The two are Cash and Selected; each purchase adds one status key.
    EXPECT_EQ(store->size(), static_cast<std::size_t>(2 + bought));
  }
}

TEST_F(PrefStoreProcessTest, TwoWritersOnDifferentKeysLoseNothing) {
  // The temporary store closes at the end of this statement, so the file exists and is free before
  // either writer starts.
  PrefStore::open(dir.path())->setInt("before", 1);
  const int count = 150;
  pid_t a = spawnWriter({"keys", dir.path().string(), "A", std::to_string(count)}, nullptr);
  pid_t b = spawnWriter({"keys", dir.path().string(), "B", std::to_string(count)}, nullptr);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  // The helper exits with 0 only if each of its setInt calls returned true, so a write refused
  // because of the other process fails here.
  EXPECT_EQ(waitExit(a), 0);
  EXPECT_EQ(waitExit(b), 0);
  auto store = PrefStore::open(dir.path());
  EXPECT_EQ(store->getInt("before"), 1);
  for (int i = 1; i <= count; ++i) {
    ASSERT_EQ(store->getInt("A" + std::to_string(i)), i) << "A" << i;
    ASSERT_EQ(store->getInt("B" + std::to_string(i)), i) << "B" << i;
  }
  EXPECT_EQ(store->size(), static_cast<std::size_t>(2 * count + 1));
}

}  // namespace
}  // namespace pk
