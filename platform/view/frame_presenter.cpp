#include "platform/view/frame_presenter.h"

#include "platform/app/application.h"
#include "platform/render/renderer.h"
#include "platform/view/effects_view.h"

namespace pk {

void FramePresenter::present(Renderer& renderer, glm::ivec2 size, float seconds) {
  Application::setScreenSize(size.x, size.y);
  renderer.setQuality(graphicsQualityForLevel(Application::qualityLevel()));
  renderer.beginFrame(size);
  // A full-screen test ad is opaque: the game under it is not drawn (its UI is still laid out,
  // so its buttons are where the player left them when the ad closes).
  const bool covered = AdOverlay::covering();
  if (!covered) {
    sceneView_.build(sceneList_);
    addEffectDraws(sceneList_);
    renderer.drawScene(sceneList_);
  }
  runtimeTextures_.sweep(renderer);
  uiView_.setRuntimeTextures(&runtimeTextures_);
  // The UI keeps clear of a banner along the bottom; the ads draw over everything else.
  uiView_.build(AdOverlay::gameUiSize(glm::vec2(size)), seconds, uiList_);
  if (!covered) renderer.drawUi(uiList_);
  adView_.build(glm::vec2(size), adList_);
  // Under a covering ad with nothing of it to draw yet, the empty list still clears the window.
  if (covered || !adList_.commands().empty()) renderer.drawUi(adList_);
}

}  // namespace pk
