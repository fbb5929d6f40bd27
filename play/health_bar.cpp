/*
 * Polls the selected player's controller, kept once found, and compares its health with the last
 * value shown; a fall also starts a countdown whose remainder sets the flash's alpha.
 */
#include "play/health_bar.h"

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "play/runner_hooks.h"
#include "shell/level/character_manager.h"

void HealthBar::start() {
  if (bar) bar->setActive(false);
  setFlash(0.0f);
}

void HealthBar::update() {
  if (!runner_) {
    pk::Object* player = CharacterManager::SelectedPlayer.get();
    if (player) runner_ = player->getComponent<pk::ThirdPersonController>();
  }
  if (const pk::ThirdPersonController* r = runner_.get(); r && r->currentHealth != shownHealth_) {
    // The initial -1 keeps the first reading from counting as a hit.
    if (shownHealth_ >= 0 && r->currentHealth < shownHealth_) flashLeft_ = flashSeconds;
    showHealth(r->currentHealth, r->maxHealth);
  }
  if (flashLeft_ > 0.0f) {
    flashLeft_ -= pk::Time::deltaTime();
    // The fade is linear: at the default values, 0.15 s left gives 0.3 * 0.15 / 0.45 = 0.1.
    setFlash(flashLeft_ > 0.0f && flashSeconds > 0.0f ? flashAlpha * flashLeft_ / flashSeconds
                                                      : 0.0f);
  }
}

void HealthBar::showHealth(int health, int maxHealth) {
  shownHealth_ = health;
  if (bar) bar->setActive(health < maxHealth);
  const float share =
      maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f;
  if (pk::Image* f = fill.get()) {
    f->SetFill(share);
    // The low test goes first and by absolute health: 25 of 40 is above half, yet drawn in `low`.
    f->color = health < runner_hooks::kHealthOfferBelow ? low : (share < 0.5f ? half : full);
  }
  if (label) label->text = std::to_string(health < 0 ? 0 : health);
}

void HealthBar::setFlash(float alpha) {
  if (pk::Image* f = flash.get()) {
    f->color.rgba.a = alpha;
    f->object().setActive(alpha > 0.0f);
  }
}
