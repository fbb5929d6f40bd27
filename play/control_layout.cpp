/*
 * Keeps one layout root active at a time: start() swaps an out-of-range stored choice for 0, and
 * Show() checks its index again because it can also be called by name.
 */
#include "play/control_layout.h"

#include <string>

#include "platform/core/log.h"
#include "shell/progress/store_keys.h"

void ControlLayout::start() {
  const int stored = store_keys::read(store_keys::kControls);
  Show(stored >= 0 && static_cast<std::size_t>(stored) < layouts.size() ? stored : 0);
}

void ControlLayout::Show(int no) {
  // With no layouts even start()'s 0 is refused, and `shown` keeps its value.
  if (no < 0 || static_cast<std::size_t>(no) >= layouts.size()) {
    pk::Log::warning("ControlLayout: no layout " + std::to_string(no) + " (it has " +
                     std::to_string(layouts.size()) + ")");
    return;
  }
  for (std::size_t i = 0; i < layouts.size(); ++i)
    if (layouts[i]) layouts[i]->setActive(static_cast<int>(i) == no);
  shown = no;
}
