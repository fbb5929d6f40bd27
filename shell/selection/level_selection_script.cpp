#include "shell/selection/level_selection_script.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "shell/sound/sound_manager.h"

namespace {
void show(const pk::Ref<pk::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void LevelSelectionScript::start() {
  if (SoundManager* sound = SoundManager::Instance();
      sound && sound->MainMenuSound && !sound->MainMenuSound->isPlaying())
    sound->MainMenuSound->Play();
  pk::Audio::setListenerVolume(pk::Prefs::getFloat("sound", 0.0f));
  currentModeNum = 0;
  if (SkipModeSelection) {
    show(ModeSelection, false);
    show(LevelsPanel, true);
    SelectMode(currentModeName);
    currentModeNum = CheckModeNum();
    pk::Log::info("Mode Num : " + std::to_string(currentModeNum));
  } else {
    SelectMode("forest");
    currentModeNum = 1;
  }
  ++customInterCall;
  if (customInterCall >= 2) {
    show(customeInter, true);
    customInterCall = 0;
  }
}

int LevelSelectionScript::CheckModeNum() {
  int num = -1;
  const std::vector<std::string>* set = nullptr;
  if (currentModeName == "desert")
    num = 0, set = &desertSprites;
  else if (currentModeName == "forest")
    num = 1, set = &forestSprites;
  else if (currentModeName == "warehouse")
    num = 2, set = &warehouseSprites;
  else if (currentModeName == "Shooting")
    num = 3, set = &shootingSprites;
  if (set) tempSprites = *set;
  return num;
}

void LevelSelectionScript::SelectMode(std::string name) {
  currentModeName = std::move(name);
  currentModeNum = CheckModeNum();
  if (currentModeNum < 0)
    pk::Log::warning("LevelSelectionScript: unknown mode \"" + currentModeName + "\"");
  const int count = pk::Prefs::getInt(currentModeName + "ModeT_Levels", 1);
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
}

void LevelSelectionScript::SelectLevel(int CurrentLevel) {
  if (buttonclick) buttonclick->Play();
  pk::Prefs::setInt(currentModeName + "Level", CurrentLevel + 1);
  show(Loading, true);
  LoadNextScene(currentModeName == "Shooting" ? "ShootingLevel" : "GamePlay");
}

void LevelSelectionScript::LoadNextScene(std::string levelName) {
  startRoutine(loadAfterWait(std::move(levelName)));
}

pk::Routine LevelSelectionScript::loadAfterWait(std::string levelName) {
  co_await wait;
  pk::Engine::current()->scenes().loadScene(levelName);
}

void LevelSelectionScript::BackClicked() {
  show(Loading, true);
  invoke("LoadPreviousScene", 2.0f);
}

void LevelSelectionScript::LoadPreviousScene() {
  pk::Engine::current()->scenes().loadScene("CharacterSelection");
}

void LevelSelectionScript::LoadFreeModeScene() {
  pk::Engine::current()->scenes().loadScene("FreeMode");
}

void LevelSelectionScript::skipMoseSelection(bool status) { SkipModeSelection = status; }

void LevelSelectionScript::UnlockNextLevel(const std::string& mode) {
  const int a = pk::Prefs::getInt(mode + "ModeT_Levels", 1);
  const int b = pk::Prefs::getInt(mode + "Level", 0);
  if (a == b && b <= 9) pk::Prefs::setInt(mode + "ModeT_Levels", a + 1);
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
