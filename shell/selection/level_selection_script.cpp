/*
 * Runs the level selection screen: a mode choice fills the level grid, and a level choice is
 * stored before its scene loads. SelectMode sets the static currentModeName, has CheckModeNum pick
 * the button sprites, then opens as many buttons as the store says are unlocked. SelectLevel
 * writes the chosen number, shows the loading object and hands the scene name to a routine that
 * loads it after a wait. UnlockNextLevel later compares that stored number with the unlocked
 * count, so SelectLevel must have written it under the same mode.
 */
#include "shell/selection/level_selection_script.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "shell/common/scene_flow.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/game_modes.h"
#include "shell/progress/store_keys.h"
#include "shell/sound/sound_manager.h"

using screen::show;

void LevelSelectionScript::start() {
  if (SoundManager* sound = SoundManager::Instance();
      sound && sound->MainMenuSound && !sound->MainMenuSound->isPlaying())
    sound->MainMenuSound->Play();
  pk::Audio::setListenerVolume(store_keys::read(store_keys::kSound));
  currentModeNum = 0;
  if (SkipModeSelection) {
    show(ModeSelection, false);
    show(LevelsPanel, true);
    // The name is passed by value, so SelectMode gets its own copy and can move it back into the
    // same static.
    SelectMode(currentModeName);
    currentModeNum = CheckModeNum();
    pk::Log::info("Mode Num : " + std::to_string(currentModeNum));
  } else {
    SelectMode("forest");
    currentModeNum = 1;
  }
  // The counter is static, so it outlives this component and counts visits to the screen. From 0,
  // the first start makes it 1 and shows nothing; the second makes it 2, shows the object and goes
  // back to 0.
  ++customInterCall;
  if (customInterCall >= 2) {
    show(customeInter, true);
    customInterCall = 0;
  }
}

// Besides returning the number, this copies the mode's sprites into tempSprites, which SelectMode
// then reads. An unknown name gives -1 and leaves tempSprites as it was.
int LevelSelectionScript::CheckModeNum() {
  const GameMode* mode = findGameMode(currentModeName);
  if (!mode) return -1;
  // In mode-number order, as the table numbers them.
  const std::vector<std::string>* sets[] = {&desertSprites, &forestSprites, &warehouseSprites,
                                            &shootingSprites};
  // A mode added to the table without a sprite set here stops the build. Only the count is
  // checked: the numbers must also stay within 0 to 3, as they index this array.
  static_assert(std::size(sets) == kGameModes.size());
  tempSprites = *sets[mode->number];
  return mode->number;
}

void LevelSelectionScript::SelectMode(std::string name) {
  currentModeName = std::move(name);
  currentModeNum = CheckModeNum();
  if (currentModeNum < 0)
    pk::Log::warning("LevelSelectionScript: unknown mode \"" + currentModeName + "\"");
  if (const GameMode* mode = findGameMode(currentModeName); mode && LevelsTitle)
    LevelsTitle->text = std::string(mode->title);
  // With a stored count of 3, buttons 0 to 2 become interactable and lose their locks, and the
  // rest stay locked. A count of zero or less opens none, and one above the grid's size opens the
  // whole grid.
  const int count = pk::Prefs::getInt(store_keys::unlockedLevels(currentModeName),
                                      store_keys::kUnlockedLevelsDefault);
  // Everything is locked first, so nothing stays open from a mode shown earlier. A button beyond
  // the sprite list keeps the image it has.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    pk::Button* b = buttons[i].get();
    if (!b) continue;
    if (auto* img = b->getComponent<pk::Image>(); img && i < tempSprites.size())
      img->sprite = tempSprites[i];
    b->interactable = false;
    if (i < Locks.size()) show(Locks[i], true);
  }
  for (int i = 0; i < count && static_cast<std::size_t>(i) < buttons.size(); ++i) {
    if (buttons[static_cast<std::size_t>(i)])
      buttons[static_cast<std::size_t>(i)]->interactable = true;
    if (static_cast<std::size_t>(i) < Locks.size()) show(Locks[static_cast<std::size_t>(i)], false);
  }
  // Comes after the loops above, which set the buttons by unlock count alone and would overwrite
  // an earlier change to them.
  if (recordBadges) recordBadges->Refresh(currentModeName);
}

