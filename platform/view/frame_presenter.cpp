#include "platform/view/frame_presenter.h"

#include "platform/app/application.h"
#include "platform/render/renderer.h"
#include "platform/view/effects_view.h"

namespace pk {

void FramePresenter::present(Renderer& renderer, glm::ivec2 size, float seconds) {
  Application::setScreenSize(size.x, size.y);
  renderer.setQuality(graphicsQualityForLevel(Application::qualityLevel()));
  renderer.beginFrame(size);
  sceneView_.build(sceneList_);
  addParticleDraws(sceneList_);
  renderer.drawScene(sceneList_);
  buildWorldText(sceneList_.camera, glm::vec2(size), worldTextList_);
  if (!worldTextList_.commands().empty()) renderer.drawUi(worldTextList_);
  runtimeTextures_.sweep(renderer);
  uiView_.setRuntimeTextures(&runtimeTextures_);
  uiView_.build(glm::vec2(size), seconds, uiList_);
  renderer.drawUi(uiList_);
}

}  // namespace pk
