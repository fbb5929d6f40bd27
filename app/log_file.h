#pragma once
// The log file of a run: parkour.log in the state directory, the two runs before it kept as
// parkour.log.1 and parkour.log.2 (older ones dropped). Opened once the data directory is this
// game's alone, so a second game cannot turn over the first one's log.
#include <cstdio>
#include <filesystem>

namespace pk {

class LogFile {
 public:
  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  // Turns the older logs over and starts a new one; a failure is a warning and the game runs on
  // with the log on stderr alone.
  bool open(const std::filesystem::path& stateDir);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
};

}  // namespace pk
