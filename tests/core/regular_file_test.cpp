/*
 * Checks reading a file whole into a string, with a result code and an error text for whatever
 * cannot be read. Each test creates its files in a private temporary directory, calls the reader
 * and compares result, text and output. The cases cover exact bytes, things that are not regular
 * files, the size cap and missing permission.
 */
#include "platform/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace pk {
namespace {
namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run in parallel apart. The removal below clears
    // leftovers of an earlier run that had the same id.
    dir_ = fs::temp_directory_path() /
           ("pk_regular_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(RegularFileTest, ReadsAWholeFileWithItsBytes) {
  // The zero byte is appended as a char because a string literal would end there; 0xff is never
  // valid in UTF-8. Both must come through unchanged.
  const std::string bytes = std::string("{\"a\":1}\n") + '\0' + "\xff tail";
  std::string out, error;
  EXPECT_EQ(readRegularFile(write("f.json", bytes), out, error), FileReadResult::Read);
  EXPECT_EQ(out, bytes);
  EXPECT_EQ(readRegularFile(write("empty", ""), out, error), FileReadResult::Read);
  EXPECT_EQ(out, "");
}

TEST_F(RegularFileTest, RefusesWhatIsNotARegularFile) {
  fs::create_directory(dir_ / "settings.json");
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    FileReadResult result;
    std::string error;
  };
  const Case cases[] = {
      {dir_ / "settings.json", FileReadResult::NotRegular, "is a directory, not a file"},
      // A FIFO with no writer: refused at once instead of blocking the game.
      {dir_ / "pipe", FileReadResult::NotRegular, "is a pipe, not a file"},
      {"/dev/null", FileReadResult::NotRegular, "is a device, not a file"},
      {dir_ / "absent", FileReadResult::Missing, "does not exist"},
      {dir_ / "absent" / "below", FileReadResult::Missing, "does not exist"},
  };
  for (const Case& c : cases) {
    // Starts filled, so the check below proves that a refused read clears the output.
    std::string out = "stale", error;
    EXPECT_EQ(readRegularFile(c.path, out, error), c.result) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(out, "") << c.path;
  }
}

TEST_F(RegularFileTest, RefusesAFileOverTheCap) {
  std::string out, error;
  const fs::path f = write("big", std::string(100, 'x'));
  // The cap is inclusive: 100 bytes fail against 99 and pass against 100.
  EXPECT_EQ(readRegularFile(f, out, error, 99), FileReadResult::TooLarge);
  EXPECT_EQ(error, "is larger than 99 bytes");
  EXPECT_EQ(out, "");
  EXPECT_EQ(readRegularFile(f, out, error, 100), FileReadResult::Read);
  EXPECT_EQ(out.size(), 100u);
}

TEST_F(RegularFileTest, ReportsAFileItCannotOpen) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path f = write("locked", "secret");
  // TearDown can still delete this file, since removal needs rights on the directory, not on the
  // file.
  fs::permissions(f, fs::perms::none);
  std::string out, error;
  EXPECT_EQ(readRegularFile(f, out, error), FileReadResult::Failed);
  EXPECT_EQ(error, "cannot be opened (Permission denied)");
}

}  // namespace
}  // namespace pk
