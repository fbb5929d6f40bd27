#pragma once
// Older games kept the player's settings.json in the data directory; it now lives in the config
// directory. The first start that finds one there moves it, and a crash at any moment leaves it
// in one place or the other, never in neither:
//   - on one filesystem the move is a single rename;
//   - across filesystems the bytes are written atomically to the new place first and the old
//     file removed after, so a crash between the two leaves two equal copies, which the next
//     start settles by removing the old one.
// When both places already hold different files the player's newer one (config) is used and the
// old one is renamed to settings.json.unmoved beside where it was, never deleted.
#include <filesystem>

namespace pk {

enum class SettingsMove {
  NothingToMove,  // no settings.json in the data directory (or both places are one)
  Moved,
  OldCopyRemoved,  // an equal copy was already in place
  KeptAside,       // both differed: the old one is now settings.json.unmoved
  Failed,          // logged; the old file is where it was
};

SettingsMove moveOldSettings(const std::filesystem::path& dataDir,
                             const std::filesystem::path& configDir);

}  // namespace pk
