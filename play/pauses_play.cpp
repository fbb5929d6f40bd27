/*
 * Counts the dialogs holding the level, so time runs again only when the last of them closes.
 */
#include "play/pauses_play.h"

#include "platform/core/time.h"
#include "play/game_play_script.h"

void PausesPlay::onEnable() {
  if (holding || !GamePlayScript::levelRunning()) return;
  holding = true;
  ++holders_;
  pk::Time::setTimeScale(0.0f);
}

void PausesPlay::onDisable() {
  if (!holding) return;
  holding = false;
  if (--holders_ == 0) pk::Time::setTimeScale(1.0f);
}
