#pragma once
// The level selection: pick one of the four modes, then one of its ten levels. The chosen mode
// lives for the whole run; the chosen level number goes to the store before the level loads.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/selection/level_record_badges.h"

class LevelSelectionScript : public pk::Component {
 public:
  pk::Ref<pk::Object> Loading;
  pk::Ref<pk::Object> ModeSelection;
  std::vector<pk::Ref<pk::Button>> buttons;
  std::vector<pk::Ref<pk::Object>> Locks;
  pk::Ref<pk::AudioSource> buttonclick;
  static inline std::string currentModeName;
  static inline bool SkipModeSelection = false;
  pk::Ref<pk::Object> LevelsPanel;
  int currentModeNum = 0;
  std::vector<std::string> desertSprites;
  std::vector<std::string> forestSprites;
  std::vector<std::string> warehouseSprites;
  std::vector<std::string> shootingSprites;
  std::vector<std::string> tempSprites;
  static inline int customInterCall = 0;
  pk::Ref<pk::Object> customeInter;
  pk::Ref<pk::Text> LevelsTitle;            // over the level grid: which mode's levels these are
  pk::Ref<LevelRecordBadges> recordBadges;  // the buttons' medals and best times

  static constexpr int kLevelsPerMode = 10;

  void start() override;

  void SelectMode(std::string name);
  void SelectLevel(int CurrentLevel);
  void BackClicked();
  void LoadPreviousScene();
  void LoadFreeModeScene();
  void skipMoseSelection(bool status);
  int CheckModeNum();
  void LoadNextScene(std::string levelName);

  // What completing the level stored under mode + "Level" opens: the next one, when it was the
  // highest unlocked and below 10. Level results call this.
  static void UnlockNextLevel(const std::string& mode);

  static void describe(pk::TypeBuilder<LevelSelectionScript>& t);

 private:
  pk::Routine loadAfterWait(std::string levelName);
  pk::WaitSeconds wait{2.0f};  // made once, reused by every level load
};
