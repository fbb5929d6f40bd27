// click, press: a player's tap on a button, refused when a player could not make it (the button
// is hidden or not interactable, or a test ad covers the screen).
#include "platform/adsdk/ad_overlay.h"
#include "platform/automation/console_commands.h"
#include "platform/automation/console_members.h"
#include "platform/automation/console_paths.h"
#include "platform/automation/console_words.h"
#include "platform/automation/pressable_button.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"

namespace pk {
namespace {

void refuseUnderAnAd(const std::string& what) {
  if (AdOverlay::covering())
    throw ConsoleError{what + ": " + AdOverlay::describeScreen() +
                       " covers the screen (ad close or ad skip first)"};
}

}  // namespace

void runClick(ConsoleSession& s, const Words& w) {
  ResolvedPath r = resolvePath(s, w[1]);
  Object* o = objectOf(r.value);
  if (!o) throw ConsoleError{w[1] + " is not an object (" + formatValue(r.value) + ")"};
  auto* b = o->getComponent<Button>();
  if (!b) throw ConsoleError{w[1] + " (\"" + o->path() + "\") is not a button"};
  refuseUnderAnAd("click " + w[1]);
  if (!b->canBeClicked())
    throw ConsoleError{"button " + w[1] + " (\"" + o->path() + "\") is " +
                       (o->activeInHierarchy() ? "not interactable" : "hidden")};
  b->click();
}

// The first active, interactable button (in hierarchy order) bound to the operation.
void runPress(ConsoleSession& s, const Words& w) {
  auto dot = w[1].find('.');
  if (dot == std::string::npos) throw ConsoleError{"press: expected Type.Operation"};
  const std::string type = w[1].substr(0, dot), op = w[1].substr(dot + 1);
  const bool withArg = w.size() > 2;
  const std::string arg = joinWords(w, 2);
  refuseUnderAnAd("press " + w[1]);
  if (Button* b = pressableButton(s.engine().scenes(), type, op,
                                  withArg ? std::optional<std::string>(arg) : std::nullopt)) {
    b->click();
    return;
  }
  throw ConsoleError{"no active, interactable button calls " + w[1] + (withArg ? " " + arg : "")};
}

}  // namespace pk
