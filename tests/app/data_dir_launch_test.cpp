// The game binary on data directories it cannot use, and two games on one data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launched_game.h"

namespace {

namespace fs = std::filesystem;
using namespace pk_launch;

TEST(DataDirLaunch, UnusableDataDirectoryStartsOnMemoryWithOneError) {
  Scratch s;
  // Longer than the 255 bytes that common Linux file systems allow for one name, so the directory
  // cannot be created.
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
  // Root passes these permission checks, so for root the two cases would not make the directory
  // unusable and are left out.
  if (::geteuid() != 0) {
    fs::create_directories(s.path() / "closed" / "in");
    // Replaces all the permission bits. Without the execute bit nothing below "closed" can be
    // reached, even though "in" already exists.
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
      // HOME is dropped only when the case brings its own. XDG_DATA_HOME goes in every case, since
      // by convention it takes precedence over HOME and would hide what the case sets up.
      const bool replaced = e.rfind("HOME=", 0) == 0 && !c.env.empty();
      if (!replaced && e.rfind("XDG_DATA_HOME=", 0) != 0) env.push_back(e);
    }
    env.insert(env.end(), c.env.begin(), c.env.end());
    std::vector<std::string> args = {"--headless", "--script", "-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Game game(args, env);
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

TEST(DataDirLaunch, SecondGameOnTheSameDataDirectoryIsRefused) {
  Scratch s;
  const std::string dir = (s.path() / "data").string();
  // Both rounds use the same directory. The first leaves Cash at 50, so the 40 expected after the
  // kill has to come from the value written in the second round.
  for (bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "the first game killed" : "the first game quits");
    Game first({"--headless", "--script", "-", "--data-dir", dir}, baseEnv());
    ASSERT_GT(first.pid, 0);
    first.send("boot\npref set Cash int 40\necho ready\n");
    // The echo comes after the pref is set, so the second game starts against one that is running,
    // and in the kill round the 40 is set before the signal.
    ASSERT_NE(first.readUntil("ready").find("ready"), std::string::npos);

    Game second({"--headless", "--script", "-", "--data-dir", dir}, baseEnv());
    std::string refused;
    EXPECT_EQ(second.finish(&refused), 1);
    EXPECT_EQ(countLines(refused, "another game is already running on the data directory"), 1)
        << refused;

    if (crash) {
      ::kill(first.pid, SIGKILL);
      // SIGKILL is 9, so the code is 137. It cannot be caught, so the game gets no chance to save
      // or release anything itself.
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
