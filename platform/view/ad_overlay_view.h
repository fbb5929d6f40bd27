#pragma once
// Draws the simulated networks' test ads over the game (the banner strip, then any full-screen
// ad on top) and gives them the pointer while a full-screen ad covers the screen. The ads are
// the platform's, not the scenes': the game under them only sees the networks' events.
#include <glm/vec2.hpp>

#include "platform/adsdk/ad_overlay.h"
#include "platform/input/input_state.h"
#include "platform/render/ui_draw_list.h"

namespace pk {

class AdOverlayView {
 public:
  // Fills `out` with what is up now (left empty when nothing is).
  void build(glm::vec2 windowSize, UiDrawList& out);
  // True while a full-screen ad covers the screen: it took this frame's input (a tap on its
  // button presses it; the back key closes an interstitial) and the game must get none.
  bool handleInput(const InputState& input);

 private:
  void drawBanner(const AdBox& box, glm::vec2 unitsSize, UiDrawList& out) const;
  void drawFullScreen(const AdWorld::Showing& top, UiDrawList& out) const;

  glm::vec2 windowSize_{1280.0f, 720.0f};
  glm::vec2 pointer_{-1.0f};
  bool pointerDown_ = false;
  AdButton pressed_ = AdButton::None;
};

}  // namespace pk
