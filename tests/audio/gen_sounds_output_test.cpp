// The generated clips: every listed file is a valid 16-bit mono WAV of the listed length, the
// names the game plays are there, the music loops without a seam, and a rerun is byte-identical.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "platform/audio/wav_file.h"
#include "tests/audio/audio_test_support.h"

// Passed on to the started tool, which so runs with this process's environment.
extern char** environ;

namespace pk::test {
namespace {

const std::filesystem::path kGenerated = GENERATED_AUDIO_DIR;

// Parsing does not throw: a file that is missing or is not JSON comes back as a discarded value,
// which the is_object() check in the caller then catches.
nlohmann::json clipList(const std::filesystem::path& dir) {
  std::ifstream in(dir / "clips.json");
  EXPECT_TRUE(in) << "no clips.json in " << dir;
  return nlohmann::json::parse(in, nullptr, false);
}

// Stream buffer iterators copy every byte, including those that formatted reading would skip as
// white space.
std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Assumes a header of exactly 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the
// data chunk's head. A file of 244 bytes gives 100 samples. The file must have at least 44 bytes,
// as the unsigned subtraction would wrap round below that.
std::vector<std::int16_t> samples(const std::filesystem::path& file) {
  const std::string bytes = fileBytes(file);
  std::vector<std::int16_t> out((bytes.size() - 44) / 2);
  std::memcpy(out.data(), bytes.data() + 44, out.size() * 2);  // the writer's layout; x86 is LE
  return out;
}

TEST(GeneratedSounds, EveryListedClipIsAValidWavOfItsListedLength) {
  const nlohmann::json list = clipList(kGenerated);
  ASSERT_TRUE(list.is_object() && list["clips"].is_array()) << list.dump();
  std::set<std::string> names;
  const std::regex snake("[a-z][a-z0-9_]*");
  for (const auto& clip : list["clips"]) {
    const std::string name = clip.at("name");
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::regex_match(name, snake));
    EXPECT_TRUE(names.insert(name).second) << "listed twice";
    const std::string file = clip.at("file");
    EXPECT_EQ(file, name + ".wav");
    std::string error;
    const auto info = readWavInfo(kGenerated / file, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->format, 1);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_TRUE(info->sampleRate == 44100 || info->sampleRate == 22050) << info->sampleRate;
    // One sample at 44100 Hz lasts about 0.000023 s, far more than this tolerance, so a clip that
    // is off by a single sample fails.
    EXPECT_NEAR(info->seconds(), clip.at("seconds").get<double>(), 1e-6);
    const std::string bytes = fileBytes(kGenerated / file);
    // Guards the copy from the header and the call to samples() below, both of which need the full
    // header.
    ASSERT_GE(bytes.size(), 44u);
    std::uint32_t riffSize = 0;
    std::memcpy(&riffSize, bytes.data() + 4, 4);
    // The field counts what follows it, not the 8 bytes of the tag and itself: 236 for a file of
    // 244 bytes.
    EXPECT_EQ(riffSize, bytes.size() - 8) << "RIFF size field";
    // Not silent, and not clipped hard against full scale.
    int peak = 0;
    // Widened to int, the lowest sample, -32768, gives 32768 and fails the upper limit below.
    for (std::int16_t s : samples(kGenerated / file)) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32767);
  }
  // The list may hold more clips than these; only a missing one is an error.
  for (const char* needed :
       {"music_loop", "button_click", "counter_tick", "jump", "hurt", "pick_up", "paused", "panel",
        "action", "footstep", "land", "pistol_shot", "level_complete", "level_failed"}) {
    EXPECT_TRUE(names.count(needed)) << "missing clip " << needed;
  }
}

TEST(GeneratedSounds, MusicLoopsWithoutASeam) {
  const auto music = samples(kGenerated / "music_loop.wav");
  std::string error;
  const auto info = readWavInfo(kGenerated / "music_loop.wav", error);
  ASSERT_TRUE(info) << error;
  EXPECT_GE(info->seconds(), 8.0);
  EXPECT_LE(info->seconds(), 16.0);
  int largestStep = 0;
  for (std::size_t i = 1; i < music.size(); ++i)
    largestStep = std::max(largestStep, std::abs(int(music[i]) - int(music[i - 1])));
  // When the clip repeats, its last sample is followed by its first. That step may be at most a
  // quarter of the largest step inside the clip: with a largest step of 4000, up to 1000 passes.
  const int seam = std::abs(int(music.front()) - int(music.back()));
  EXPECT_LE(seam, largestStep / 4) << "jump between the end and the start";
}

TEST(GeneratedSounds, RerunGivesIdenticalFiles) {
  ScratchDir dir;
  // The strings are kept in named variables because argv only points into them.
  const std::string exe = GEN_SOUNDS_EXE;
  const std::string out = dir.path().string();
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(out.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit code means something only if the tool ended by itself, so WIFEXITED is asked first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const nlohmann::json list = clipList(kGenerated);
  EXPECT_EQ(clipList(dir.path()), list);
  for (const auto& clip : list["clips"]) {
    const std::string file = clip.at("file");
    // Compared inside EXPECT_TRUE so that a failure prints the file's name and not two whole
    // binary files.
    EXPECT_TRUE(fileBytes(dir / file) == fileBytes(kGenerated / file)) << file << " differs";
  }
}

TEST(GeneratedSounds, ToolFailsCleanlyOnAnUnwritableFolder) {
  ScratchDir dir;
  // A path below a regular file cannot be created by any user, root included, so this does not
  // depend on who runs the tests.
  writeBytes(dir / "blocker", "a file where the folder should be");
  const std::string exe = GEN_SOUNDS_EXE;
  const std::string out = (dir / "blocker").string() + "/audio";
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(out.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output on the tool's stderr is dropped, since this run is meant to fail.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The tool must end by itself with code 1; ending by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace pk::test
