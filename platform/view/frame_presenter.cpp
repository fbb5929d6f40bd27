#include "platform/view/frame_presenter.h"

#include "platform/app/application.h"
#include "platform/image/runtime_sprites.h"
#include "platform/render/renderer.h"
#include "platform/view/effects_view.h"

namespace pk {

bool FramePresenter::present(Renderer& renderer, glm::ivec2 size, float seconds) {
  Application::setScreenSize(size.x, size.y);
  const int quality = Application::qualityLevel();
  // A full-screen test ad is opaque: the game under it is not drawn (its UI is still laid out,
  // so its buttons are where the player left them when the ad closes).
  const bool covered = AdOverlay::covering();
  if (!covered) {
    sceneView_.build(sceneList_);
    addEffectDraws(sceneList_);
  }
  runtimeTextures_.sweep(renderer);
  uiView_.setRuntimeTextures(&runtimeTextures_);
  // The UI keeps clear of a banner along the bottom; the ads draw over everything else.
  uiView_.build(AdOverlay::gameUiSize(glm::vec2(size)), seconds, uiList_);
  adView_.build(glm::vec2(size), adList_);
  // The same picture as on the window already: nothing to draw (a downloaded picture arriving
  // may reuse a texture's number, so a change of the runtime pictures draws again).
  const SceneDrawList* scene = covered ? nullptr : &sceneList_;
  const std::uint64_t sprites = RuntimeSprites::generation();
  if (sprites == shownSprites_ && shown_.same(scene, uiList_, adList_, size, quality)) return false;

  renderer.setQuality(graphicsQualityForLevel(quality));
  renderer.beginFrame(size);
  if (!covered) renderer.drawScene(sceneList_);
  if (!covered) renderer.drawUi(uiList_);
  // Under a covering ad with nothing of it to draw yet, the empty list still clears the window.
  if (covered || !adList_.commands().empty()) renderer.drawUi(adList_);
  shown_.remember(scene, uiList_, adList_, size, quality);
  shownSprites_ = sprites;
  return true;
}

}  // namespace pk
