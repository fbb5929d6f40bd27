#pragma once
// FloatingLabel: a world text that drifts up and fades out over its short life (the points shown
// at a collected pick-up), so the camera following the runner through that place meets a faint
// label overhead instead of flying through a solid one. Game time: it holds while paused.
#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/effects/world_text.h"

namespace pk {

class FloatingLabel : public Component {
 public:
  float riseSpeed = 1.0f;    // world units per second, straight up
  float fadeSeconds = 1.3f;  // from the text's own alpha to clear

  void start() override {
    label_ = object().getComponent<WorldText>();
    if (label_) alpha_ = label_->color.rgba.a;
  }

  void update() override {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    object().setLocalPosition(object().localPosition() + glm::vec3(0.0f, riseSpeed * dt, 0.0f));
    age_ += dt;
    if (WorldText* text = label_.get())
      text->color.rgba.a =
          fadeSeconds > 0.0f ? alpha_ * std::clamp(1.0f - age_ / fadeSeconds, 0.0f, 1.0f) : 0.0f;
  }

  static void describe(TypeBuilder<FloatingLabel>& t) {
    t.field("riseSpeed", &FloatingLabel::riseSpeed)
        .field("fadeSeconds", &FloatingLabel::fadeSeconds);
  }

 private:
  Ref<WorldText> label_;
  float alpha_ = 1.0f;
  float age_ = 0.0f;
};

}  // namespace pk
