#pragma once
// Where a player's files go. By default the desktop's places: progress and downloads in
// $XDG_DATA_HOME/parkour, the player's settings.json in $XDG_CONFIG_HOME/parkour, the log and
// crash reports in $XDG_STATE_HOME/parkour (each falling back to its usual place under $HOME).
// With --data-dir all three are that one directory, as tests and portable runs want.
#include <filesystem>

namespace pk {

struct PlayerDirs {
  std::filesystem::path data;    // the store, downloaded files, the directory's lock
  std::filesystem::path config;  // settings.json
  std::filesystem::path state;   // parkour.log, crash reports
};

// `dataDirOption` is --data-dir (empty when not given).
PlayerDirs playerDirs(const std::filesystem::path& dataDirOption);

}  // namespace pk
