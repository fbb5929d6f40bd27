// The game binary on data directories it cannot use, and two games on one data directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Each instance owns one folder under the temp directory. The process id keeps test processes
// apart and the counter keeps instances within one process apart, so two live instances never
// share files.
class Scratch {
 public:
  Scratch() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("pk_launch_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A folder left behind by an earlier process with the same id would bring old data into the
    // test, so it is emptied first.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() {
    // The error_code overloads keep the destructor from throwing, also when "closed" was never
    // created.
    std::error_code ec;
    // One test takes the search right away from "closed". Without giving it back, remove_all could
    // not descend into it and the folder would stay behind.
    fs::permissions(path_ / "closed", fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A running game with its standard input and its merged stdout/stderr on pipes.
struct Game {
  pid_t pid = -1;
  int input = -1;
  int output = -1;

  // Spawns the game with exactly `env` as its environment; nothing is inherited from the test
  // process. When a pipe or the spawn fails, pid stays or becomes -1, so callers check it before
  // going on.
  Game(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int in[2], out[2];
    // Close-on-exec keeps these descriptors out of other games spawned while this one runs. If a
    // second game held a copy of this input, closing it in finish() would not give the first game
    // an end of file. The dup2 copies on 0, 1 and 2 do survive the exec.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> all = {PK_GAME_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of `all`, so that vector must not change or go away
    // before the spawn returns. The same holds for envCopy below.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (std::string& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    if (posix_spawn(&pid, PK_GAME_EXE, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    // After the spawn the parent gives up its copies of the child's ends. While it still held
    // out[1], reading `output` would never reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input = in[1];
    output = out[0];
  }
  // finish() sets input to -1 after closing it, so it is not closed a second time here. Reaping
  // the child is left to finish().
  ~Game() {
    if (input >= 0) ::close(input);
    if (output >= 0) ::close(output);
  }
  void send(const std::string& text) const {
    // A short write counts as a failure. ASSERT_EQ leaves only this function, so the calling test
    // runs on after it.
    ASSERT_EQ(::write(input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Output up to and including the first line holding `needle`, or all of it at its end.
  std::string readUntil(const std::string& needle) const {
    std::string got;
    char c;
    // Reading one byte at a time takes nothing beyond the matching line, so a later call still
    // finds the rest in the pipe.
    while (::read(output, &c, 1) == 1) {
      got += c;
      if (c == '\n' && got.find(needle) != std::string::npos) break;
    }
    return got;
  }
  // Closes the input, reads the rest, and returns the exit code (128 + signal when killed).
  int finish(std::string* rest = nullptr) {
    ::close(input);
    input = -1;
    // This needle is not expected in the output, so the read runs to end of file. It has to come
    // before waitpid: a game blocked on a full pipe would never exit.
    std::string all = readUntil("\x01never");
    if (rest != nullptr) *rest += all;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

// Audio and video go to drivers that need no device or display. Of the test's own environment only
// the three named variables are passed on, and only when they are set.
std::vector<std::string> baseEnv() {
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"};
  for (const char* keep : {"PATH", "HOME", "XDG_DATA_HOME"}) {
    if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
  }
  return env;
}

// Counts lines, not occurrences: "a a\nb\na" holds "a" on 2 lines. A last line without a newline
// counts too.
int countLines(const std::string& text, const std::string& needle) {
  int n = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.substr(start, end - start).find(needle) != std::string::npos) ++n;
    // After a last line without a newline this lands one past the size, which ends the loop.
    start = end + 1;
  }
  return n;
}

// Each case makes the directory unusable in a different way, given by option or derived from HOME.
// The game must still run its script and exit with 0, and exactly one line may hold "ERROR".
TEST(DataDirLaunch, UnusableDataDirectoryStartsOnMemoryWithOneError) {
  Scratch s;
  const std::string longName(300, 'n');
  std::ofstream(s.path() / "file") << "x";
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::vector<std::string> env;
  };
  std::vector<Case> cases = {
      {"--data-dir with a component of 300 bytes",
       {"--data-dir", (s.path() / longName).string()},
       {}},
      {"--data-dir under a regular file", {"--data-dir", (s.path() / "file" / "d").string()}, {}},
      {"no --data-dir, HOME with a component of 300 bytes",
       {},
       {"HOME=" + (s.path() / longName).string()}},
  };
  // Root passes permission checks, so for root these directories would be usable and the cases
  // would not hold.
  if (::geteuid() != 0) {
    fs::create_directories(s.path() / "closed" / "in");
    // With the read right alone the directory cannot be traversed, so "in" has to be created
    // before this line.
    fs::permissions(s.path() / "closed", fs::perms::owner_read);
    cases.push_back({"--data-dir under a directory that may not be searched",
                     {"--data-dir", (s.path() / "closed" / "in" / "d").string()},
                     {}});
    cases.push_back({"no --data-dir, HOME that may not be searched",
                     {},
                     {"HOME=" + (s.path() / "closed" / "in").string()}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> env;
    for (const std::string& e : baseEnv()) {
      const bool replaced = e.rfind("HOME=", 0) == 0 && !c.env.empty();
      // HOME is dropped only when the case brings its own, which avoids two entries for it.
      // XDG_DATA_HOME is always dropped so that it cannot decide the location in place of HOME.
      if (!replaced && e.rfind("XDG_DATA_HOME=", 0) != 0) env.push_back(e);
    }
    env.insert(env.end(), c.env.begin(), c.env.end());
    std::vector<std::string> args = {"--headless", "--script", "-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Game game(args, env);
    // Going on with a pid of -1 would make waitpid in finish() wait for any child.
    ASSERT_GT(game.pid, 0);
    // The game plays on, holding values for the run.
    game.send("boot\nframes 3\nexpect pref Cash int == 0\n");
    std::string out;
    const int code = game.finish(&out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(countLines(out, "ERROR"), 1) << out;
    EXPECT_EQ(countLines(out, "data directory"), 1) << out;
  }
}

// Both passes use the same directory. The first leaves Cash at 50 and the second sets it to 40
// before the kill, so reading 40 at the end shows that the killed game's write was kept.
TEST(DataDirLaunch, SecondGameOnTheSameDataDirectoryIsRefused) {
  Scratch s;
  const std::string dir = (s.path() / "data").string();
  for (bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "the first game killed" : "the first game quits");
    Game first({"--headless", "--script", "-", "--data-dir", dir}, baseEnv());
    ASSERT_GT(first.pid, 0);
    first.send("boot\npref set Cash int 40\necho ready\n");
    // Seeing "ready" means that boot and the write before it have run. Starting the second game
    // earlier would make it a race for the directory, and the kill could come before the write.
    ASSERT_NE(first.readUntil("ready").find("ready"), std::string::npos);

    Game second({"--headless", "--script", "-", "--data-dir", dir}, baseEnv());
    std::string refused;
    EXPECT_EQ(second.finish(&refused), 1);
    EXPECT_EQ(countLines(refused, "another game is already running on the data directory"), 1)
        << refused;

    if (crash) {
      ::kill(first.pid, SIGKILL);
      // SIGKILL is 9 on Linux, so finish() returns 137 here.
      EXPECT_EQ(first.finish(), 128 + SIGKILL);
    } else {
      first.send("pref set Cash int 50\n");
      EXPECT_EQ(first.finish(), 0);
    }
    // Free again, whichever way the first game ended; its writes are there.
    Game third({"--headless", "--script", "-", "--data-dir", dir}, baseEnv());
    third.send(std::string("boot\nexpect pref Cash int == ") + (crash ? "40" : "50") + "\n");
    std::string out;
    EXPECT_EQ(third.finish(&out), 0) << out;
  }
}

}  // namespace
