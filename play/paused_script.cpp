/*
 * Ticks one mark among the pause panel's choices, from the store at start or on demand through
 * ActiveTick.
 */
#include "play/paused_script.h"

#include "platform/core/log.h"
#include "shell/progress/store_keys.h"

void PausedScript::start() {
  const int choice = store_keys::read(store_keys::kControls);
  if (choice < 0 || choice > 2) return;
  // No other tick is cleared here.
  if (static_cast<std::size_t>(choice) < Ticks.size() && Ticks[static_cast<std::size_t>(choice)])
    Ticks[static_cast<std::size_t>(choice)]->setActive(true);
}

void PausedScript::ActiveTick(int no) {
  // Cleared before the range check, so a number outside the list leaves no mark ticked.
  for (auto& tick : Ticks)
    if (tick) tick->setActive(false);
  if (no < 0 || static_cast<std::size_t>(no) >= Ticks.size()) {
    pk::Log::warning("PausedScript: no tick " + std::to_string(no) + " (it has " +
                     std::to_string(Ticks.size()) + ")");
    return;
  }
  if (Ticks[static_cast<std::size_t>(no)]) Ticks[static_cast<std::size_t>(no)]->setActive(true);
}
