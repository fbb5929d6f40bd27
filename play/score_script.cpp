/*
 * Counts a removal as a loss unless `hit` was set beforehand.
 */
#include "play/score_script.h"

#include "play/shooting_handler.h"

void ScoreScript::onDestroy() {
  if (hit) return;
  if (shootingHandler* handler = shootingHandler::instance.get()) handler->TargetLost();
}
