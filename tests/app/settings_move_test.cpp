// The move of an old data directory's settings.json where it cannot, or need not, be moved: the
// file is never lost. (The moves that succeed are run end to end by launch.player_dirs.)
#include "app/settings_move.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string rather than an error, so a
// settings file that got lost shows up as a plain mismatch against the expected text.
std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next line runs.
void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// Only data() exists after SetUp. config() is just a path, so a test can put a file or a directory
// there, or check that nothing made it.
class SettingsMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    root_ = fs::temp_directory_path() / ("pk_settings_move_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(data());
  }
  void TearDown() override {
    fs::remove_all(root_);
    Log::setEcho(true);
  }
  fs::path data() const { return root_ / "data"; }
  fs::path config() const { return root_ / "config"; }
  fs::path root_;
};

TEST_F(SettingsMoveTest, AConfigPlaceThatCannotBeMadeLeavesTheOldFileInPlace) {
  write(data() / "settings.json", "{\"a\": 1}");
  write(config(), "a file where the config directory should be");
  // Taken after the files are laid out and just before the move, so the single line expected below
  // comes from the move itself.
  const std::size_t from = Log::cursor();
  EXPECT_EQ(moveOldSettings(data(), config()), SettingsMove::Failed);
  EXPECT_EQ(read(data() / "settings.json"), "{\"a\": 1}");
  const auto lines = Log::since(from);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("stays in use"), std::string::npos) << lines[0].text;
}

TEST_F(SettingsMoveTest, ANewPlaceHoldingADirectoryIsNotReplaced) {
  write(data() / "settings.json", "{\"a\": 1}");
  fs::create_directories(config() / "settings.json");
  EXPECT_EQ(moveOldSettings(data(), config()), SettingsMove::Failed);
  EXPECT_EQ(read(data() / "settings.json"), "{\"a\": 1}");
  EXPECT_TRUE(fs::is_directory(config() / "settings.json"));
}

TEST_F(SettingsMoveTest, AnOldEntryThatIsNotAFileIsLeftAlone) {
  fs::create_directories(data() / "settings.json");
  EXPECT_EQ(moveOldSettings(data(), config()), SettingsMove::Failed);
  EXPECT_TRUE(fs::is_directory(data() / "settings.json"));
  EXPECT_FALSE(fs::exists(config() / "settings.json"));
}

TEST_F(SettingsMoveTest, OneDirectoryForBothMovesNothing) {
  write(data() / "settings.json", "{\"a\": 1}");
  EXPECT_EQ(moveOldSettings(data(), data()), SettingsMove::NothingToMove);
  // The trailing "." makes a path that compares unequal to data() though both name one directory,
  // so comparing the paths as written would not be enough.
  EXPECT_EQ(moveOldSettings(data(), root_ / "data" / "."), SettingsMove::NothingToMove);
  EXPECT_EQ(read(data() / "settings.json"), "{\"a\": 1}");
}

TEST_F(SettingsMoveTest, NoOldFileMovesNothingAndMakesNoConfigDirectory) {
  EXPECT_EQ(moveOldSettings(data(), config()), SettingsMove::NothingToMove);
  // SetUp never makes this directory, so finding it here would mean the call had made it.
  EXPECT_FALSE(fs::exists(config()));
}

}  // namespace
}  // namespace pk
