#pragma once
// CanvasCameraHandling: while enabled, its canvas is drawn by its camera (and that camera is on);
// when disabled, the canvas goes back over the screen and the camera, if it still exists, off.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/graphics/camera.h"
#include "platform/ui/canvas.h"

namespace pk {

class CanvasCameraHandling : public Component {
 public:
  Ref<SceneCamera> cam;
  Ref<Canvas> canvas;

  void onEnable() override {
    if (cam) cam->setEnabled(true);
    if (canvas) canvas->renderMode = CanvasRenderMode::Camera;
  }
  void onDisable() override {
    if (canvas) canvas->renderMode = CanvasRenderMode::Overlay;
    if (cam) cam->setEnabled(false);
  }

  static void describe(TypeBuilder<CanvasCameraHandling>& t) {
    t.field("cam", &CanvasCameraHandling::cam).field("canvas", &CanvasCameraHandling::canvas);
  }
};

}  // namespace pk
