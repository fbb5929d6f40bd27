#pragma once
// Notice: a short line a screen shows for a moment when a tap could not do what it offers (no
// video to show, a link that cannot be opened), so that no button ever seems to do nothing.
// A screen carries one, hidden; Notice::post(text) writes the text into `label`, shows `panel`
// and hides it again after `seconds` of real time (it counts on while a level stands still
// under a dialog). With no notice on the screen a post is only logged.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace pk {

class Notice : public Component {
 public:
  Ref<Object> panel;
  Ref<Text> label;
  float seconds = 2.5f;
  float left = 0.0f;  // seconds until the panel hides again

  // The notices of the taps that cannot do what they offer.
  static constexpr const char* kNoVideo = "No video available right now";
  static constexpr const char* kLinkNotOpened = "This link cannot be opened right now";

  static void post(const std::string& text);
  void Show(std::string text);

  void onEnable() override;
  void onDisable() override;
  void update() override;

  static void describe(TypeBuilder<Notice>& t) {
    t.field("panel", &Notice::panel)
        .field("label", &Notice::label)
        .field("seconds", &Notice::seconds)
        .field("left", &Notice::left)
        .op("Show", &Notice::Show);
  }

 private:
  static inline Ref<Notice> live_;
};

}  // namespace pk
