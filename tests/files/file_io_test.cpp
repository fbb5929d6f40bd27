// Whole-file reads, deletion, and the atomic replace that the promotion cache relies on.
#include "platform/files/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace pk {
namespace {
namespace fs = std::filesystem;

// Each test works in a scratch folder named after the process id, emptied before and removed
// after. The tests write through FileIO::replaceAtomically, then read back with readAll or look at
// the folder itself to see what a success, a refusal or a killed process leaves behind.
class FileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pk_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(FileIOTest, ReplaceWritesTheBytesExactlyAndLeavesNoTemporaryFile) {
  std::string error, back;
  // The explicit length keeps the zero byte; without it the string would end after "a". The 0xff
  // byte and the newline would show any text conversion.
  const std::string bytes("a\0b\xff\n", 5);
  // The first call creates the file and the second replaces an existing one, so both paths are
  // covered.
  ASSERT_TRUE(FileIO::replaceAtomically(path("f.json"), "old", error)) << error;
  ASSERT_TRUE(FileIO::replaceAtomically(path("f.json"), bytes, error)) << error;
  ASSERT_TRUE(FileIO::readAll(path("f.json"), back, error)) << error;
  EXPECT_EQ(back, bytes);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) ++entries, (void)e;
  EXPECT_EQ(entries, 1) << "the temporary file is renamed, never left beside";
}

TEST_F(FileIOTest, ReadErrorsAndCapsAreReported) {
  std::string error, out;
  EXPECT_FALSE(FileIO::readAll(path("missing"), out, error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  ASSERT_TRUE(FileIO::replaceAtomically(path("big"), std::string(100, 'x'), error));
  // The cap is inclusive: a file of 100 bytes is refused at 99 and read at 100.
  EXPECT_FALSE(FileIO::readAll(path("big"), out, error, 99));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(FileIO::readAll(path("big"), out, error, 100));
  EXPECT_FALSE(FileIO::readAll(dir.string(), out, error)) << "a directory is not a file";
  EXPECT_FALSE(FileIO::exists(dir.string()));
}

TEST_F(FileIOTest, ReplaceIntoAMissingDirectoryFailsAndChangesNothing) {
  std::string error;
  // Missing parent folders are not created; the call fails with a message.
  EXPECT_FALSE(FileIO::replaceAtomically(path("no/such/dir/f"), "x", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FileIOTest, RemoveIsTrueWhenTheFileIsGone) {
  std::string error;
  EXPECT_TRUE(FileIO::remove(path("never"), error)) << "nothing to delete is not a failure";
  ASSERT_TRUE(FileIO::replaceAtomically(path("f"), "x", error));
  EXPECT_TRUE(FileIO::exists(path("f")));
  EXPECT_TRUE(FileIO::remove(path("f"), error));
  EXPECT_FALSE(FileIO::exists(path("f")));
}

// A writer killed at any moment leaves the old file or the new one, never a mix: the child
// replaces the file with alternating contents of different sizes and reports each completed
// write through a pipe; the parent kills it after a random number of reports.
TEST_F(FileIOTest, AKilledWriterLeavesTheOldOrTheNewFile) {
  // Different letters and lengths make a mix visible: a partial write, or a short text followed by
  // the tail of the long one, equals neither string.
  const std::string a(200000, 'a'), b(70000, 'b');
  std::string error;
  ASSERT_TRUE(FileIO::replaceAtomically(path("cache.json"), a, error));
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      std::string err;
      for (int i = 0;; ++i) {
        // The file starts as a, so round 0 of the loop writes b and every replacement in a fresh
        // child alternates from there.
        FileIO::replaceAtomically(path("cache.json"), i % 2 ? a : b, err);
        // _exit leaves the child at once, without running the test framework's code or exit
        // handlers copied from the parent.
        if (::write(fds[1], "x", 1) != 1) ::_exit(0);
      }
    }
    ::close(fds[1]);
    const int reports = 1 + static_cast<int>(rng() % 6);
    char c;
    // Each byte stands for one finished call, so the kill comes after at least that many. The
    // parent has closed its own write end, so if the child dies early the read returns 0 and fails
    // instead of hanging.
    for (int i = 0; i < reports; ++i) ASSERT_EQ(::read(fds[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fds[0]);
    // The child has been killed and waited for by now, so nothing can change the file during the
    // read.
    std::string back;
    ASSERT_TRUE(FileIO::readAll(path("cache.json"), back, error)) << error;
    EXPECT_TRUE(back == a || back == b) << "round " << round << ": " << back.size() << " bytes";
  }
}

// A FIFO or a device in a file's place is refused at once: a read never waits for a writer, a
// replace never puts a plain file where the device was.
TEST_F(FileIOTest, NonRegularFilesAreRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  std::string error, out;
  EXPECT_FALSE(FileIO::readAll(path("fifo"), out, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  for (const std::string& target : {path("fifo"), dir.string()}) {
    error.clear();
    EXPECT_FALSE(FileIO::replaceAtomically(target, "x", error)) << target;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  struct stat st {};
  ASSERT_EQ(::stat(path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A disk that fills up mid-write (here: a file-size limit) fails the replace, keeps the old file
// and leaves no temporary behind.
TEST_F(FileIOTest, AWriteCutShortByAFullDiskFailsAndKeepsTheOldFile) {
  std::string error;
  ASSERT_TRUE(FileIO::replaceAtomically(path("shot.png"), "old", error));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string err;
    const bool ok = FileIO::replaceAtomically(path("shot.png"), std::string(200000, 'p'), err);
    ::_exit(!ok && !err.empty() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write must be reported as a failure";
  std::string back;
  ASSERT_TRUE(FileIO::readAll(path("shot.png"), back, error)) << error;
  EXPECT_EQ(back, "old");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) ++entries, (void)e;
  EXPECT_EQ(entries, 1) << "no temporary left beside";
}

TEST(FileIONames, ReplaceTemporariesAreRecognisedByTheirShape) {
  struct Case {
    const char* name;
    bool temporary;
  };
  const Case cases[] = {
      {".icon0.png.Ab12Cd", true}, {".a.000000", true},          {"icon0.png.Ab12Cd", false},
      {".icon0.png.Ab12C", false}, {".icon0.png.Ab1-Cd", false}, {"..Ab12Cd", false},
      {".hidden", false},          {"prefs.db", false},          {".icon0.pngXAb12Cd", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileIO::isReplaceTemporaryName(c.name), c.temporary) << c.name;
}

}  // namespace
}  // namespace pk
