// The opener hands a URL to the opener program as exactly one argument, never through a shell.
#include "platform/app/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/url_encode.h"
#include "platform/core/log.h"

namespace pk {
namespace {
namespace fs = std::filesystem;

// A small shell script stands in for the opener program and writes what it was given to the file
// "argv", which recorded() reads back. Tests in one process use the same folder name, so TearDown
// must remove it before the next test starts.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pk-url-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    recorder = dir / "recorder";
    // Writes its argument count, then each argument on its own line.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"" << (dir / "argv").string()
                            << "\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                            << (dir / "argv").string() << "\"; done\n";
    // The script can be spawned as a program only with the execute right.
    fs::permissions(recorder, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Returns an empty string when the script has not run, since there is no file to read.
  std::string recorded() {
    std::ifstream in(dir / "argv");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir, recorder;
};

TEST_F(UrlOpenerTest, HostileUrlsArriveAsOneUnchangedArgument) {
  const char* urls[] = {
      "https://example.com/p?a=1;echo $(id) `uname` | cat > /tmp/x",
      "market://details?id=com.game & rm -rf ~",
      "https://example.com/a b c",
  };
  for (const char* url : urls) {
    SpawnUrlOpener opener(recorder.string(), false);
    ASSERT_TRUE(opener.open(url)) << url;
    int status = 0;
    // The record is complete only once the script has exited, so it is read after the wait.
    ASSERT_EQ(waitpid(opener.lastChild(), &status, 0), opener.lastChild());
    EXPECT_EQ(recorded(), std::string("1\n") + url + "\n") << url;
  }
}

// Three calls fail, two for the URL and one for the program. Together they must log three lines.
TEST_F(UrlOpenerTest, RefusesWhatCouldReadAsAnOptionAndReportsAMissingProgram) {
  Log::setEcho(false);
  const auto mark = Log::cursor();
  SpawnUrlOpener opener(recorder.string(), false);
  EXPECT_FALSE(opener.open("--version"));
  EXPECT_FALSE(opener.open(""));
  SpawnUrlOpener missing((dir / "no-such-program").string(), false);
  EXPECT_FALSE(missing.open("https://example.com"));
  EXPECT_EQ(Log::since(mark).size(), 3u);
  Log::setEcho(true);
}

// Each refused URL gets a new opener, and a lastChild() of 0 shows that it started no process.
TEST_F(UrlOpenerTest, RefusesOtherSchemesAndControlCharactersBeforeSpawning) {
  Log::setEcho(false);
  using namespace std::string_literals;
  const std::string urls[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      // Everything after the NUL would be lost at the spawn.
      "https://example.com/ok\0file:///etc/passwd"s,
      "https://example.com/a\tb",
      "https://example.com/a\nERROR: forged",
  };
  for (const std::string& url : urls) {
    const auto mark = Log::cursor();
    SpawnUrlOpener opener(recorder.string(), false);
    EXPECT_FALSE(opener.open(url)) << url;
    EXPECT_EQ(opener.lastChild(), 0) << url;
    const auto lines = Log::since(mark);
    ASSERT_EQ(lines.size(), 1u) << url;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text.rfind("open URL: refused \"", 0), 0u) << lines[0].text;
    // A raw newline from the URL would let "ERROR: forged" stand on a line of its own, looking
    // like a separate log entry.
    EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << lines[0].text;
  }
  // Checked once after the loop: if any of the URLs had reached the script, its file would exist.
  EXPECT_FALSE(fs::exists(dir / "argv"));
  Log::setEcho(true);
}

// Letters, digits and "-", "_", ".", "~" pass unchanged. Every other byte here becomes % and two
// upper-case hex digits, so a space is %20 and not "+", and a two-byte UTF-8 character gives two
// escapes.
TEST(PercentEncode, OnlyUnreservedCharactersStay) {
  EXPECT_EQ(percentEncode("Parkour Course Studio"), "Parkour%20Course%20Studio");
  EXPECT_EQ(percentEncode("a&b=c/d?e#f"), "a%26b%3Dc%2Fd%3Fe%23f");
  EXPECT_EQ(percentEncode("$(id);`x`"), "%24%28id%29%3B%60x%60");
  EXPECT_EQ(percentEncode("A-z_0.9~"), "A-z_0.9~");
  EXPECT_EQ(percentEncode("\xC3\xA9"), "%C3%A9");
}

}  // namespace
}  // namespace pk
