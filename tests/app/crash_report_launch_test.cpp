// A crash of the game binary (a fatal signal) leaves a report in the state directory: the signal,
// the version, a backtrace and the log's last lines; the next start says where it is, once.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "launched_game.h"

namespace {

namespace fs = std::filesystem;
using namespace pk_launch;

// A file that cannot be opened gives an empty string, so a missing report fails the find checks
// below instead of stopping the test.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CrashReport, AFatalSignalWritesAReportAndTheNextStartSaysWhereOnce) {
  Scratch s;
  const std::string data = (s.path() / "data").string();
  // Both rounds share one data directory, so the second also shows that a new report replaces the
  // last-crash.txt of the first.
  for (int sig : {SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(sig);
    {
      Game game({"--headless", "--script", "-", "--data-dir", data}, baseEnv());
      ASSERT_GT(game.pid, 0);
      game.send("boot\nframes 2\necho ready for the crash\n");
      // Waits until the script has run this far, so that the signal meets a booted game.
      game.readUntil("ready for the crash");
      ASSERT_EQ(::kill(game.pid, sig), 0);
      std::string rest;
      // The exit code follows the shell's habit: on Linux SIGSEGV is 11 and gives 139, SIGABRT is
      // 6 and gives 134.
      EXPECT_EQ(game.finish(&rest), 128 + sig) << "the signal still ends the game";
      EXPECT_NE(rest.find("parkour crashed; a report was written to " + data + "/crash-report.txt"),
                std::string::npos)
          << rest;
    }
    const std::string report = readFile(s.path() / "data" / "crash-report.txt");
    EXPECT_NE(report.find("parkour crashed: signal " + std::to_string(sig)), std::string::npos)
        << report;
    EXPECT_NE(report.find("version: parkour "), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("last lines of the log:\nINFO: "), std::string::npos) << report;

    // The first start moves the report to last-crash.txt and says so; the second finds no
    // crash-report.txt and must stay quiet, though last-crash.txt is still there.
    for (const bool first : {true, false}) {
      Game next({"--headless", "--frames", "1", "--data-dir", data}, baseEnv());
      std::string out;
      EXPECT_EQ(next.finish(&out), 0) << out;
      EXPECT_EQ(countLines(out, "the last run crashed; its report is " + data + "/last-crash.txt"),
                first ? 1 : 0)
          << out;
    }
    EXPECT_FALSE(fs::exists(s.path() / "data" / "crash-report.txt"));
    EXPECT_EQ(readFile(s.path() / "data" / "last-crash.txt"), report);
  }
}

}  // namespace
