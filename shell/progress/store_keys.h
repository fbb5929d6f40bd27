#pragma once
// Every preference-store key of the game, each with the default its reader names. Where readers
// of one key name different defaults, each reader has its own constant. Composed keys are plain
// concatenations with no separator, numbers in decimal.
#include <string>
#include <string_view>

#include "platform/store/prefs.h"

namespace store_keys {

struct IntKey {
  std::string_view name;
  int byDefault;
};
struct FloatKey {
  std::string_view name;
  float byDefault;
};
struct StringKey {
  std::string_view name;
  std::string_view byDefault;
};

inline int read(const IntKey& k) { return pk::Prefs::getInt(k.name, k.byDefault); }
inline float read(const FloatKey& k) { return pk::Prefs::getFloat(k.name, k.byDefault); }
inline std::string read(const StringKey& k) { return pk::Prefs::getString(k.name, k.byDefault); }

// The cash balance; changed only by adding or subtracting through DatabaseManager.
inline constexpr IntKey kCash{"Cash", 0};
// Index + 1 of the chosen character. The character screen falls back on the first character;
// the level's spawner trusts the scene flow to have written it.
inline constexpr IntKey kSelectedCharacterOnScreen{"SelectedCharacter", 1};
inline constexpr IntKey kSelectedCharacterInLevel{"SelectedCharacter", 0};
// Texture-set prefix of the outfit panel opened last.
inline constexpr StringKey kSkinPref{"SkinPref", ""};
// Master volume, 0 to 1; the first main-menu start writes 1.
inline constexpr FloatKey kSound{"sound", 0.0f};
// First-run marker: 1 once the main menu has started.
inline constexpr IntKey kFirstRun{"g", 0};
// 1 once the player accepted the privacy policy.
inline constexpr IntKey kPrivacy{"Privacy", 0};
// 1 once the player followed the rate link.
inline constexpr IntKey kAlreadyRated{"AlreadyRated", 0};
// Control-scheme choice the pause panel ticks (nothing writes it).
inline constexpr IntKey kControls{"Controls", 0};
// When the on-screen controls show: 0 from the first touch (automatic), 1 always, 2 never.
inline constexpr IntKey kTouchControls{"TouchControls", 0};
// The Controls panel's choices. Each key binding is stored by its move's name ("KeyJump") as the
// key's name ("Space"); a missing or unknown one keeps the default key.
inline std::string keyBinding(std::string_view action) { return "Key" + std::string(action); }
inline constexpr FloatKey kMusicVolume{"MusicVolume", 1.0f};
inline constexpr FloatKey kEffectsVolume{"EffectsVolume", 1.0f};
inline constexpr FloatKey kLookSensitivity{"LookSensitivity", 1.0f};
inline constexpr IntKey kInvertY{"InvertY", 0};
inline constexpr IntKey kFullscreen{"Fullscreen", 0};
inline constexpr IntKey kVsync{"Vsync", 0};
// Read by the objective panel (nothing writes it).
inline constexpr IntKey kCLevel{"C_Level", 0};
// Set each time the end-of-level interstitial sequence starts (nothing reads it).
inline constexpr std::string_view kAdsShow = "AdsShow";
// Written after a rewarded video of the second network paid out (nothing reads it).
inline constexpr std::string_view kRewardedNote = "a";

// "Character" + N + "Status": 1 when character N is owned.
inline constexpr int kCharacterStatusDefault = 0;
inline std::string characterStatus(int n) { return "Character" + std::to_string(n) + "Status"; }

// Texture-set prefix + N + "Status": 1 when outfit N of that set is owned.
inline constexpr int kTextureStatusDefault = 0;
inline std::string textureStatus(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n) + "Status";
}

// "Selected" + prefix: index of the outfit chosen for that character.
inline constexpr int kSelectedTextureDefault = 0;
inline std::string selectedTexture(std::string_view prefix) {
  return "Selected" + std::string(prefix);
}

// Mode + "Level": the level of that mode to be played next. The level spawner falls back on
// level 1; every other reader on 0.
inline constexpr int kModeLevelInSpawner = 1;
inline constexpr int kModeLevelDefault = 0;
inline std::string modeLevel(std::string_view mode) { return std::string(mode) + "Level"; }

// Mode + "ModeT_Levels": how many levels of the mode are unlocked; level 1 always is.
inline constexpr int kUnlockedLevelsDefault = 1;
inline std::string unlockedLevels(std::string_view mode) {
  return std::string(mode) + "ModeT_Levels";
}

// "GetWatchVideo" + N: videos watched toward store offer N.
inline constexpr int kWatchedVideosDefault = 0;
inline std::string watchedVideos(int n) { return "GetWatchVideo" + std::to_string(n); }

// A level's record, per mode and level (mode + N + suffix, e.g. "forest3BestTime"): the best
// time in hundredths of a second from the start button to the goal (0 = no finished run yet),
// the best points of a finished run, the best medal won (0 none, 1 bronze, 2 silver, 3 gold) and
// the best run itself as a run file in base64 (adventure modes only). The shooting range keeps
// its best score under BestPoints. All four are written in the payout's transaction.
inline constexpr int kNoRecord = 0;
inline std::string recordKey(std::string_view mode, int level, std::string_view what) {
  return std::string(mode) + std::to_string(level) + std::string(what);
}
inline std::string bestTime(std::string_view mode, int level) {
  return recordKey(mode, level, "BestTime");
}
inline std::string bestPoints(std::string_view mode, int level) {
  return recordKey(mode, level, "BestPoints");
}
inline std::string bestMedal(std::string_view mode, int level) {
  return recordKey(mode, level, "Medal");
}
inline std::string bestRun(std::string_view mode, int level) {
  return recordKey(mode, level, "BestRun");
}
// 1 (default) = a ghost of the best run (or of the bot's) runs beside the player.
inline constexpr IntKey kGhosts{"Ghosts", 1};

}  // namespace store_keys
