#pragma once
// The frame last put on the window, to tell whether the next one would show exactly the same
// picture: the same scene (or none, under a covering ad), UI and ads at the same size and
// quality. An unchanged frame is neither drawn nor swapped, so a still menu costs next to
// nothing. Copies reuse their buffers: nothing is allocated once they have grown.
#include <glm/vec2.hpp>

#include "platform/render/scene_draw_list.h"
#include "platform/render/ui_draw_list.h"

namespace pk {

bool sameScene(const SceneDrawList& a, const SceneDrawList& b);
bool sameUi(const UiDrawList& a, const UiDrawList& b);

class ShownFrame {
 public:
  // `scene` is null when no scene is drawn (a covering ad).
  bool same(const SceneDrawList* scene, const UiDrawList& ui, const UiDrawList& ads,
            glm::ivec2 size, int quality) const;
  void remember(const SceneDrawList* scene, const UiDrawList& ui, const UiDrawList& ads,
                glm::ivec2 size, int quality);
  // The window's picture may be gone (uncovered, restored): the next frame is drawn.
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  bool hadScene_ = false;
  SceneDrawList scene_;
  UiDrawList ui_, ads_;
  glm::ivec2 size_{0};
  int quality_ = -1;
};

}  // namespace pk
