/*
 * Shows a posted line on the most recently enabled notice, found through live_, until update has
 * counted `left` down to zero.
 */
#include "platform/ui/notice.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pk {

void Notice::post(const std::string& text) {
  Log::info("notice: " + text);
  if (Notice* n = live_.get()) n->Show(text);
}

void Notice::Show(std::string text) {
  if (label) label->text = std::move(text);
  if (panel) panel->setActive(true);
  left = seconds;
}

void Notice::onEnable() {
  live_ = this;
  if (panel) panel->setActive(false);
}

void Notice::onDisable() {
  // Another notice may have taken over live_ since, and must stay registered.
  if (live_.get() == this) live_ = {};
}

void Notice::update() {
  if (left <= 0.0f) return;
  left -= Time::unscaledDeltaTime();
  if (left <= 0.0f && panel) panel->setActive(false);
}

}  // namespace pk
