// One game process per data directory.
#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "tests/store/store_test_support.h"

// Checks that a data directory has one holder at a time, first between lock objects in one process
// and then against a helper process. The helper answers with one byte on its stdout, and
// constructing a Holder blocks until that byte or end of file arrives, so the test does not race
// it. Closing the helper's stdin or killing it ends it, after which the lock must be free again.
// The last case covers paths where no lock can be made.
extern char** environ;

namespace pk {
namespace {

using State = DataDirLock::State;
using test::ScratchDir;

// The helper holding the lock in another process, until its stdin closes or it is killed.
struct Holder {
  pid_t pid = -1;
  int toChild = -1;
  char state = 0;  // 'H' held, 'B' busy

  explicit Holder(const std::string& dir) {
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the helper: with its own copy of in[1]
    // open, its stdin would never reach end of file. The dup2 copies at 0 and 1 survive the exec.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string exe = PK_STORE_WRITER, mode = "lock", d = dir;
    char* argv[] = {exe.data(), mode.data(), d.data(), nullptr};
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toChild = in[1];
    if (::read(out[0], &state, 1) != 1) state = 0;  // it answers once it holds the lock
    ::close(out[0]);
  }
  int finish(bool kill) {
    // Needs a positive pid, which the test asserts first, because kill with -1 signals every
    // process the user may signal.
    if (kill) ::kill(pid, SIGKILL);
    ::close(toChild);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by signal is reported as 128 plus the signal, as shells do: SIGKILL is 9 and gives
    // 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

TEST(DataDirLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  Log::setEcho(false);
  ScratchDir dir;
  {
    DataDirLock first = DataDirLock::acquire(dir.path());
    ASSERT_EQ(first.state(), State::Held);
    DataDirLock second = DataDirLock::acquire(dir.path());
    EXPECT_EQ(second.state(), State::Busy);
    EXPECT_NE(second.message().find(dir.path().string()), std::string::npos);
    // The move must carry the lock along without letting go, so the next acquire is still refused.
    DataDirLock moved = std::move(first);
    EXPECT_EQ(moved.state(), State::Held);
    EXPECT_EQ(DataDirLock::acquire(dir.path()).state(), State::Busy);
  }
  EXPECT_EQ(DataDirLock::acquire(dir.path()).state(), State::Held);
  Log::setEcho(true);
}

TEST(DataDirLock, AnotherProcessHoldsItUntilItEndsHoweverItEnds) {
  ScratchDir dir;
  for (bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "killed" : "exited");
    Holder holder(dir.path().string());
    ASSERT_GT(holder.pid, 0);
    ASSERT_EQ(holder.state, 'H');
    EXPECT_EQ(DataDirLock::acquire(dir.path()).state(), State::Busy);
    EXPECT_EQ(holder.finish(crash), crash ? 128 + SIGKILL : 0);
    EXPECT_EQ(DataDirLock::acquire(dir.path()).state(), State::Held);
  }
}

TEST(DataDirLock, UnusableDirectoryIsNoLockAndNoError) {
  Log::setEcho(false);
  ScratchDir dir;
  test::writeBytes(dir.path() / "file", "x");
  for (const auto& p : {dir.path() / "file" / "data", dir.path() / std::string(300, 'n')}) {
    std::size_t from = Log::cursor();
    EXPECT_EQ(DataDirLock::acquire(p).state(), State::Unavailable);
    EXPECT_TRUE(Log::since(from).empty());  // the store reports the directory once
  }
  Log::setEcho(true);
}

}  // namespace
}  // namespace pk
