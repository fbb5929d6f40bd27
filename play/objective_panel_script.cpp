/*
 * Fills and opens the objective panel. Both public calls hand an index to showEntry, which turns
 * the panel on and then writes the chosen text. start() must run before ShowObjectiveTextSecond,
 * as it reads the stored level that call counts from.
 */
#include "play/objective_panel_script.h"

#include "platform/core/log.h"
#include "shell/progress/store_keys.h"

void ObjectivePanelScript::start() {
  instance = this;
  curentLevel = store_keys::read(store_keys::kCLevel);
}

void ObjectivePanelScript::onDestroy() {
  // A panel that started later may already hold `instance`, so only the current holder clears it.
  if (instance.get() == this) instance = {};
}

void ObjectivePanelScript::showEntry(int index, const char* why) {
  if (objectiveDial) objectiveDial->setActive(true);
  std::string text;
  if (index >= 0 && static_cast<std::size_t>(index) < ObjTexts.size()) {
    text = ObjTexts[static_cast<std::size_t>(index)];
  } else {
    // An index outside the list leaves the panel open with an empty text.
    pk::Log::warning(std::string("ObjectivePanelScript: no objective ") + std::to_string(index) +
                     " (" + why + "; the list has " + std::to_string(ObjTexts.size()) +
                     "); showing none");
  }
  if (ObjectiveText) ObjectiveText->text = std::move(text);
}

void ObjectivePanelScript::ShowObjectiveText(int no) { showEntry(no, "asked for"); }

void ObjectivePanelScript::ShowObjectiveTextSecond(int) {
  // The argument is ignored. Level 1 shows entry 0, while 0 gives -1 and so the warning.
  showEntry(curentLevel - 1, "from the stored C_Level");
}

void ObjectivePanelScript::describe(pk::TypeBuilder<ObjectivePanelScript>& t) {
  t.field("ObjTexts", &ObjectivePanelScript::ObjTexts)
      .field("objectiveDial", &ObjectivePanelScript::objectiveDial)
      .field("ObjectiveText", &ObjectivePanelScript::ObjectiveText)
      .field("helpText", &ObjectivePanelScript::helpText)
      .staticField("objectiveno", &ObjectivePanelScript::objectiveno)
      .staticField("instance", &ObjectivePanelScript::instance)
      .field("curentLevel", &ObjectivePanelScript::curentLevel)
      .op("ShowObjectiveText", &ObjectivePanelScript::ShowObjectiveText)
      .op("ShowObjectiveTextSecond", &ObjectivePanelScript::ShowObjectiveTextSecond);
}
