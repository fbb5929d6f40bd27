#pragma once
// HealthBar: the runner's health in the level's HUD. `bar` shows while the selected player's
// health is below its maximum, `fill` spans the share left (green, amber below half, red below
// the health offer's 30) and `label` writes the number. Each time the health falls, `flash` (a
// red full-screen image) lights up at `flashAlpha` and fades out over `flashSeconds` of game
// time, so a hit is seen as well as heard (the hurt sound is the runner hooks'). The values are
// read once a frame and written only when they change.
#include "platform/controller/third_person_controller.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class HealthBar : public pk::Component {
 public:
  pk::Ref<pk::Object> bar;
  pk::Ref<pk::Image> fill;
  pk::Ref<pk::Text> label;
  pk::Ref<pk::Image> flash;
  float flashSeconds = 0.45f;
  float flashAlpha = 0.3f;
  pk::Color full{{0.30f, 0.80f, 0.42f, 1.0f}};
  pk::Color half{{1.0f, 0.72f, 0.2f, 1.0f}};
  pk::Color low{{0.92f, 0.26f, 0.26f, 1.0f}};

  void start() override;
  void update() override;

  static void describe(pk::TypeBuilder<HealthBar>& t) {
    t.field("bar", &HealthBar::bar)
        .field("fill", &HealthBar::fill)
        .field("label", &HealthBar::label)
        .field("flash", &HealthBar::flash)
        .field("flashSeconds", &HealthBar::flashSeconds)
        .field("flashAlpha", &HealthBar::flashAlpha)
        .field("full", &HealthBar::full)
        .field("half", &HealthBar::half)
        .field("low", &HealthBar::low);
  }

 private:
  void showHealth(int health, int maxHealth);
  void setFlash(float alpha);

  pk::Ref<pk::ThirdPersonController> runner_;
  int shownHealth_ = -1;
  float flashLeft_ = 0.0f;
};
