/*
 * Finds the first clickable button, in the order findAll lists them, with an onClick binding to
 * the given operation, or returns null.
 */
#include "platform/automation/pressable_button.h"

#include <vector>

#include "platform/core/codec.h"
#include "platform/core/registry.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"

namespace pk {

Button* pressableButton(const SceneManager& scenes, const std::string& type, const std::string& op,
                        const std::optional<std::string>& arg) {
  std::vector<Component*> buttons;
  scenes.findAll(*typeInfoOf<Button>(), buttons);
  for (Component* c : buttons) {
    auto* b = static_cast<Button*>(c);
    if (!b->canBeClicked()) continue;
    // Without arg, a binding to the operation is enough; with one, the binding must carry an
    // argument whose formatted text is identical.
    for (const Binding& bind : b->onClick)
      if (bind.calls(type, op) && (!arg || (bind.hasArg && formatValue(bind.arg) == *arg)))
        return b;
  }
  return nullptr;
}

}  // namespace pk
