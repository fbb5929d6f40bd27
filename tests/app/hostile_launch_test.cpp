// The game binary fed what is not a script or not a picture's place, and started on a data
// directory that killed writers left temporaries in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launched_game.h"

namespace {

namespace fs = std::filesystem;
using namespace pk_launch;

std::vector<std::string> withDataDir(const Scratch& s, std::vector<std::string> args) {
  args.push_back("--data-dir");
  args.push_back((s.path() / "data").string());
  return args;
}

// What is not a regular file is one error and exit 1, at once: never read to the end, never
// waited on.
TEST(HostileLaunch, AScriptThatIsNotARegularFileIsOneErrorAndExit1) {
  Scratch s;
  const fs::path fifo = s.path() / "script.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& script : {std::string("/dev/zero"), fifo.string()}) {
    Game game(withDataDir(s, {"--headless", "--script", script}), baseEnv());
    std::string out;
    EXPECT_EQ(game.finish(&out), 1) << out;
    EXPECT_EQ(countLines(out, "not a regular file: " + script), 1) << out;
  }
}

TEST(HostileLaunch, StandardInputWithoutLineEndsStopsAtTheLineCap) {
  Scratch s;
  Game game(withDataDir(s, {"--headless", "--script", "-"}), baseEnv());
  // The game stops reading at the cap and exits, so the rest of the flood meets a closed pipe.
  ::signal(SIGPIPE, SIG_IGN);
  const std::string flood = "# a comment line\n" + std::string(200 * 1024, '\0');
  for (std::size_t sent = 0; sent < flood.size();) {
    const ssize_t n = ::write(game.input, flood.data() + sent, flood.size() - sent);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string out;
  EXPECT_EQ(game.finish(&out), 1) << out;
  EXPECT_EQ(countLines(out, "line longer than 65536 bytes; the rest of the script is not read"), 1)
      << out;
  EXPECT_NE(out.find("0 passed, 1 failed"), std::string::npos) << out;
}

TEST(HostileLaunch, AScreenshotOntoADeviceIsOneErrorAndExit1) {
  Scratch s;
  Game game(withDataDir(s, {"--screenshot", "/dev/full", "--after", "0", "--size", "320x240"}),
            baseEnv());
  std::string out;
  EXPECT_EQ(game.finish(&out), 1) << out;
  EXPECT_EQ(countLines(out, "not a regular file: /dev/full"), 1) << out;
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is left in place";
}

// Temporaries of writers killed mid-replace are removed at the next start; the store, the
// settings and files that merely look alike stay.
TEST(HostileLaunch, DeadWritersTemporariesAreRemovedAtStart) {
  Scratch s;
  const fs::path data = s.path() / "data";
  fs::create_directories(data / ".dir.Ab12Cd");
  const std::vector<std::string> litter = {".iconLinkImage0.png.Ab12Cd",
                                           ".remote_config.json.x9Y8z7"};
  const std::vector<std::string> kept = {"settings.json", ".hidden", ".a.b", ".notes.txt.Ab12C"};
  for (const auto& name : litter) std::ofstream(data / name) << std::string(4096, 'x');
  for (const auto& name : kept) std::ofstream(data / name) << "{}";
  Game game(withDataDir(s, {"--headless", "--frames", "1"}), baseEnv());
  std::string out;
  EXPECT_EQ(game.finish(&out), 0) << out;
  for (const auto& name : litter) {
    EXPECT_FALSE(fs::exists(data / name)) << name;
    EXPECT_EQ(countLines(out, (data / name).string() + ", left by a writer that was stopped"), 1)
        << out;
  }
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
  EXPECT_TRUE(fs::is_directory(data / ".dir.Ab12Cd"));
}

// With no sound card the audio library's own complaints stay out of the output: the window's
// start says what happened in the game's lines only, at most one warning about the sound.
TEST(HostileLaunch, AWindowWithoutASoundCardPrintsOnlyTheGamesOwnLines) {
  Scratch s;
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen"};
  for (const char* keep : {"PATH", "HOME"})
    if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
  Game game(withDataDir(s, {}), env);
  const std::string out = game.readUntil("window:");
  ::kill(game.pid, SIGTERM);
  game.finish();
  ASSERT_NE(out.find("window:"), std::string::npos) << out;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    const bool ours = line.rfind("INFO: ", 0) == 0 || line.rfind("WARNING: ", 0) == 0 ||
                      line.rfind("ERROR: ", 0) == 0;
    EXPECT_TRUE(line.empty() || ours) << "not the game's line: " << line;
    start = end + 1;
  }
  EXPECT_LE(countLines(out, "WARNING: audio:"), 1) << out;
}

}  // namespace
