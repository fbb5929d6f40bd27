#include "shell/selection/menu_runner.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/common/screen_parts.h"
#include "shell/progress/store_keys.h"
#include "shell/selection/skin_selection.h"
#include "shell/selection/skin_selection1.h"

void MenuRunner::start() {
  // Wide: the stored number may be at either end of the int range.
  const long long stored = store_keys::read(store_keys::kSelectedCharacterOnScreen);
  runner = 0;
  if (screen::inRange(Runners.size(), stored - 1))
    runner = static_cast<int>(stored - 1);
  else
    pk::Log::warning("MenuRunner: \"SelectedCharacter\" " + std::to_string(stored) +
                     " is not one of the " + std::to_string(Runners.size()) +
                     " runners; showing the first");
  const pk::Object* source = screen::at(Runners, runner);
  if (!source) {
    pk::Log::error("MenuRunner: no runner template to show");
    return;
  }
  pk::Object* copy = pk::Engine::current()->instantiate(*source, &object());
  copy->setLocalPosition({0.0f, 0.0f, 0.0f});
  copy->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
  Shown = copy;
  if (auto* a = copy->getComponent<pk::Animator>()) a->setEnabled(false);

  // The outfit of this runner's own set, whichever outfit panel was opened last; the copy's skin
  // components would read the last panel's set at their start, so they are stopped first.
  const std::string* set = screen::at(OutfitSets, runner);
  outfit = set ? pk::Prefs::getInt(store_keys::selectedTexture(*set),
                                   store_keys::kSelectedTextureDefault)
               : 0;
  if (auto* s = copy->getComponent<SkinSelection>()) {
    s->setEnabled(false);
    s->_skinNum = outfit;
    s->SelectSkin(outfit);
  }
  if (auto* s = copy->getComponent<SkinSelection1>()) {
    s->setEnabled(false);
    s->_skinNum = outfit;
    s->SelectSkin(outfit);
  }
}

void MenuRunner::describe(pk::TypeBuilder<MenuRunner>& t) {
  t.field("Runners", &MenuRunner::Runners)
      .field("OutfitSets", &MenuRunner::OutfitSets)
      .field("Shown", &MenuRunner::Shown)
      .field("runner", &MenuRunner::runner)
      .field("outfit", &MenuRunner::outfit);
}