void LevelSelectionScript::SelectLevel(int CurrentLevel) {
  if (CurrentLevel < 0 || CurrentLevel >= kLevelsPerMode) {
    // The buttons pass 0 to 9; anything else names no level (and may not fit the stored int).
    pk::Log::warning("LevelSelectionScript: no level index " + std::to_string(CurrentLevel));
    return;
  }
  // Buttons count from 0 and levels from 1: index 4 is level 5, here and in the store. The result
  // is not needed, as the level loads either way.
  if (recordBadges) recordBadges->watchLevel(currentModeName, CurrentLevel + 1);
  if (buttonclick) buttonclick->Play();
  pk::Prefs::setInt(store_keys::modeLevel(currentModeName), CurrentLevel + 1);
  show(Loading, true);
  // An unknown mode falls back to the scene of the table's first entry.
  const GameMode* mode = findGameMode(currentModeName);
  LoadNextScene(std::string(mode ? mode->levelScene : kGameModes[0].levelScene));
}

void LevelSelectionScript::LoadNextScene(std::string levelName) {
  startRoutine(loadAfterWait(std::move(levelName)));
}

// The name is taken by value so that the routine keeps its own copy across the wait; a reference
// could outlive the caller's string.
pk::Routine LevelSelectionScript::loadAfterWait(std::string levelName) {
  co_await wait;
  scene_flow::load(levelName);
}

void LevelSelectionScript::BackClicked() {
  show(Loading, true);
  // The method is named by a string, so the compiler will not notice if it is renamed.
  invoke("LoadPreviousScene", 2.0f);
}

void LevelSelectionScript::LoadPreviousScene() {
  scene_flow::load(scene_flow::kCharacterSelection);
}

void LevelSelectionScript::LoadFreeModeScene() { scene_flow::load(scene_flow::kFreeMode); }

void LevelSelectionScript::skipMoseSelection(bool status) { SkipModeSelection = status; }

// Only finishing the highest unlocked level opens another. With 3 unlocked, finishing level 3
// stores 4, while replaying level 2 changes nothing; level 10 has no next one.
void LevelSelectionScript::UnlockNextLevel(const std::string& mode) {
  const std::string unlocked = store_keys::unlockedLevels(mode);
  const int a = pk::Prefs::getInt(unlocked, store_keys::kUnlockedLevelsDefault);
  const int b = pk::Prefs::getInt(store_keys::modeLevel(mode), store_keys::kModeLevelDefault);
  // Levels are numbered from 1: a lower stored number (damaged data) opens nothing.
  if (a == b && b >= 1 && b <= 9) pk::Prefs::setInt(unlocked, a + 1);
}

void LevelSelectionScript::describe(pk::TypeBuilder<LevelSelectionScript>& t) {
  t.field("Loading", &LevelSelectionScript::Loading)
      .field("ModeSelection", &LevelSelectionScript::ModeSelection)
      .field("buttons", &LevelSelectionScript::buttons)
      .field("Locks", &LevelSelectionScript::Locks)
      .field("buttonclick", &LevelSelectionScript::buttonclick)
      .staticField("currentModeName", &LevelSelectionScript::currentModeName)
      .staticField("SkipModeSelection", &LevelSelectionScript::SkipModeSelection)
      .field("LevelsPanel", &LevelSelectionScript::LevelsPanel)
      .field("currentModeNum", &LevelSelectionScript::currentModeNum)
      .field("desertSprites", &LevelSelectionScript::desertSprites)
      .field("forestSprites", &LevelSelectionScript::forestSprites)
      .field("warehouseSprites", &LevelSelectionScript::warehouseSprites)
      .field("shootingSprites", &LevelSelectionScript::shootingSprites)
      .field("tempSprites", &LevelSelectionScript::tempSprites)
      .staticField("customInterCall", &LevelSelectionScript::customInterCall)
      .field("customeInter", &LevelSelectionScript::customeInter)
      .field("LevelsTitle", &LevelSelectionScript::LevelsTitle)
      .field("recordBadges", &LevelSelectionScript::recordBadges)
      .op("SelectMode", &LevelSelectionScript::SelectMode)
      .op("SelectLevel", &LevelSelectionScript::SelectLevel)
      .op("BackClicked", &LevelSelectionScript::BackClicked)
      .op("LoadPreviousScene", &LevelSelectionScript::LoadPreviousScene)
      .op("LoadFreeModeScene", &LevelSelectionScript::LoadFreeModeScene)
      .op("skipMoseSelection", &LevelSelectionScript::skipMoseSelection)
      .op("CheckModeNum", &LevelSelectionScript::CheckModeNum)
      .op("LoadNextScene", &LevelSelectionScript::LoadNextScene)
      .op("UnlockNextLevel", &LevelSelectionScript::UnlockNextLevel);
}
